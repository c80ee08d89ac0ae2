// Offline play and updates. Every file of a build is kept in one cache under a key naming its
// content, so a new build downloads only the files that changed, past the HTTP cache (which may
// hold the old ones), and the old build's files go once the new one is in place. The page's
// address is answered from the cache at once: a returning player waits for no round trip. A new
// build comes with a new worker (the browser looks for one at every visit, past the HTTP cache):
// it takes over as soon as its files are in, the page running then says "A new version is ready",
// and every later visit runs the new build.
const BUILD = /*@BUILD@*/'';
const FILES = /*@FILES@*/[];
const CACHE = 'vantaflux-files';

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

// The page's address from the cache; without it (the first visit's install not done yet) from
// the network, past the HTTP cache, which may hold another build's page.
async function page(request) {
  const cached = indexKey && (await caches.open(CACHE).then((cache) => cache.match(indexKey)));
  return cached || fetch(request.url, { cache: 'no-cache', credentials: 'same-origin' });
}

self.addEventListener('fetch', (event) => {
  const request = event.request;
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== scope.origin) return;
  // The page's options live in its query (?lang, ?autoplay): one page serves them all.
  if (request.mode === 'navigate' || url.pathname === scope.pathname || url.pathname === new URL('index.html', scope).pathname) {
    event.respondWith(page(request));
    return;
  }
  const key = keyOf.get(url.pathname);
  if (!key) return;
  event.respondWith(caches.open(CACHE).then((cache) => cache.match(key)).then((cached) => cached || fetch(request)));
});

self.addEventListener('message', (event) => {
  if (event.data === 'build') event.source.postMessage({ build: BUILD });
});
