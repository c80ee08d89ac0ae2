// Offline play and updates. Every file of a build is kept in one cache under a key naming its
// content, so a new build downloads only the files that changed, past the HTTP cache (which may
// hold the old ones), and the old build's files go once the new one is in place. The page's
// address itself is asked of the network first (briefly), so a returning player runs the newest
// build at the next visit; offline, the cached one answers.
const BUILD = /*@BUILD@*/'';
const FILES = /*@FILES@*/[];
const CACHE = 'vantaflux-files';
const kNetworkFirstMs = 3000;

const scope = new URL(self.registration.scope);
const keyOf = new Map(FILES.map((f) => [new URL(f.url, scope).pathname, new URL(f.key, scope).href]));
const indexKey = keyOf.get(new URL('index.html', scope).pathname);

async function fetchWhole(file) {
  const response = await fetch(new URL(file.url, scope), { cache: 'reload' });
  if (!response.ok) throw new Error(`${file.url}: ${response.status}`);
  // A cut download must never be kept as the file.
  const body = await response.arrayBuffer();
  if (body.byteLength !== file.bytes) throw new Error(`${file.url}: ${body.byteLength} of ${file.bytes} bytes`);
  const headers = new Headers(response.headers);
  headers.delete('Content-Encoding');
  headers.set('Content-Length', String(body.byteLength));
  return new Response(body, { status: 200, headers });
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    for (const file of FILES) {
      const key = new URL(file.key, scope).href;
      if (await cache.match(key)) continue; // unchanged since a build we have
      await cache.put(key, await fetchWhole(file));
    }
    await self.skipWaiting();
  })());
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    const wanted = new Set(keyOf.values());
    const cache = await caches.open(CACHE);
    for (const request of await cache.keys()) if (!wanted.has(request.url)) await cache.delete(request);
    // Caches of the builds that kept one cache each.
    for (const name of await caches.keys()) if (name.startsWith('vantaflux-') && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

async function fromNetworkFirst(request) {
  const cache = await caches.open(CACHE);
  // Past the HTTP cache, which may hold the old page (a navigation's own request cannot be
  // given options: its address is asked for anew).
  const network = fetch(request.url, { cache: 'no-cache', credentials: 'same-origin' })
    .then((r) => (r.ok ? r : Promise.reject(new Error(r.status))));
  const timeout = new Promise((resolve) => setTimeout(resolve, kNetworkFirstMs, null));
  try {
    const answer = await Promise.race([network, timeout]);
    if (answer) return answer;
  } catch (e) { /* offline or failing: the cache answers */ }
  const cached = indexKey && (await cache.match(indexKey));
  return cached || network;
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== scope.origin) return;
  // The page's options live in its query (?lang, ?autoplay): one page serves them all.
  if (request.mode === 'navigate' || url.pathname === scope.pathname || url.pathname === new URL('index.html', scope).pathname) {
    event.respondWith(fromNetworkFirst(request));
    return;
  }
  const key = keyOf.get(url.pathname);
  if (!key) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key)).then((cached) => cached || fetch(request)));
});

self.addEventListener('message', (event) => {
  if (event.data === 'build') event.source.postMessage({ build: BUILD });
});
