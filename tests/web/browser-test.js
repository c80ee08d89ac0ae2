#!/usr/bin/env node
// Plays the browser build in Debian's chromium (playwright-core drives the system browser):
//   node tests/web/browser-test.js SITE_DIR OUT_DIR SITE_B
// A phone held upright and one held sideways, both with touch: home, START, sound, 20 s of a
// round steered by one finger (a second finger, or one on a bar, does not steer), a
// screenshot, the round to its end, no console error, and a reload that finds the coins and
// the launch count kept. Upright also: a hidden tab and the Back key pause the round, a second
// tab is turned away, and the game plays offline from the cache. Sideways: the game area is a
// centred column between black bars. ?autoplay: a round flown to its end, then a mouse click
// that takes the controls. Budgets are measured and printed (download size, first frame,
// frames a second in a round), never asserted. A round in flight when the tab is hidden and
// discarded, or left through pagehide, is on the storage afterwards. Ends with "N passed, N failed".
'use strict';
const fs = require('fs');
const http = require('http');
const os = require('os');
const path = require('path');
const { execFileSync } = require('child_process');
const { chromium } = require('playwright-core');

// SITE_B: the same program packaged again with another label (a second build, for updates).
const [siteDir, outDir, siteDirB] = process.argv.slice(2).map((p) => p && path.resolve(p));
if (!siteDir || !outDir || !siteDirB) {
  console.error('usage: browser-test.js SITE_DIR OUT_DIR SITE_B');
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

// ---- static servers on the loopback address ----
// Each serves a site folder as a plain static server does: the precompressed .gz beside a file
// when the browser takes gzip, and the caching headers of `cache` ('no-cache': revalidated on
// every use; 'max-age': kept an hour; 'none': no header, as python3 -m http.server). It can be
// switched off (offline), pointed at another folder (an update), made to answer 404 for or cut
// the files whose names match `fault` or hold them back, and shaped (`shape`: latency per response and bytes a
// second, shared by all responses). `served` lists what it sent whole (name and bytes).
const types = { '.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm', '.pack': 'application/octet-stream',
  '.png': 'image/png', '.webmanifest': 'application/manifest+json' };
function makeServer(root, options = {}) {
  const state = { root, online: true, cache: options.cache || 'no-cache', fault: null, shape: null, served: [], bytes: 0 };
  let sendingUntil = 0; // the shaped link: when the bytes queued so far have gone through
  const server = http.createServer(async (req, res) => {
    if (!state.online) { req.socket.destroy(); return; }
    let name = decodeURIComponent(new URL(req.url, 'http://x').pathname);
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(state.root, path.normalize(name));
    if (!file.startsWith(state.root) || !fs.existsSync(file) || !fs.statSync(file).isFile() ||
        (state.fault && state.fault.kind === 'missing' && state.fault.match.test(name))) {
      res.writeHead(404);
      res.end();
      return;
    }
    const gz = /\bgzip\b/.test(req.headers['accept-encoding'] || '') && fs.existsSync(file + '.gz');
    const modified = fs.statSync(file).mtime.toUTCString();
    const headers = { 'Content-Type': types[path.extname(file)] || 'application/octet-stream', 'Last-Modified': modified };
    if (state.cache === 'no-cache') headers['Cache-Control'] = 'no-cache';
    if (state.cache === 'max-age') headers['Cache-Control'] = 'max-age=3600';
    // Held back until the test lets go (a later pack still on its way).
    while (state.fault && state.fault.kind === 'hold' && state.fault.match.test(name)) await sleep(50);
    if (state.shape) await sleep(state.shape.latencyMs);
    if (req.headers['if-modified-since'] === modified) {
      res.writeHead(304, headers);
      res.end();
      return;
    }
    let body = fs.readFileSync(gz ? file + '.gz' : file);
    if (gz) headers['Content-Encoding'] = 'gzip';
    headers['Content-Length'] = body.length;
    if (state.fault && state.fault.kind === 'cut' && state.fault.match.test(name)) {
      // The connection drops halfway through the file.
      res.writeHead(200, headers);
      res.write(body.subarray(0, body.length >> 1), () => req.socket.destroy());
      return;
    }
    state.served.push([name, body.length]);
    res.writeHead(200, headers);
    if (!state.shape) { state.bytes += body.length; res.end(body); return; }
    // Bandwidth: every response queues behind the ones before it on the one link.
    const chunk = 16384;
    for (let at = 0; at < body.length; at += chunk) {
      const part = body.subarray(at, at + chunk);
      sendingUntil = Math.max(sendingUntil, Date.now()) + (part.length * 1000) / state.shape.bytesPerSecond;
      const wait = sendingUntil - Date.now();
      if (wait > 0) await sleep(wait);
      state.bytes += part.length; // counted as it goes out
      if (!res.write(part)) await new Promise((r) => res.once('drain', r));
    }
    res.end();
  });
  state.listen = () => new Promise((r) => server.listen(0, '127.0.0.1', () => {
    state.base = `http://127.0.0.1:${server.address().port}/`;
    r(state);
  }));
  state.close = () => new Promise((r) => {
    server.close(r);
    if (server.closeAllConnections) server.closeAllConnections();
  });
  return state;
}

function chromiumPath() {
  for (const name of ['chromium', 'chromium-browser']) {
    try { return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim(); } catch (e) { /* next */ }
  }
  throw new Error('chromium is not on PATH (apt-get install chromium)');
}

const results = [];
const budgets = {};
function check(name, ok, detail) {
  results.push({ name, ok: !!ok });
  console.log(`${ok ? 'ok  ' : 'FAIL'} ${name}${detail ? ' (' + detail + ')' : ''}`);
}
const sleep = (ms) => new Promise((r) => setTimeout(r, ms));

async function waitFor(page, what, fn, timeoutMs, arg) {
  const end = Date.now() + timeoutMs;
  for (;;) {
    const value = await page.evaluate(fn, arg).catch(() => null);
    if (value) return value;
    if (Date.now() > end) throw new Error('timed out waiting for ' + what);
    await sleep(200);
  }
}
// The game answers once it is awake: while it sleeps for the storage to confirm a write (a
// round's end, a hidden tab's note of the round) it says nothing.
const probe = (page) => waitFor(page, 'the game to answer',
  () => (window.vantaflux && window.vantaflux.probe ? window.vantaflux.probe() : null), 15000).catch(() => null);
const toPage = (page, p) => page.evaluate((q) => window.vantaflux.toPage(q), p);

async function open(viewport, touch, extraArgs = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'vantaflux-chromium-'));
  const root = process.getuid && process.getuid() === 0;
  const args = ['--headless', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
    '--disable-component-update', '--disable-sync', '--autoplay-policy=user-gesture-required'];
  if (root) args.push('--no-sandbox');
  args.push(...extraArgs);
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: chromiumPath(), headless: true, args, chromiumSandbox: !root,
    viewport, deviceScaleFactor: 1, hasTouch: touch, isMobile: touch, locale: 'en-US'
  });
  const page = context.pages()[0] || (await context.newPage());
  const errors = [];
  const watch = (p) => {
    p.on('console', (m) => { if (m.type() === 'error') errors.push(m.text()); });
    p.on('pageerror', (e) => errors.push(String(e)));
  };
  watch(page);
  return { context, page, errors, watch, profile };
}

async function close(run) {
  await run.context.close();
  fs.rmSync(run.profile, { recursive: true, force: true });
}

// Real touches through the browser's input pipeline.
async function touch(cdp, type, points) {
  await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points.map((p, i) => ({ x: p.x, y: p.y, id: p.id === undefined ? i : p.id })) });
}
async function tapAt(cdp, at) {
  await touch(cdp, 'touchStart', [at]);
  await sleep(60);
  await touch(cdp, 'touchEnd', []);
}

// Presses what stands between the home screen and START (welcome panels), then START.
async function pressStart(page, cdp) {
  const end = Date.now() + 30000;
  while (Date.now() < end) {
    const p = await probe(page);
    if (p && p.front === 'HomeScene' && p.start) {
      await tapAt(cdp, await toPage(page, p.start));
      return true;
    }
    if (p && p.tap && p.front !== 'HomeScene') await tapAt(cdp, await toPage(page, p.tap));
    await sleep(1200);
  }
  return false;
}

async function frameStats(page) { return page.evaluate(() => window.vantaflux.frames()); }

// Waits until the game has stepped a few frames past now, so that input sent before has
// been taken in (a frame count, never a duration).
async function settle(page, frames = 3) {
  const from = (await probe(page)).frames;
  return waitFor(page, 'the game to step', (f) => window.vantaflux.probe().frames >= f, 15000, from + frames);
}

// The screen in front once the game has taken in what came before, waiting for it to change
// to what `want` accepts.
async function waitFront(page, what, want, timeoutMs = 20000) {
  return waitFor(page, what, (w) => {
    const p = window.vantaflux.probe && window.vantaflux.probe();
    return p && new RegExp(w).test(p.front) ? p : null;
  }, timeoutMs, want);
}

// Pixels of the frame the game draws next: [r, g, b] at each point (canvas pixels, y down).
async function pixels(page, points) {
  return page.evaluate(async (pts) => Promise.all(pts.map(async ([x, y]) => {
    const r = await window.vantaflux.readPixels(Math.floor(x), Math.floor(y), 1, 1);
    return r.rgba.slice(0, 3);
  })), points);
}

// The plane's position after the game has taken in the touches sent so far.
async function planeNow(page) {
  await settle(page);
  return probe(page);
}

// How far the plane goes while `moves` are sent (each a list of touch points), read only while
// it flies the whole time: tried again after a crash (a rebirth moves it), pressing what the
// round shows meanwhile (a rebirth offer, a guide). Null when the plane never flew through.
async function planeMoveDuring(page, cdp, moves, lift) {
  const seen = [];
  for (let attempt = 0; attempt < 8; attempt++) {
    const before = await planeNow(page);
    seen.push(`${before.front} plane ${before.plane} crashed ${before.crashed}`);
    if (before.front === 'GameEndScene') break;
    if (before.tap) await tapAt(cdp, await toPage(page, before.tap));
    if (before.front !== 'GameScene' || !before.plane || before.crashed || before.tap) { await sleep(700); continue; }
    for (const [type, points] of moves) {
      await touch(cdp, type, points);
      await sleep(30);
    }
    const after = await planeNow(page);
    await lift();
    seen.push(`then ${after.front} plane ${after.plane} crashed ${after.crashed}`);
    if (after.front !== 'GameScene' || !after.plane || after.crashed) continue;
    return { dx: after.plane[0] - before.plane[0], dy: after.plane[1] - before.plane[1] };
  }
  return { dx: null, seen: seen.join('; ') };
}

// A round on show, reached by what the screens ask (the results' buttons, the home screen's
// START); false when none came within the time.
async function roundAgain(page, cdp, timeoutMs = 40000) {
  for (const end = Date.now() + timeoutMs; Date.now() < end;) {
    const p = await probe(page);
    if (p && p.round_on && p.front === 'GameScene') return true;
    if (p && p.front === 'HomeScene' && p.start) await tapAt(cdp, await toPage(page, p.start));
    else if (p && p.tap) await tapAt(cdp, await toPage(page, p.tap));
    await sleep(600);
  }
  return false;
}

// Turned sideways in a round (a fresh one when the last ended): it pauses and the game asks
// for the phone upright; upright again, the notice goes and the pause overlay is left by its button.
// The full-screen button stays away from the round. A round that cannot be had fails the check.
async function turnCheck(page, cdp, viewport, name) {
  const what = `${name}: turned sideways in a round, the round pauses and asks for the phone upright`;
  if (!(await roundAgain(page, cdp))) { check(what, false, 'no round to turn the phone in'); return; }
  const buttonInRound = await page.evaluate(() => window.vantaflux.stats.fullscreenButton);
  await page.setViewportSize({ width: viewport.height, height: viewport.width });
  // A loaded machine may hold the page's resize event back for seconds.
  const turned = await waitFor(page, 'the turn notice', () => {
    const p = window.vantaflux.probe();
    return p && p.turn_notice ? p : null;
  }, 20000).catch(() => null);
  const asked = !!turned && turned.front !== 'GameScene';
  const shot = path.join(outDir, `${name}-turned.png`);
  await page.screenshot({ path: shot });
  console.log('screenshot: ' + shot);
  await page.setViewportSize(viewport);
  const upright = await waitFor(page, 'the notice to go', () => {
    const p = window.vantaflux.probe();
    return p && !p.turn_notice ? p : null;
  }, 20000).catch(() => null);
  // The round stays paused under its pause overlay until RESUME.
  const paused = !!upright && upright.front !== 'GameScene' && !!upright.tap;
  check(what, asked && paused && buttonInRound === null,
    `notice ${asked} (front ${turned && turned.front}), then ${upright && upright.front}, ` +
    `full-screen button in the round: ${buttonInRound}`);
  const resume = await settle(page).then(() => probe(page));
  if (resume.tap) await tapAt(cdp, await toPage(page, resume.tap));
  await waitFront(page, 'the round again', '^Game(End)?Scene$').catch(() => null);
}

// One device: home, START by touch, 20 s of a round steered by touch, a screenshot, the round
// played to its end, no console error, and a reload that keeps the coins and the launch count.
// The phone held upright also checks sound, pausing, a second tab and offline play; the phone
// held sideways checks its bars.
async function deviceRun(base, server, { name, viewport, lang, upright }) {
  const run = await open(viewport, true);
  const { page, errors } = run;
  const servedBefore = server.bytes;
  const t0 = Date.now();
  await page.goto(base + '?lang=' + lang);
  await waitFor(page, 'the first frame', () => window.vantaflux && window.vantaflux.stats.firstFrameMs, 30000);
  if (upright) budgets.first_frame_ms = Math.round(await page.evaluate(() => window.vantaflux.stats.firstFrameMs));
  await waitFor(page, 'the home screen', () => window.vantaflux.probe() && window.vantaflux.probe().screens.includes('HomeScene'), 20000);
  if (upright) budgets.download_bytes = server.bytes - servedBefore;
  check(`${name}: the home screen shows`, true, `${Date.now() - t0} ms after opening`);
  const before = await probe(page);
  check(`${name}: first launch counted`, before.launches === 1, `launch count ${before.launches}`);

  // The game area: the whole window upright, a centred column with black bars sideways.
  const [ax, ay, aw, ah] = before.area;
  const canvas = await page.evaluate(() => { const c = document.querySelector('canvas'); return [c.width, c.height]; });
  if (upright) {
    check(`${name}: the game fills the window`, ax === 0 && ay === 0 && aw === canvas[0] && ah === canvas[1],
      `area ${before.area}, canvas ${canvas}`);
  } else {
    const shape = aw / ah;
    check(`${name}: the game area is a centred column between 9:21 and 3:4`,
      ah === canvas[1] && Math.abs(ax - (canvas[0] - aw - ax)) <= 1 && shape >= 9 / 21 - 0.01 && shape <= 0.75 + 0.01,
      `area ${before.area}, canvas ${canvas}`);
    const bars = await pixels(page, [[ax / 2, ah / 2], [ax / 2, 5], [ax + aw + ax / 2, ah / 3], [canvas[0] - 2, ah - 5]]);
    const inside = await pixels(page, [[ax + aw / 2, ah / 4], [ax + aw / 2, ah / 2], [ax + aw / 3, ah * 0.7]]);
    check(`${name}: the bars are black and the game is drawn between them`,
      bars.every((c) => c[0] + c[1] + c[2] === 0) && inside.some((c) => c[0] + c[1] + c[2] > 30),
      `bars ${JSON.stringify(bars)}, inside ${JSON.stringify(inside)}`);
  }

  // The full-screen button covers nothing of the game: in the bar sideways, in the home
  // screen's free corner upright.
  const button = await waitFor(page, 'the full-screen button', () => {
    const b = document.getElementById('fullscreen').getBoundingClientRect();
    return window.vantaflux.stats.fullscreenButton ? { place: window.vantaflux.stats.fullscreenButton, x: b.x, y: b.y, right: b.right } : null;
  }, 5000).catch(() => null);
  const areaLeft = (await toPage(page, [ax, ay])).x, areaRight = (await toPage(page, [ax + aw, ay])).x;
  check(`${name}: the full-screen button sits where it covers nothing`, button && (upright
    ? button.place === 'home corner' && button.x < 20 && button.y < 20
    : button.place === 'bar' && (button.x >= areaRight || button.right <= areaLeft)), JSON.stringify(button));

  const cdp = await run.context.newCDPSession(page);
  check(`${name}: START pressed by touch`, await pressStart(page, cdp));
  await waitFront(page, 'the round', '^GameScene$');
  check(`${name}: the round starts`, true);
  const sound = await waitFor(page, 'the sound', () => {
    const a = window.vantaflux.audio();
    return a && a.context === 'running' && a.musicPlaying && a.effectsStarted > 0 ? a : null;
  }, 10000).catch(async () => page.evaluate(() => window.vantaflux.audio()));
  check(`${name}: sound started by the first touch (music and the click)`,
    sound.context === 'running' && sound.musicPlaying && sound.effectsStarted > 0, JSON.stringify(sound));

  if (upright) {
    // A hidden tab stops the game (no step, no frame, no sound) and the round comes back
    // paused; the Back key (Escape) pauses too. The pause overlay is left by its button.
    const setHidden = (hidden) => page.evaluate((h) => {
      Object.defineProperty(document, 'hidden', { configurable: true, get: () => h });
      Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => (h ? 'hidden' : 'visible') });
      document.dispatchEvent(new Event('visibilitychange'));
    }, hidden);
    await settle(page, 30);
    await setHidden(true);
    const hiddenFrom = { steps: (await probe(page)).frames, drawn: (await frameStats(page)).drawn };
    await sleep(1000);
    const hiddenTo = { steps: (await probe(page)).frames, drawn: (await frameStats(page)).drawn };
    const quiet = await page.evaluate(() => window.vantaflux.audio().context);
    await setHidden(false);
    check(`${name}: a hidden tab runs nothing and is silent`,
      hiddenTo.steps === hiddenFrom.steps && hiddenTo.drawn === hiddenFrom.drawn && quiet === 'suspended',
      `steps ${hiddenFrom.steps} -> ${hiddenTo.steps}, frames ${hiddenFrom.drawn} -> ${hiddenTo.drawn}, sound ${quiet}`);
    const back = await waitFront(page, 'the pause overlay', '^(?!GameScene$).+').catch(() => probe(page));
    check(`${name}: the round is paused when the tab shows again`, back.front !== 'GameScene' && !!back.tap, `front ${back.front}`);
    if (back.tap) await tapAt(cdp, await toPage(page, back.tap));
    await waitFront(page, 'the round again', '^GameScene$');
    await settle(page, 10);
    await page.keyboard.press('Escape');
    const escaped = await waitFront(page, 'the pause overlay', '^(?!GameScene$).+').catch(() => probe(page));
    check(`${name}: the Back key pauses the round`, escaped.front !== 'GameScene' && !!escaped.tap, `front ${escaped.front}`);
    if (escaped.tap) await tapAt(cdp, await toPage(page, escaped.tap));
    await waitFront(page, 'the round again', '^GameScene$');
  }

  // 20 s of the round, steered by one finger sweeping left and right. Guides and offers are
  // pressed as they come. The plane must follow the finger, and must not follow a second
  // finger (upright) or a finger put down on a bar (sideways).
  const size = page.viewportSize();
  const area = await toPage(page, [ax, ay]), areaEnd = await toPage(page, [ax + aw, ay + ah]);
  const cx = (area.x + areaEnd.x) / 2, cw = areaEnd.x - area.x, ch = areaEnd.y - area.y;
  let finger = { x: cx, y: area.y + ch * 0.8, id: 1 };
  const planeXs = [];
  let shot = null;
  // The plane follows the steering finger by its own distance (40 px to the right)...
  const steps = (from, dx, id) => [1, 2, 3, 4].map((i) => ({ x: from.x + (dx * i) / 4, y: from.y, id }));
  const follow = await planeMoveDuring(page, cdp, [['touchStart', [finger]], ...steps(finger, 40, 1).map((p) => ['touchMove', [p]])],
    () => touch(cdp, 'touchEnd', []));
  // ...and not a second finger (upright) or a finger put down on a bar (sideways).
  const stray = upright ? { x: cx - cw * 0.3, y: area.y + ch * 0.3, id: 2 } : { x: area.x / 2, y: size.height * 0.5, id: 2 };
  const strayMoves = upright
    ? [['touchStart', [finger]], ['touchStart', [finger, stray]], ...steps(stray, 60, 2).map((p) => ['touchMove', [finger, p]])]
    : [['touchStart', [stray]], ...steps(stray, 60, 2).map((p) => ['touchMove', [p]])];
  const strayMoved = await planeMoveDuring(page, cdp, strayMoves, () => touch(cdp, 'touchEnd', []));
  let steps2 = 0;
  const start = Date.now();
  const frames0 = await frameStats(page), fpsFrom = Date.now();
  await touch(cdp, 'touchStart', [finger]);
  while (Date.now() - start < 20000) {
    const p = await probe(page);
    // Over (the end's guide would lead on into the hangar and a next round).
    if (!p.round_on) break;
    if (p.tap) {
      await touch(cdp, 'touchEnd', []);
      await tapAt(cdp, await toPage(page, p.tap));
      await touch(cdp, 'touchStart', [finger]);
    }
    const flying = p.front === 'GameScene' && p.plane && !p.crashed;
    if (flying) planeXs.push(p.plane[0]);
    // A round screenshot once the round is under way.
    if (flying && !shot && Date.now() - start > 8000) {
      shot = path.join(outDir, `${name}-round.png`);
      await page.screenshot({ path: shot });
      console.log('screenshot: ' + shot);
    }
    steps2++;
    finger = { x: cx + cw * 0.35 * Math.sin(steps2 / 6), y: area.y + ch * (0.7 + 0.1 * Math.cos(steps2 / 9)), id: 1 };
    await touch(cdp, 'touchMove', [finger]);
    await sleep(50);
  }
  const buttonInRound = await page.evaluate(() => window.vantaflux.stats.fullscreenButton);
  if (!upright) check(`${name}: in a round the full-screen button stays in the bar`, buttonInRound === 'bar', `${buttonInRound}`);
  const seconds = (Date.now() - fpsFrom) / 1000;
  const frames1 = await frameStats(page), drawn = frames1.drawn - frames0.drawn;
  if (upright) {
    budgets.round_fps = Math.round((drawn / seconds) * 10) / 10;
    budgets.round_frame_work_ms = Math.round(((frames1.busyMs - frames0.busyMs) / drawn) * 100) / 100;
    budgets.round_webgl_ms = Math.round(((frames1.drawMs - frames0.drawMs) / drawn) * 100) / 100;
    // Every animation frame the browser offers is drawn, between steps or not (a frame or two
    // may go to a sleep for the storage). Drawing only when a whole step is due lost 3 of 1175 on
    // an idle machine, hundreds under load.
    const offered = frames1.offered - frames0.offered;
    check(`${name}: a frame is drawn on every animation frame of the round`, offered > 0 && drawn >= offered - 2,
      `${drawn} drawn of ${offered} offered`);
    // F9 shows the game's own frame times over the page, and hides them again.
    await page.keyboard.press('F9');
    const figures = await waitFor(page, 'the frame times', () => {
      const box = document.getElementById('frames');
      return box && /# frames [1-9]\d* missed \d+/.test(box.textContent) && /# draw \d/.test(box.textContent)
        ? box.textContent : null;
    }, 5000).catch((e) => String(e));
    await page.keyboard.press('F9');
    const hidden = await page.evaluate(() => !document.getElementById('frames'));
    check(`${name}: F9 shows the frame times and hides them`, /# update \d/.test(figures) && /last frame/.test(figures) && hidden,
      figures.split('\n').slice(0, 4).join(' | '));
  }
  await touch(cdp, 'touchEnd', []);
  const during = await probe(page);
  check(`${name}: 20 s of a round played with touches`, Date.now() - start >= 19000 || !during.round_on,
    `${Math.round((Date.now() - start) / 1000)} s, now ${during.front}`);
  check(`${name}: the plane follows the finger`, follow.dx !== null && Math.abs(follow.dx - 40) <= 2 && Math.abs(follow.dy) <= 2,
    follow.dx !== null ? `moved ${follow.dx.toFixed(1)}, ${follow.dy.toFixed(1)} px for 40, 0` : follow.seen);
  check(upright ? `${name}: a second finger does not steer` : `${name}: a finger on a bar does not steer`,
    strayMoved.dx !== null && Math.hypot(strayMoved.dx, strayMoved.dy) < 2,
    strayMoved.dx !== null ? `plane moved ${Math.hypot(strayMoved.dx, strayMoved.dy).toFixed(1)} px` : strayMoved.seen);
  const spread = planeXs.length ? Math.max(...planeXs) - Math.min(...planeXs) : 0;
  console.log(`${name}: the plane swept ${Math.round(spread)} of ${aw} px in the round`);
  check(`${name}: a screenshot of the round`, !!shot);

  if (upright) await turnCheck(page, cdp, viewport, name);

  // Hands off, at sixteen times the speed: the round ends at the next crash that is not
  // bought back (offers are pressed as the autopilot would), and its end adds the round's
  // coins and flushes the store. A reload must then find those coins and a second launch.
  await page.evaluate(() => window.vantaflux.setSpeed(16));
  const endBy = Date.now() + 120000;
  let last = await probe(page);
  while (last.round_on && Date.now() < endBy) {
    if (last.tap) await tapAt(cdp, await toPage(page, last.tap));
    await sleep(300);
    last = await probe(page);
  }
  await page.evaluate(() => window.vantaflux.setSpeed(1));
  check(`${name}: the round ends`, !last.round_on && /^GameEnd/.test(last.front), `now ${last.front}`);
  // The round's end flushed the store, and a flush returns only once the browser's storage has
  // confirmed it: the reload comes at once, with no wait for the write.
  const coinsBefore = (await waitFor(page, 'the game awake', () => window.vantaflux.probe(), 10000)).coins;
  const storage = await page.evaluate(() => window.vantaflux.storage());
  check(`${name}: every write confirmed by the storage`, storage.confirmed > 0 && !storage.writing && storage.failures === 0,
    JSON.stringify(storage));
  check(`${name}: no console error`, errors.length === 0, errors.slice(0, 3).join(' | '));

  await page.reload();
  await waitFor(page, 'the home screen after reload', () => window.vantaflux.probe && window.vantaflux.probe() && window.vantaflux.probe().screens.includes('HomeScene'), 30000);
  const after = await probe(page);
  check(`${name}: launch count kept across a reload`, after.launches === 2, `${after.launches}`);
  check(`${name}: coins kept across a reload`, after.coins === coinsBefore, `${coinsBefore} -> ${after.coins}`);
  if (!upright) {
    const home = path.join(outDir, `${name}-home.png`);
    await page.screenshot({ path: home });
    console.log('screenshot: ' + home);
    await close(run);
    return;
  }

  // A second tab of the same profile is turned away instead of sharing the saves.
  const second = await run.context.newPage();
  run.watch(second);
  await second.goto(base + '?lang=en');
  await waitFor(second, 'the second tab to decide', () => window.vantaflux && (window.vantaflux.stats.blocked || window.vantaflux.stats.started), 10000);
  check(`${name}: a second tab says the game is already open`, await second.evaluate(() => window.vantaflux.stats.blocked));
  await second.close();

  // Offline: the service worker serves everything after the first visit.
  await waitFor(page, 'the service worker', () => navigator.serviceWorker && navigator.serviceWorker.controller, 15000).catch(() => null);
  budgets.download_with_offline_copy_bytes = server.bytes - servedBefore;
  server.online = false;
  await page.reload();
  const offline = await waitFor(page, 'the home screen offline', () => window.vantaflux.probe && window.vantaflux.probe() && window.vantaflux.probe().screens.includes('HomeScene'), 30000).catch(() => false);
  server.online = true;
  check(`${name}: plays offline after the first visit`, !!offline);
  check(`${name}: no console error after reloads`, errors.length === 0, errors.slice(0, 3).join(' | '));
  await close(run);
}

// Saving through a storage that fails, and saved records the game never wrote. Faults come
// from an init script: ?fault=abort aborts every write transaction, ?fault=throw makes put()
// throw (a full disk), ?fault=no-storage makes IndexedDB itself throw; window.__vfFault = null
// heals the storage mid-session.
async function storageRun(base) {
  const run = await open({ width: 390, height: 844 }, false);
  const { page, context, errors } = run;
  await context.addInitScript(() => {
    window.__vfFault = new URLSearchParams(location.search).get('fault');
    const put = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = function (value, key) {
      if (window.__vfFault === 'throw') throw new DOMException('the disk is full', 'QuotaExceededError');
      const request = put.call(this, value, key);
      if (window.__vfFault === 'abort') this.transaction.abort();
      return request;
    };
    if (window.__vfFault === 'no-storage') {
      Object.defineProperty(window, 'indexedDB', { get() { throw new DOMException('storage is blocked', 'SecurityError'); } });
    }
  });
  const home = () => waitFor(page, 'the home screen', () => {
    const p = window.vantaflux && window.vantaflux.probe && window.vantaflux.probe();
    return p && p.screens.includes('HomeScene') ? p : null;
  }, 30000);
  // A payment's save, waited for until the storage has answered it.
  const pay = async (coins) => {
    const before = await page.evaluate(() => window.vantaflux.storage());
    await page.evaluate((c) => window.vantaflux.pay(c), coins);
    return waitFor(page, 'the save to be answered', (b) => {
      const s = window.vantaflux.storage();
      return s.confirmed + s.failures > b && !s.writing && window.vantaflux.probe() ? s : null;
    }, 30000, before.confirmed + before.failures);
  };
  let coins = 1000;
  for (const [fault, what] of [['abort', 'an aborted write'], ['throw', 'a put() that throws']]) {
    await page.goto(base + '?lang=en&fault=' + fault);
    const shown = await home();
    check(`storage, ${what}: the coins of the last good save are there`, fault === 'abort' || shown.coins === coins,
      `coins ${shown.coins}`);
    const failed = await pay(coins + 1);
    const after = await settle(page, 10).then(() => probe(page));
    const fatal = await page.evaluate(() => window.vantaflux.stats.fatal);
    check(`storage, ${what}: a failed save, told to the player, and the game goes on`,
      failed.failures >= 1 && failed.confirmed === 0 && after.cannotSave && !fatal && after.coins === coins + 1,
      `${JSON.stringify(failed)}, cannot save ${after.cannotSave}, fatal ${fatal}`);
    await page.evaluate(() => { window.__vfFault = null; });
    coins += 2;
    const healed = await pay(coins);
    check(`storage, ${what}: the next save goes through`, healed.confirmed === 1 && !(await probe(page)).cannotSave,
      JSON.stringify(healed));
  }

  // Site data cleared while the game runs: the next save makes the database again.
  const cdp = await context.newCDPSession(page);
  await cdp.send('Storage.clearDataForOrigin', { origin: new URL(base).origin, storageTypes: 'indexeddb' });
  coins = 777;
  const failuresBefore = (await page.evaluate(() => window.vantaflux.storage())).failures;
  const reopened = await pay(coins);
  await page.goto(base + '?lang=en');
  const fresh = await home();
  check('storage, site data cleared mid-session: the next save opens the storage again and keeps the coins',
    reopened.reopened === 1 && reopened.failures === failuresBefore && fresh.coins === coins, `${JSON.stringify(reopened)}, coins ${fresh.coins}`);

  // Records that cannot be files: each is set aside by itself, the save loads, nothing is lost.
  const stored = (records) => page.evaluate((r) => new Promise((resolve, reject) => {
    setTimeout(() => reject(new Error('the storage did not answer')), 10000);
    const req = indexedDB.open('vantaflux', 1);
    req.onsuccess = () => {
      const tx = req.result.transaction('files', r ? 'readwrite' : 'readonly');
      const files = tx.objectStore('files');
      for (const [k, v] of Object.entries(r || {})) files.put(v === 'bytes' ? new Uint8Array([1, 2]).buffer : v, k);
      const keys = files.getAllKeys();
      tx.oncomplete = () => { req.result.close(); resolve(keys.result); };
      tx.onabort = () => reject(tx.error);
    };
    req.onerror = () => reject(req.error);
    req.onblocked = () => reject(new Error('blocked'));
  }), records);
  await stored({ '/save/a-number': 42, '/save/a-text': 'not bytes', '/save/sub/a-file': 'bytes' });
  await page.goto(base + '?lang=en');
  const loaded = await home();
  const kept = await pay(coins + 1);
  const keys = await stored(null);
  const aside = (name) => keys.some((k) => k.startsWith('/save.aside/' + name + '.'));
  check('storage, records that are no file: the save still loads, each is set aside, nothing written over',
    loaded.coins === coins && kept.setAside === 2 && kept.confirmed >= 1 && aside('a-number') && aside('a-text') &&
      keys.includes('/save/sub/a-file') && !keys.includes('/save/a-number') && keys.includes('/save/vantaflux.save'),
    `coins ${loaded.coins}, ${JSON.stringify(kept)}, keys ${keys.join(' ')}`);

  // A storage that throws at start-up: the page says so and lets the player choose.
  await page.goto(base + '?lang=en&fault=no-storage');
  const message = await waitFor(page, 'the no-storage message', () => {
    const m = window.vantaflux.stats.message();
    return m && m.buttons.length ? m : null;
  }, 15000).catch(() => null);
  check('storage that throws at start-up: the page says so, with a retry and a way to play on',
    message && /progress/.test(message.text) && message.buttons.length === 2, JSON.stringify(message));
  if (message) {
    await page.click('#actions button:nth-child(2)');
    check('storage that throws at start-up: playing on reaches the home screen', !!(await home().catch(() => null)));
  }
  const unexpected = errors.filter((e) => !/cannot save/.test(e));
  check('storage: no console error but the failed saves', unexpected.length === 0, unexpected.slice(0, 3).join(' | '));
  await close(run);
}

// Start-up failures, each told in the player's language with a retry where one helps; then,
// with the game running, a lost WebGL context and the generator's seed across loads.
async function startupRun(base, server) {
  const run = await open({ width: 390, height: 844 }, true);
  const { page, context, errors } = run;
  await context.addInitScript(() => {
    if (/fault=no-wasm/.test(location.search)) delete window.WebAssembly;
  });
  const message = () => waitFor(page, 'a start-up message', () => {
    const m = window.vantaflux && window.vantaflux.stats.message();
    return m && m.text && window.vantaflux.stats.fatal ? m : null;
  }, 30000).catch(() => null);
  const cases = [
    ['no WebAssembly', 'en&fault=no-wasm', null, /WebAssembly/, 0],
    ['the program cut off halfway', 'en', { kind: 'cut', match: /\.wasm$/ }, /downloaded completely/, 1],
    ['a data file missing (404), in Chinese', 'zh', { kind: 'missing', match: /assets-core/ }, /服务器上缺少游戏文件/, 1]
  ];
  for (const [what, query, fault, says, buttons] of cases) {
    server.fault = fault;
    await page.goto(base + '?lang=' + query);
    const m = await message();
    check(`start-up, ${what}: the page says so` + (buttons ? ', with a retry' : ''),
      m && says.test(m.text) && m.buttons.length === buttons, JSON.stringify(m));
  }
  // The server mended: the retry button starts the game.
  server.fault = null;
  await page.click('#actions button');
  const home = await waitFor(page, 'the home screen after a retry', () => {
    const p = window.vantaflux.probe && window.vantaflux.probe();
    return p && p.screens.includes('HomeScene') ? p : null;
  }, 30000).catch(() => null);
  check('start-up: the retry reaches the home screen', !!home);
  errors.length = 0; // the failures above were reported as errors on purpose

  // The WebGL context lost (a GPU reset) and given back: the game draws on.
  const lost = await page.evaluate(async () => {
    const gl = document.getElementById('game').getContext('webgl');
    const ext = gl.getExtension('WEBGL_lose_context');
    ext.loseContext();
    await new Promise((r) => setTimeout(r, 500));
    const during = window.vantaflux.frames();
    ext.restoreContext();
    return during;
  });
  await waitFor(page, 'frames after the context came back', (n) => window.vantaflux.frames().drawn > n + 30, 15000, lost.drawn)
    .catch(() => null);
  const [ax, ay, aw, ah] = (await probe(page)).area;
  const drawn = await pixels(page, [[ax + aw / 2, ay + ah / 4], [ax + aw / 2, ay + ah / 2], [ax + aw / 3, ay + ah * 0.7]]);
  const now = await page.evaluate(() => window.vantaflux.frames());
  check('a lost WebGL context comes back and the game is drawn again',
    lost.lost && !now.lost && now.contexts === 2 && drawn.some((c) => c[0] + c[1] + c[2] > 30),
    `during ${JSON.stringify(lost)}, after ${JSON.stringify(now)}, pixels ${JSON.stringify(drawn)}`);

  // The generator: seeded from the clock at every load (a new first slot draw), fixed by ?seed.
  const seedOf = async (query) => {
    await page.goto(base + '?lang=en' + query);
    return waitFor(page, 'the game to start', () => window.vantaflux.seedState && window.vantaflux.seedState(), 30000);
  };
  const clock = [await seedOf(''), await seedOf('')];
  const fixed = [await seedOf('&seed=7'), await seedOf('&seed=7')];
  check('the generator is seeded from the clock at each load, and ?seed fixes it',
    clock[0] !== clock[1] && fixed[0] === fixed[1], `clock ${clock}, seed=7 ${fixed}`);
  check('start-up: no console error after the retry', errors.length === 0, errors.slice(0, 3).join(' | '));
  await close(run);
}

// An update between two builds of the same program (the second changes only the page): a
// returning player runs the new one at the next visit and downloads only what changed, whatever
// caching headers the host sends; a tab left open on the old build is told a new one is ready.
async function updateRun() {
  const idOf = (dir) => JSON.parse(/const BUILD = ("[^"]*")/.exec(fs.readFileSync(path.join(dir, 'sw.js'), 'utf8'))[1]);
  const [first, second] = [idOf(siteDir), idOf(siteDirB)];
  const changed = new Set(fs.readdirSync(siteDirB).filter((n) => !fs.existsSync(path.join(siteDir, n)) ||
    !fs.readFileSync(path.join(siteDir, n)).equals(fs.readFileSync(path.join(siteDirB, n)))).map((n) => '/' + n.replace(/\.(gz|br)$/, '')));
  changed.add('/index.html');
  // A later build is written later: a server's Last-Modified must tell the two apart.
  const later = new Date(Date.now() + 5000);
  for (const n of fs.readdirSync(siteDirB)) fs.utimesSync(path.join(siteDirB, n), later, later);
  for (const cache of ['none', 'max-age', 'no-cache']) {
    const server = await makeServer(siteDir, { cache }).listen();
    const run = await open({ width: 390, height: 844 }, true);
    const { page } = run;
    await page.goto(server.base + '?lang=en');
    await waitFor(page, 'the offline copy', () => navigator.serviceWorker.controller && window.vantaflux.stats.firstFrameMs, 30000);
    const running = await page.evaluate(() => window.vantaflux.build);
    server.root = siteDirB;
    server.served = [];
    await page.evaluate(() => window.vantaflux.checkForUpdate());
    const told = await waitFor(page, 'the update notice', () => window.vantaflux.stats.updateReady, 20000).catch(() => false);
    await page.goto(server.base + '?lang=en');
    await waitFor(page, 'the first frame', () => window.vantaflux.stats.firstFrameMs, 30000);
    const now = await page.evaluate(() => window.vantaflux.build);
    const fetched = server.served.map(([n]) => n);
    const needless = fetched.filter((n) => !changed.has(n) && n !== '/sw.js');
    check(`update (${cache === 'none' ? 'no caching header' : cache}): the next visit runs the new build, told while the old one ran`,
      running === first && now === second && told, `ran ${running}, now ${now}, told ${told}`);
    check(`update (${cache === 'none' ? 'no caching header' : cache}): only the changed files are downloaded`,
      needless.length === 0, `fetched ${fetched.join(' ')}`);
    // Another build put on the server while the player was away: the page comes from the cache
    // at once, so this visit runs the build it has and says a new one is ready; the next runs it.
    await page.goto('about:blank');
    server.root = siteDir;
    await page.goto(server.base + '?lang=en');
    const toldAway = await waitFor(page, 'the update notice', () => window.vantaflux.stats.updateReady &&
      window.vantaflux.stats.firstFrameMs && window.vantaflux.build, 30000).catch(() => null);
    await page.goto(server.base + '?lang=en');
    await waitFor(page, 'the first frame', () => window.vantaflux.stats.firstFrameMs, 30000);
    const after = await page.evaluate(() => window.vantaflux.build);
    check(`update (${cache === 'none' ? 'no caching header' : cache}): a build put on the server while the player was away is told at the visit and run at the next`,
      toldAway === second && after === first, `told while running ${toldAway}, then ran ${after}`);
    await close(run);
    await server.close();
  }
}

// Plain http under a host name other than localhost (a home network): no navigator.locks and no
// service worker, and still one game per profile.
async function plainHttpRun(local) {
  const run = await open({ width: 390, height: 844 }, true, ['--host-resolver-rules=MAP vantaflux.test 127.0.0.1']);
  const base = local.replace('127.0.0.1', 'vantaflux.test');
  const decided = (p) => waitFor(p, 'the tab to decide', () => (window.vantaflux &&
    (window.vantaflux.stats.blocked || window.vantaflux.stats.started)
    ? { blocked: window.vantaflux.stats.blocked, locks: !!navigator.locks, secure: window.isSecureContext } : null), 15000);
  const first = run.page, second = await run.context.newPage();
  await Promise.all([first.goto(base + '?lang=en'), second.goto(base + '?lang=en')]);
  const [a, b] = await Promise.all([decided(first), decided(second)]);
  check('plain http under a host name: of two tabs opened together exactly one runs',
    !a.secure && !a.locks && a.blocked !== b.blocked, `${JSON.stringify(a)} ${JSON.stringify(b)}`);
  // The running tab closes: the next tab runs, and one more beside it is refused.
  const [running, refused] = a.blocked ? [second, first] : [first, second];
  await running.close({ runBeforeUnload: true });
  const next = await run.context.newPage();
  await next.goto(base + '?lang=en');
  const c = await decided(next);
  await refused.reload();
  const d = await decided(refused);
  check('plain http under a host name: after the running tab closes the next one runs, and a second is refused',
    !c.blocked && d.blocked, `${JSON.stringify(c)} ${JSON.stringify(d)}`);
  await close(run);
}

// Plain http again: the running tab frozen (no timers, no answers) long enough
// for its lease to lapse, a second tab starts and runs; thawed, the first stops, says so and
// writes nothing more, while the second saves on.
async function frozenTabRun(local) {
  const run = await open({ width: 390, height: 844 }, true, ['--host-resolver-rules=MAP vantaflux.test 127.0.0.1']);
  const base = local.replace('127.0.0.1', 'vantaflux.test');
  const home = (p) => waitFor(p, 'the home screen', () => {
    const q = window.vantaflux && window.vantaflux.probe && window.vantaflux.probe();
    return q && q.screens.includes('HomeScene') ? q : null;
  }, 90000); // a first visit, beside the other lanes' rounds
  const saved = (p) => p.evaluate(() => window.vantaflux.storage());
  // The storage's figures once `field` (confirmed or failures) has passed n.
  const answered = (p, field, n) => waitFor(p, 'the storage to answer', ([f, m]) => {
    const s = window.vantaflux.storage();
    return s[f] > m && !s.writing ? s : null;
  }, 15000, [field, n]).catch(() => saved(p));
  const first = run.page;
  await first.goto(base + '?lang=en');
  await home(first);
  // Frozen between writes, as the browser freezes a tab only when it holds no storage
  // transaction (one paused mid-write would hold the second tab's reads for good).
  await waitFor(first, 'the storage idle', () => {
    const s = window.vantaflux.storage();
    return s && s.confirmed > 0 && !s.writing ? s : null;
  }, 30000).catch(() => null);
  // Frozen: none of its scripts run (a headless page is never hidden, which the browser's own
  // freezing asks for), until the debugger lets it go.
  const cdp = await run.context.newCDPSession(first);
  await cdp.send('Debugger.enable');
  await cdp.send('Debugger.pause');
  // The lease, read from a page of the site that is not the game, until it has lapsed.
  const second = await run.context.newPage();
  await second.goto(base + 'manifest.webmanifest');
  await waitFor(second, 'the frozen tab\'s lease to lapse', () => {
    const l = JSON.parse(localStorage.getItem('vantaflux-running-tab') || 'null');
    return !l || l.until < Date.now();
  }, 15000);
  await second.goto(base + '?lang=en');
  await home(second);
  await cdp.send('Debugger.resume');
  const told = await waitFor(first, 'the thawed tab to stop', () => {
    const m = window.vantaflux.stats.lostLease && window.vantaflux.stats.message();
    return m && m.text ? m : null;
  }, 10000).catch(() => null);
  const before = await saved(first);
  await first.evaluate(() => window.vantaflux.pay(4321));
  const after = await answered(first, 'failures', before.failures);
  const secondBefore = await saved(second);
  await second.evaluate(() => window.vantaflux.pay(1234));
  const secondAfter = await answered(second, 'confirmed', secondBefore.confirmed);
  check('plain http, a frozen tab thawed after another took over: it stops, says so and writes nothing',
    told && /another tab/.test(told.text) && after.confirmed === before.confirmed && after.failures > before.failures &&
      secondAfter.confirmed > secondBefore.confirmed,
    `told ${JSON.stringify(told)}, first ${JSON.stringify(before)} -> ${JSON.stringify(after)}, second saved ${secondAfter.confirmed > secondBefore.confirmed}`);
  await close(run);
}

// A phone on a slow link (1.6 Mbit/s, 150 ms per response, shaped by a server of its own): the
// bytes before the first frame and the times to a usable home screen, on a first visit and from
// the cache. Measured and printed, never asserted.
async function slowLinkRun() {
  const server = await makeServer(siteDir, { cache: 'no-cache' }).listen();
  server.shape = { latencyMs: 150, bytesPerSecond: 1.6e6 / 8 };
  const run = await open({ width: 390, height: 844 }, true);
  const { page } = run;
  const homeUsable = async () => {
    const began = Date.now();
    await waitFor(page, 'the home screen', () => {
      const p = window.vantaflux && window.vantaflux.probe && window.vantaflux.probe();
      return p && p.front === 'HomeScene' && p.start;
    }, 120000);
    return Date.now() - began;
  };
  const t0 = Date.now();
  const navigation = page.goto(server.base + '?lang=en');
  await waitFor(page, 'the first frame', () => window.vantaflux && window.vantaflux.stats.firstFrameMs, 120000);
  budgets.slow_first_frame_bytes = server.bytes;
  await navigation;
  await waitFor(page, 'the home screen', () => {
    const p = window.vantaflux.probe && window.vantaflux.probe();
    return p && p.front === 'HomeScene' && p.start;
  }, 120000);
  budgets.slow_first_visit_home_ms = Date.now() - t0;
  await waitFor(page, 'the music', () => window.vantaflux.stats.musicMs, 120000).catch(() => null);
  budgets.slow_music_ms = Math.round(await page.evaluate(() => window.vantaflux.stats.musicMs || -1));
  await waitFor(page, 'the offline copy', () => navigator.serviceWorker.controller, 120000).catch(() => null);
  const t1 = Date.now();
  await page.goto(server.base + '?lang=en');
  await homeUsable();
  budgets.slow_cached_home_ms = Date.now() - t1;
  budgets.slow_cached_first_frame_ms = Math.round(await page.evaluate(() => window.vantaflux.stats.firstFrameMs));
  check('slow link: the home screen is reached on a first visit and from the cache', true,
    `first visit ${budgets.slow_first_visit_home_ms} ms (${Math.round(budgets.slow_first_frame_bytes / 1024)} KiB before the first frame), ` +
    `from the cache ${budgets.slow_cached_home_ms} ms, its first frame at ${budgets.slow_cached_first_frame_ms} ms`);
  await close(run);
  await server.close();
}

// The full-screen button in every shape of window: in a bar where there is one (beside the
// game, or above it), else only on the home screen, in its free corner; never over the game.
async function buttonShapesRun(base) {
  const run = await open({ width: 390, height: 844 }, true);
  const { page } = run;
  await page.goto(base + '?lang=en');
  // The first visit's welcome panels are pressed away.
  const cdp = await run.context.newCDPSession(page);
  for (const end = Date.now() + 30000; Date.now() < end;) {
    const p = await probe(page);
    if (p && p.front === 'HomeScene') break;
    if (p && p.tap) await tapAt(cdp, await toPage(page, p.tap));
    await sleep(600);
  }
  const shapes = [['upright phone', 390, 844, 'home corner'], ['3:4 tablet', 768, 1024, 'home corner'],
    ['very tall', 400, 1200, 'bar'], ['sideways phone', 844, 390, 'bar'], ['square', 800, 800, 'bar']];
  const seen = [];
  for (const [what, width, height, place] of shapes) {
    await page.setViewportSize({ width, height });
    const b = await waitFor(page, 'the button placed', ([w, h]) => {
      const p = window.vantaflux.probe && window.vantaflux.probe();
      if (!p || p.front !== 'HomeScene' || window.innerWidth !== w || window.innerHeight !== h) return null;
      const r = document.getElementById('fullscreen').getBoundingClientRect();
      const a = p.area.map((v) => v / Math.min(window.devicePixelRatio || 1, 2));
      // The game has taken the new shape: its area fills the window's width or its height.
      if (a[0] + a[2] > w + 1 || a[1] + a[3] > h + 1 || (Math.abs(a[2] - w) > 1 && Math.abs(a[3] - h) > 1)) return null;
      return window.vantaflux.stats.fullscreenButton
        ? { place: window.vantaflux.stats.fullscreenButton, r: [r.left, r.top, r.right, r.bottom], a } : null;
    }, 10000, [width, height]).catch(() => null);
    const outside = b && (b.r[2] <= b.a[0] || b.r[0] >= b.a[0] + b.a[2] || b.r[3] <= b.a[1] || b.r[1] >= b.a[1] + b.a[3]);
    const ok = b && b.place === place && (place === 'bar' ? outside : b.r[0] < 20 && b.r[1] < 20);
    seen.push(`${what} ${ok ? 'ok' : 'WRONG ' + JSON.stringify(b)}`);
  }
  check('the full-screen button sits in a bar where there is one, else in the home screen\'s corner', seen.every((t) => / ok$/.test(t)),
    seen.join('; '));
  await close(run);
}

// The later screens' pictures after the first frame: the home screen needs none of them, and a
// round begun before they are in waits under a loading indicator and then plays with every
// picture.
async function laterPacksRun(base, server) {
  const run = await open({ width: 390, height: 844 }, true);
  const { page, errors } = run;
  server.fault = { kind: 'hold', match: /assets-(round|more)/ };
  await page.goto(base + '?lang=en');
  const home = await waitFor(page, 'the home screen', () => {
    const p = window.vantaflux && window.vantaflux.probe && window.vantaflux.probe();
    return p && p.front === 'HomeScene' && p.start ? p : null;
  }, 30000).catch(() => null);
  const waitsAtHome = await page.evaluate(() => window.vantaflux.stats.waits || []);
  check('later pictures: the home screen shows before them and waits for none',
    home && waitsAtHome.length === 0, `home ${!!home}, waited for ${waitsAtHome.join(' ')}`);
  const cdp = await run.context.newCDPSession(page);
  await pressStart(page, cdp);
  const indicator = await waitFor(page, 'the loading indicator', () => window.vantaflux.stats.loadingShown &&
    !document.getElementById('waiting').classList.contains('hidden'), 15000).catch(() => false);
  const asleep = await page.evaluate(() => window.vantaflux.probe() === null);
  const shot = path.join(outDir, 'later-waiting.png');
  await page.screenshot({ path: shot });
  console.log('screenshot: ' + shot);
  server.fault = null;
  const round = await waitFront(page, 'the round after the pictures came', '^GameScene$', 30000).catch(() => probe(page));
  const gone = await page.evaluate(() => !window.vantaflux.stats.loadingShown);
  check('later pictures: a round begun before they are in waits under a loading indicator, then plays',
    indicator && asleep && round && round.front === 'GameScene' && gone,
    `indicator ${indicator}, game waiting ${asleep}, then ${round && round.front}, indicator gone ${gone}`);
  await settle(page, 30);
  const after = await probe(page);
  check('later pictures: nothing missing and no console error', after.missing === 0 && errors.length === 0,
    `${after.missing} missing, ${errors.slice(0, 3).join(' | ')}`);
  await close(run);
}

const phoneRun = (base, server) => deviceRun(base, server, { name: 'phone', viewport: { width: 390, height: 844 }, lang: 'en', upright: true });
const landscapeRun = (base, server) => deviceRun(base, server, { name: 'landscape', viewport: { width: 844, height: 390 }, lang: 'zh', upright: false });

// A round in flight when the tab goes. Hidden, it is written to the storage; then the tab is
// discarded (its renderer crashed: no pagehide) and the next visit credits the round. Left
// through pagehide, the round ends as END GAME would and a reload finds its coins. What the
// game reads after a new launch comes from the browser's storage.
async function leavingRun(base) {
  const run = await open({ width: 390, height: 844 }, true);
  const { context } = run;
  // The built-in pilot plays (?autoplay), so the round collects coins; a visit without it is the
  // player's own.
  const visit = async (page, query) => {
    for (let tries = 0; tries < 10; tries++) {
      await page.goto(base + '?lang=en' + query);
      const state = await waitFor(page, 'the game to start or be turned away',
        () => window.vantaflux && (window.vantaflux.stats.blocked || (window.vantaflux.probe && window.vantaflux.probe())), 30000);
      if (state !== true) break; // a probe: the game runs (true is a tab turned away)
      await sleep(500); // the discarded tab's hold on the saves goes with its renderer
    }
    await waitFor(page, 'the home screen', () => window.vantaflux.probe() && window.vantaflux.probe().screens.includes('HomeScene'), 30000);
    return page;
  };
  const roundWithCoins = async (page) => {
    await page.evaluate(() => window.vantaflux.setSpeed(8));
    const p = await waitFor(page, 'coins in a round', () => {
      const q = window.vantaflux.probe();
      return q && q.front === 'GameScene' && !q.crashed && q.round_coins > 0 ? q : null;
    }, 120000);
    await page.evaluate(() => window.vantaflux.setSpeed(1));
    return p;
  };
  const writes = (page) => page.evaluate(() => window.vantaflux.storage());
  const written = (page, after) => waitFor(page, 'the storage to confirm a write',
    (n) => { const s = window.vantaflux.storage(); return s.confirmed > n && !s.writing ? s : null; }, 10000, after);

  let page = await visit(run.page, '&autoplay');
  const cdp = await context.newCDPSession(page);
  await roundWithCoins(page);
  const before = await writes(page);
  await page.evaluate(() => {
    Object.defineProperty(document, 'hidden', { configurable: true, get: () => true });
    Object.defineProperty(document, 'visibilityState', { configurable: true, get: () => 'hidden' });
    document.dispatchEvent(new Event('visibilitychange'));
  });
  await written(page, before.confirmed);
  const hidden = await probe(page);
  // The tab is gone without a word (the crash answers no command).
  const crashed = new Promise((r) => page.once('crash', r));
  cdp.send('Page.crash').catch(() => {});
  await Promise.race([crashed, sleep(10000)]);
  page = await visit(await context.newPage(), '');
  let p = await probe(page);
  check('leaving: a hidden tab that never came back has its round counted at the next visit',
    p.coins === hidden.coins + hidden.round_coins && p.best_distance === hidden.round_distance && p.records === 1,
    `coins ${hidden.coins} + ${hidden.round_coins} -> ${p.coins}, best ${p.best_distance} for ${hidden.round_distance} m, ` +
    `${p.records} records`);

  await visit(page, '&autoplay');
  const flying = await roundWithCoins(page);
  const inFlight = await writes(page);
  await page.evaluate(() => window.dispatchEvent(new PageTransitionEvent('pagehide', { persisted: false })));
  const ended = await waitFront(page, 'the results after pagehide', '^GameEndScene$', 10000).catch(() => probe(page));
  await written(page, inFlight.confirmed).catch(() => null);
  // A crash would take the pilot 1.5 s (90 frames) to reach the results; pagehide takes one.
  check('leaving: pagehide ends the round as END GAME would',
    ended.front === 'GameEndScene' && ended.frames - flying.frames < 60 && ended.records === p.records + 1,
    `front ${ended.front} ${ended.frames - flying.frames} frames on, ${ended.records} records`);
  await page.reload();
  await waitFor(page, 'the home screen after reload', () => window.vantaflux.probe && window.vantaflux.probe() && window.vantaflux.probe().screens.includes('HomeScene'), 30000);
  p = await probe(page);
  check('leaving: the round ended by pagehide is on the storage', p.coins === ended.coins && p.records === 2,
    `coins ${ended.coins} -> ${p.coins}, ${p.records} records`);
  check('leaving: no console error', run.errors.length === 0, run.errors.slice(0, 3).join(' | '));
  await close(run);
}

async function autoplayRun(base) {
  const run = await open({ width: 390, height: 844 }, true);
  const { page, errors } = run;
  // The pilot's rounds last minutes of game time: watched at sixteen times the speed.
  await page.goto(base + '?autoplay&speed=16&lang=en');
  const end = await waitFor(page, 'an autoplay round to end', () => {
    const p = window.vantaflux && window.vantaflux.probe && window.vantaflux.probe();
    return p && p.screens.includes('GameScene') && p.front === 'GameEndScene' ? p : null;
  }, 400000).catch((e) => ({ error: String(e) }));
  check('autoplay: a round reaches its end', !end.error, end.error || `screens ${end.screens.join(', ')}`);
  const shot = path.join(outDir, 'autoplay-end.png');
  await page.screenshot({ path: shot });
  console.log('screenshot: ' + shot);

  // The mouse plays as on the desktop: a click in the game area is a press of the person at
  // the page, which takes the controls from the pilot.
  const said = [];
  page.on('console', (m) => said.push(m.text()));
  const size = page.viewportSize();
  await page.mouse.click(size.width / 2, size.height / 2);
  const handedOver = () => said.some((t) => t.includes('autoplay: the player has the controls'));
  for (const until = Date.now() + 10000; Date.now() < until && !handedOver();) await sleep(100);
  const handed = handedOver();
  check('autoplay: a mouse click takes the controls', handed);
  check('autoplay: no console error', errors.length === 0, errors.slice(0, 3).join(' | '));
  await close(run);
}

// The options board in the browser: the desktop's rows but the display ones (the page keeps
// its own full screen button), the effects level set by the mouse and the language by the keys,
// both kept by a reload. Opened without ?lang, so the saved language decides.
async function optionsRun(base) {
  const run = await open({ width: 390, height: 844 }, false);
  const { page, errors } = run;
  const click = async (at) => {
    const q = await toPage(page, at);
    await page.mouse.click(q.x, q.y);
    await settle(page);
  };
  const press = async (key) => { await page.keyboard.press(key); await settle(page); };
  const shows = (what, field) => waitFor(page, what, (f) => {
    const q = window.vantaflux.probe && window.vantaflux.probe();
    return q && q.options[f] ? q : null;
  }, 20000, field);
  await page.goto(base);
  let p = await shows('the home screen', 'setting').catch(() => null);
  // A welcome panel may stand in front of the home screen on the first visit.
  for (const end = Date.now() + 20000; Date.now() < end && !(p && p.front === 'HomeScene' && p.options.setting);) {
    if (p && p.tap) await click(p.tap);
    await sleep(500);
    p = await probe(page);
  }
  await click(p.options.setting);
  await click((await shows('the settings panel', 'open')).options.open);
  p = await shows('the options board', 'effects_less');
  check('options: the board has no display rows in the browser', p.options.display_rows === 0,
    `${p.options.display_rows} display rows`);
  await click(p.options.effects_less);
  // The other language's pictures follow the music in the background.
  await waitFor(page, 'both languages', () => window.vantaflux.stats.languages.length === 2, 60000).catch(() => null);
  // The first Down shows the focus on the first row; the language is the seventh.
  for (let i = 0; i < 7; i++) await press('ArrowDown');
  await press('ArrowLeft'); // the system's (English here) -> Chinese
  const set = await settle(page, 5).then(() => probe(page));
  check('options: the mouse sets the effects level and the keys the language, at once',
    set.options.effects_volume === 9 && set.options.language_choice === 2 && set.options.chinese && set.options.board,
    JSON.stringify(set.options));
  const before = await page.evaluate(() => window.vantaflux.storage());
  await press('Escape');
  await waitFor(page, 'the storage to confirm the options',
    (n) => { const s = window.vantaflux.storage(); return s.confirmed > n && !s.writing ? s : null; }, 10000, before.confirmed)
    .catch(() => null);
  await page.reload();
  p = await shows('the home screen after reload', 'setting').catch(() => probe(page));
  const shot = path.join(outDir, 'options-reloaded.png');
  await page.screenshot({ path: shot });
  console.log('screenshot: ' + shot);
  check('options: both are kept after a reload', p && p.options.effects_volume === 9 && p.options.language_choice === 2 &&
    p.options.chinese, p ? JSON.stringify(p.options) : 'no answer');
  check('options: no console error', errors.length === 0, errors.slice(0, 3).join(' | '));
  await close(run);
}

// Replays in the browser: a round the pilot plays is filed in the data folder's replays/,
// which the browser's storage keeps across a reload (and the saved values' own writes leave
// alone); watched after the reload, it plays as the round did.
async function replaysRun(base) {
  const run = await open({ width: 390, height: 844 }, true);
  const { page, errors } = run;
  const stored = (key) => page.evaluate((k) => new Promise((resolve) => {
    const req = indexedDB.open('vantaflux', 1);
    req.onerror = () => resolve(null);
    req.onsuccess = () => {
      const get = req.result.transaction('files').objectStore('files').get(k);
      get.onsuccess = () => { resolve(get.result ? new TextDecoder().decode(get.result) : null); req.result.close(); };
      get.onerror = () => { resolve(null); req.result.close(); };
    };
  }), key);
  const lastTape = '/save/replays/last.tape';
  await page.goto(base + '?autoplay&speed=16&lang=en');
  let tape = null;
  for (const until = Date.now() + 400000; Date.now() < until && !tape;) {
    await sleep(1000);
    tape = await stored(lastTape);
  }
  check('replays: a round played in the page keeps its replay in the browser storage',
    tape !== null && tape.startsWith('vantaflux-tape') && /\nmidrun /.test(tape), tape ? tape.slice(0, 80) : 'none stored');

  await page.goto(base + '?lang=en');
  const home = await waitFor(page, 'the home screen', () => {
    const p = window.vantaflux.probe();
    return p && p.screens.includes('HomeScene') ? p : null;
  }, 30000).catch((e) => ({ error: String(e) }));
  // The launch's own save (the launch count) has been written by now: the replays are still there.
  await waitFor(page, 'the launch saved', () => {
    const s = window.vantaflux.storage();
    return s && s.confirmed > 0 && !s.writing ? s : null;
  }, 30000).catch(() => null);
  const kept = await stored(lastTape);
  const inGame = await page.evaluate((f) => { try { return window.Module.FS.readFile(f, { encoding: 'utf8' }); } catch (e) { return null; } }, lastTape);
  // The place's replay is named by its round: place-DATE-POINTS-DISTANCE-FIGHTER.tape.
  const places = await page.evaluate(() => window.Module.FS.readdir('/save/replays').filter((n) => n.startsWith('place-')));
  const distance = places.length ? Number(places[0].split('-')[3]) : NaN;
  check('replays: after a reload the replay is still stored and back in the data folder',
    !home.error && kept === tape && inGame === tape, home.error || `stored ${kept ? kept.length : 'none'}, in the folder ${inGame ? inGame.length : 'none'}`);

  const said = [];
  page.on('console', (m) => said.push(m.text()));
  await page.evaluate(() => window.vantaflux.watchLast());
  const watched = await waitFor(page, 'the replay to play its round', () => {
    const p = window.vantaflux.probe();
    return p && p.watching && p.round_on && p.round_distance > 0 ? p : null;
  }, 60000).catch(async (e) => ({ error: String(e) + ' ' + JSON.stringify(await probe(page)) }));
  check('replays: the last round plays again in the page', !watched.error,
    watched.error ? watched.error + ' ' + said.slice(-4).join(' | ') : `distance ${watched.round_distance}`);
  // The player leaves the watch by Back (Escape); nothing of it is saved: no record, and no
  // replay filed over the round's.
  await page.keyboard.press('Escape');
  const over = await waitFor(page, 'the watch to be left', () => {
    const p = window.vantaflux.probe();
    return p && !p.watching ? p : null;
  }, 30000).catch(async (e) => ({ error: String(e) + ' ' + JSON.stringify(await probe(page)) }));
  const shot = path.join(outDir, 'replay-over.png');
  await page.screenshot({ path: shot });
  console.log('screenshot: ' + shot);
  const after = await stored(lastTape);
  check('replays: Back leaves the watch and nothing of the replay is saved',
    !over.error && over.records === home.records && after === tape,
    over.error || `records ${over.records} (were ${home.records}), last.tape ${after === tape ? 'kept' : 'changed'}`);
  check('replays: no console error', errors.length === 0, errors.slice(0, 3).join(' | '));
  await close(run);
}

(async () => {
  console.log('serving ' + siteDir);
  const only = process.env.VF_WEB_TEST_ONLY; // runs' names (phone,storage,...), for working on a few
  // Each run has a server of its own; the lanes run side by side, each run of a lane after the
  // one before. The devices' rounds, whose frames are counted, share no lane with each other.
  const lanes = [
    [['phone', phoneRun], ['landscape', landscapeRun], ['leaving', leavingRun], ['options', optionsRun]],
    [['slowlink', slowLinkRun], ['autoplay', autoplayRun], ['replays', replaysRun]],
    [['storage', storageRun], ['startup', startupRun], ['update', updateRun], ['plainhttp', plainHttpRun],
      ['later', laterPacksRun], ['buttons', buttonShapesRun]]
  ];
  // Runs that time a tab's lease against the wall clock go alone, after the lanes: beside two
  // lanes of rounds a starting tab can miss its renewals and lose its lease for real.
  const alone = [['frozentab', frozenTabRun]];
  const began = Date.now();
  const runLane = async (lane) => {
    for (const [name, fn] of lane) {
      if (only && !only.split(',').includes(name)) continue;
      const server = await makeServer(siteDir).listen();
      try {
        await fn(server.base, server);
      } catch (e) {
        check(`${name}: run completed`, false, String(e && e.message ? e.message : e));
      }
      await server.close();
    }
  };
  await Promise.all(lanes.map(runLane));
  await runLane(alone);
  console.log(`browser test: ${Math.round((Date.now() - began) / 1000)} s`);
  console.log('budgets (measured, not asserted): ' + JSON.stringify({
    download_mib: budgets.download_bytes !== undefined ? Math.round((budgets.download_bytes / 1048576) * 100) / 100 : null,
    download_with_offline_copy_mib: budgets.download_with_offline_copy_bytes !== undefined
      ? Math.round((budgets.download_with_offline_copy_bytes / 1048576) * 100) / 100 : null,
    download_budget_mib: 10,
    first_frame_ms: budgets.first_frame_ms, first_frame_budget_ms: 3000,
    round_fps: budgets.round_fps, round_fps_budget: 60,
    round_frame_work_ms: budgets.round_frame_work_ms, round_webgl_ms: budgets.round_webgl_ms,
    slow_link: '1.6 Mbit/s, 150 ms a response',
    slow_first_frame_kib: budgets.slow_first_frame_bytes !== undefined ? Math.round(budgets.slow_first_frame_bytes / 1024) : null,
    slow_first_visit_home_ms: budgets.slow_first_visit_home_ms, slow_first_visit_budget_ms: 10000,
    slow_cached_home_ms: budgets.slow_cached_home_ms, slow_cached_budget_ms: 2000,
    slow_music_arrived_ms: budgets.slow_music_ms
  }));
  const failed = results.filter((r) => !r.ok).length;
  console.log(`web: ${results.length - failed} passed, ${failed} failed`);
  process.exit(failed ? 1 : 0);
})();
