// The page around the browser build: one tab at a time, the loading bar, the canvas size, input
// (pointers, keys, gamepads), visibility, the full-screen button and the offline cache.
'use strict';
(function () {
  const params = new URLSearchParams(location.search);
  const chinese = params.has('lang')
    ? params.get('lang') === 'zh'
    : (navigator.languages && navigator.languages.length ? navigator.languages : [navigator.language || 'en'])[0]
        .toLowerCase().startsWith('zh');
  document.documentElement.lang = chinese ? 'zh' : 'en';
  const text = chinese
    ? { loading: '加载中…', twice: 'Vantaflux 已在另一个标签页中打开。请关闭它后刷新本页。', ok: '好',
        retry: '重试', playAnyway: '不保存，继续玩',
        noStorage: '这个浏览器不允许本页保存进度（隐私模式或已禁用存储）。可以继续玩，但关闭后进度会丢失。',
        missing: '服务器上缺少游戏文件。请稍后再试。',
        cut: '游戏文件没有完整下载。请检查网络后重试。',
        noWasm: '这个浏览器无法运行本游戏（不支持 WebAssembly）。请换用较新的浏览器。',
        noWebgl: '这个浏览器无法显示本游戏（不支持 WebGL）。',
        stopped: '游戏意外停止了。',
        update: '新版本已就绪', reload: '刷新',
        taken: 'Vantaflux 已在另一个标签页中运行，这个标签页已停止并不再保存。' }
    : { loading: 'Loading…', twice: 'Vantaflux is already open in another tab. Close it, then reload this page.', ok: 'OK',
        retry: 'Retry', playAnyway: 'Play without saving',
        noStorage: 'This browser does not let the page keep your progress (private mode, or storage is blocked). ' +
          'You can play, but the progress is lost when the page closes.',
        missing: 'The game\'s files are missing on this server. Please try again later.',
        cut: 'The game could not be downloaded completely. Check the connection and try again.',
        noWasm: 'This browser cannot run the game (no WebAssembly). Please try a current browser.',
        noWebgl: 'This browser cannot draw the game (no WebGL).',
        stopped: 'The game stopped unexpectedly.',
        update: 'A new version is ready', reload: 'Reload',
        taken: 'Vantaflux is running in another tab now: this one has stopped and saves nothing more.' };
  // The site's files by content (tools/web/package fills this in).
  const BUILD = /*@BUILD@*/null;

  const canvas = document.getElementById('game');
  const loading = document.getElementById('loading');
  const bar = document.querySelector('#bar div');
  const statusLine = document.getElementById('status');
  const fullscreenButton = document.getElementById('fullscreen');
  statusLine.textContent = text.loading;

  // What the browser test reads: when the first frame was shown, and the frames drawn.
  const stats = { firstFrameMs: null, started: false, blocked: false, fatal: null, offered: 0 };
  window.vantaflux = { stats };

  // A message in place of the loading bar, with buttons (a label and what it does) where the
  // player can do something about it.
  const actions = document.getElementById('actions');
  function showMessage(message, choices) {
    loading.classList.remove('hidden');
    bar.parentNode.classList.add('hidden');
    statusLine.textContent = message;
    actions.replaceChildren(...(choices || []).map(([label, act]) => {
      const b = document.createElement('button');
      b.textContent = label;
      b.addEventListener('click', act);
      return b;
    }));
  }
  function hideMessage() {
    actions.replaceChildren();
    statusLine.textContent = text.loading;
    bar.parentNode.classList.remove('hidden');
  }
  stats.message = () => (loading.classList.contains('hidden') ? null
    : { text: statusLine.textContent, buttons: [...actions.querySelectorAll('button')].map((b) => b.textContent) });

  // ---- canvas size: the window's pixels (at most twice the CSS size, which phones exceed) ----
  function pixelRatio() { return Math.min(window.devicePixelRatio || 1, 2); }
  function canvasSize() {
    const r = pixelRatio();
    return [Math.max(1, Math.round(canvas.clientWidth * r)), Math.max(1, Math.round(canvas.clientHeight * r))];
  }
  function toCanvas(e) {
    const rect = canvas.getBoundingClientRect();
    return [(e.clientX - rect.left) * (canvas.width / rect.width), (e.clientY - rect.top) * (canvas.height / rect.height)];
  }

  // ---- the build's files: fetched whole, with their progress, or a reason to tell the player ----
  // Rejects with { reason: 'missing' | 'cut', detail }.
  async function fetchFile(url, bytes, onProgress) {
    let response;
    try {
      response = await fetch(url);
    } catch (e) {
      throw { reason: 'cut', detail: `${url}: ${e}` };
    }
    if (!response.ok) throw { reason: response.status === 404 || response.status === 410 ? 'missing' : 'cut', detail: `${url}: ${response.status}` };
    const parts = [];
    let got = 0;
    try {
      const reader = response.body.getReader();
      for (;;) {
        const { done, value } = await reader.read();
        if (done) break;
        parts.push(value);
        got += value.length;
        onProgress(got);
      }
    } catch (e) {
      throw { reason: 'cut', detail: `${url}: ${e}` };
    }
    if (got !== bytes) throw { reason: 'cut', detail: `${url}: ${got} of ${bytes} bytes` };
    const whole = new Uint8Array(got);
    let at = 0;
    for (const p of parts) { whole.set(p, at); at += p.length; }
    keep(url, whole);
    return whole;
  }

  // A file fetched whole goes straight into the offline copy under its content's name, so the
  // service worker, installing after it, does not download it a second time.
  function keep(url, bytes) {
    if (!window.caches || !window.isSecureContext) return;
    const type = url.endsWith('.wasm') ? 'application/wasm' : 'application/octet-stream';
    caches.open('vantaflux-files')
      .then((cache) => cache.put(new URL(url, location.href).href,
        new Response(bytes, { headers: { 'Content-Type': type, 'Content-Length': String(bytes.length) } })))
      .catch(() => { /* the worker fetches it then */ });
  }

  // The pack's files into the in-memory file system, under /assets.
  function mount(Module, pack, bytes) {
    for (const [rel, offset, length] of pack.files) {
      const path = '/assets/' + rel;
      Module.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
      Module.FS.writeFile(path, bytes.subarray(offset, offset + length));
    }
  }

  // A start-up failure, told once in the player's language; a retry where one can help.
  function failed(reason, detail) {
    if (stats.fatal) return;
    stats.fatal = reason;
    if (detail) console.error('vantaflux: ' + reason + ': ' + detail);
    const retry = reason === 'noWasm' || reason === 'noWebgl' ? [] : [[text.retry, () => location.reload()]];
    showMessage(text[reason] || text.stopped, retry);
  }

  // ---- the game ----
  function startGame() {
    stats.started = true;
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      failed('noWasm');
      return;
    }
    // ?lang pins the language for the visit; otherwise the game speaks the player's choice on its
    // options board, or the browser's language (given to it as the system's).
    const args = ['--data-dir', '/save'].concat(params.has('lang') ? ['--lang', chinese ? 'zh' : 'en'] : []);
    if (params.has('autoplay')) args.push('--autoplay');
    // ?seed=N fixes the generator (tests); otherwise it is seeded from the clock, as on the desktop.
    if (/^\d+$/.test(params.get('seed') || '')) args.push('--seed', params.get('seed'));
    // The first screens need the engine, the pictures both languages share and the player's
    // language; the later screens' pictures, the music and the other language follow.
    const language = chinese ? 'zh' : 'en';
    stats.languages = [];
    const later = laterPacks(language);
    const firstPacks = later.first;
    const got = new Map();
    const total = BUILD.wasmBytes + firstPacks.reduce((n, p) => n + p.bytes, 0);
    const progress = (url) => (n) => {
      got.set(url, n);
      let sum = 0;
      for (const v of got.values()) sum += v;
      bar.style.width = Math.min(100, (100 * sum) / total) + '%';
    };
    const stop = (e) => failed(e && e.reason ? e.reason : 'stopped', e && e.detail ? e.detail : String(e));
    // A returning player's program comes from the offline copy, whole: it is compiled as it is
    // read (and the browser may keep the compiled code). The first visit, or a copy that cannot
    // be compiled so (a host's wrong type), reads it whole first, checked and with its progress.
    const streamed = !!(navigator.serviceWorker && navigator.serviceWorker.controller && WebAssembly.instantiateStreaming);
    let wasmBytes = null;
    const wasm = () => wasmBytes || (wasmBytes = fetchFile(BUILD.wasm, BUILD.wasmBytes, progress(BUILD.wasm)));
    const streaming = streamed ? fetch(BUILD.wasm) : null;
    if (streaming) streaming.catch(() => { /* told by the compile, which then reads it whole */ });
    if (!streamed) wasm().catch(stop);
    const packs = Promise.all(firstPacks.map((p) => fetchFile(p.url, p.bytes, progress(p.url))));
    packs.catch(stop);
    // The saved values are read from the storage while the program compiles, not after it.
    let savedValues = null;
    const loadSaved = () => savedValues ||
      (savedValues = Module.vfLoadFolder('/save').then(loadReplays(Module), () => null));
    const Module = {
      canvas,
      arguments: args,
      print: (line) => console.log(line),
      // Engine lines are "[level] text": errors reach the console as errors.
      printErr: (line) => {
        if (line.startsWith('[error]')) console.error(line);
        else if (line.startsWith('[warn]')) console.warn(line);
        else console.log(line);
      },
      instantiateWasm: (imports, receive) => {
        const whole = () => wasm().then((bytes) => WebAssembly.instantiate(bytes, imports));
        (streamed ? WebAssembly.instantiateStreaming(streaming, imports).then((r) => {
          progress(BUILD.wasm)(BUILD.wasmBytes);
          return r;
        }, (e) => {
          console.warn('[warn] the program could not be compiled as it was read (' + e + '): reading it whole');
          return whole();
        }) : whole())
          .then((r) => receive(r.instance, r.module), (e) => stop(e && e.reason ? e : { reason: 'cut', detail: String(e) }));
        return {};
      },
      preRun: [() => {
        Module.ENV.VANTAFLUX_ASSETS = '/assets';
        Module.ENV.LANG = chinese ? 'zh_CN.UTF-8' : 'en_US.UTF-8';
        Module.addRunDependency('assets');
        packs.then((list) => {
          list.forEach((bytes, i) => mount(Module, firstPacks[i], bytes));
          stats.languages.push(language);
          later.start(Module);
          Module.removeRunDependency('assets');
        }, () => {});
        Module.addRunDependency('saved-values');
        const go = () => Module.removeRunDependency('saved-values');
        // Without storage the player chooses: try again, or play a session that keeps nothing.
        const loaded = (r) => {
          if (r && r.available) { fetchSavedLanguage(Module, later, language).then(go, stop); return; }
          showMessage(text.noStorage, [[text.retry, () => location.reload()],
            [text.playAnyway, () => { hideMessage(); go(); }]]);
        };
        loadSaved().then(loaded, () => loaded(null));
      }],
      // ?speed=N (1 to 16): the game runs N times as fast, for watching a demo round to its end.
      vfSpeed: () => Math.max(1, Math.min(16, parseInt(params.get('speed') || '1', 10) || 1)),
      vfCanvasWidth: () => canvasSize()[0],
      vfCanvasHeight: () => canvasSize()[1],
      vfFirstFrame: () => {
        stats.firstFrameMs = performance.now();
        bar.style.width = '100%';
        loading.classList.add('hidden');
        canvas.focus();
        later.firstFrameShown();
        if (params.has('frames')) toggleFrameTimes(Module);
      },
      vfFatal: (reason) => failed(reason),
      onAbort: (what) => {
        console.error('vantaflux stopped: ' + what);
        failed('stopped');
      }
    };
    Module.vfWaitingFor = (path) => later.waitingFor(path);
    Module.vfMayWrite = () => tabs.mayWrite();
    window.Module = Module;
    window.vantaflux.build = BUILD.id;
    window.vantaflux.seedState = () => (Module.calledRun ? Module._vf_probe_seed_state() : null);
    window.vantaflux.probe = () => (Module._vf_probe && Module.calledRun && !Module.vfAsleep()
      ? JSON.parse(Module.UTF8ToString(Module._vf_probe())) : null);
    // `offered`: the animation frames the browser gave the running game.
    window.vantaflux.frames = () => (Module.vfFrameStats
      ? Object.assign(Module.vfFrameStats(), { busyMs: Module._vf_web_busy_ms(), offered: stats.offered })
      : { drawn: 0, drawMs: 0, busyMs: 0, offered: 0 });
    window.vantaflux.setSpeed = (n) => Module._vf_web_speed(n);
    window.vantaflux.audio = () => (Module.vfAudioState ? Module.vfAudioState() : null);
    window.vantaflux.readPixels = (x, y, w, h) => Module.vfReadPixels(x, y, w, h);
    window.vantaflux.storage = () => (Module.vfStorage ? Module.vfStorage() : null);
    // A payment's save, as the shop makes one (the browser test's way to save at a moment).
    window.vantaflux.pay = (coins) => { if (Module.calledRun && !Module.vfAsleep()) Module._vf_probe_pay(coins); };
    // The last round's replay watched, as the results' button does it.
    window.vantaflux.watchLast = () => { if (Module.calledRun && !Module.vfAsleep()) Module._vf_probe_watch_last(); };
    window.vantaflux.toPage = (p) => {
      if (!p) return null;
      const rect = canvas.getBoundingClientRect();
      return { x: rect.left + (p[0] * rect.width) / canvas.width, y: rect.top + (p[1] * rect.height) / canvas.height };
    };
    wireInput(Module);
    const script = document.createElement('script');
    script.src = BUILD.script;
    script.onerror = () => failed('cut', BUILD.script + ' did not load');
    script.onload = () => { if (Module.vfLoadFolder) loadSaved(); };
    document.body.appendChild(script);
  }

  // The rounds' replays (the data folder's replays/, a folder of its own in the browser's
  // storage) come back with the saved values; replays that cannot be read cost only themselves.
  function loadReplays(Module) {
    return (saved) => {
      if (!saved || !saved.available) return saved;
      return Module.vfLoadFolder('/save/replays').then(() => saved, () => saved);
    };
  }

  // The language the player chose on the options board when it is not the browser's: its
  // pictures are fetched before the game starts. The saved values' file is read as the game
  // reads it: "language_choice=1" English, "=2" Chinese, else the system's.
  function fetchSavedLanguage(Module, later, fetched) {
    if (params.has('lang')) return Promise.resolve();
    let saved = '';
    try { saved = Module.FS.readFile('/save/vantaflux.save', { encoding: 'utf8' }); } catch (e) { /* none yet */ }
    const choice = (/^language_choice=(\d+)$/m.exec(saved) || [])[1];
    const wanted = choice === '1' ? 'en' : choice === '2' ? 'zh' : fetched;
    return wanted === fetched ? Promise.resolve() : later.speak(Module, wanted);
  }

  // ---- the packs after the first frame ----
  // Every later file is announced at start as an empty file that is still coming: the game
  // sleeps when it opens one before its pack is in (a screen entered early), the page then shows
  // that it is loading and fetches that pack at once. Otherwise the packs come one after the
  // other, the round's first; the music starts playing when it arrives, and it waits for the
  // first frame so that it never slows the first screens. A failed download tries again; one
  // the game is waiting for that keeps failing is a start-up failure.
  function laterPacks(language) {
    const named = (names) => names.map((n) => Object.assign({ name: n }, BUILD.packs[n]));
    const first = named(['core', language]);
    // The language spoken first, then the other (for a player who turns to it on the options board).
    const order = (lang) => {
      const other = lang === 'zh' ? 'en' : 'zh';
      return named([lang, 'round', 'round-' + lang, 'more', 'more-' + lang, 'music', other, 'round-' + other,
        'more-' + other].filter((n) => n !== language));
    };
    let queue = order(language);
    const arrivals = new Map(); // pack name -> the callbacks waiting for it
    const state = new Map(); // pack name -> 'fetching' | 'in'
    let Module = null, shown = false, waited = null, indicatorTimer = null;
    const paths = (pack) => pack.files.map(([rel]) => '/assets/' + rel);
    const fetchPack = (pack, tries) => {
      state.set(pack.name, 'fetching');
      fetchFile(pack.url, pack.bytes, () => {}).then((bytes) => {
        mount(Module, pack, bytes);
        state.set(pack.name, 'in');
        stats.packsIn = (stats.packsIn || []).concat(pack.name);
        if (pack.name === 'en' || pack.name === 'zh') stats.languages.push(pack.name);
        (arrivals.get(pack.name) || []).forEach((f) => f());
        if (pack.name === 'music') stats.musicMs = performance.now();
        Module.vfAssetsArrived(paths(pack));
        next();
      }, (e) => {
        const waitedFor = waited && paths(pack).includes(waited);
        console.warn('[warn] ' + pack.name + ' did not arrive (' + (e.detail || e) + ')' + (tries < 5 ? '; trying again' : ''));
        if (tries >= 5 && (waitedFor || arrivals.has(pack.name))) { failed(e.reason || 'cut', e.detail); return; }
        setTimeout(() => fetchPack(pack, tries + 1), (waitedFor ? 1000 : 5000) * Math.min(tries + 1, 5));
      });
    };
    // One at a time in the queue's order (the music only after the first frame).
    const next = () => {
      if (queue.some((p) => state.get(p.name) === 'fetching')) return;
      const pack = queue.find((p) => !state.has(p.name));
      if (!pack) { startOfflineCopy(); return; }
      if (pack.name === 'music' && !shown) return;
      fetchPack(pack, 0);
    };
    return {
      first,
      start(module) {
        Module = module;
        const coming = [], music = [];
        for (const pack of queue) {
          if (state.get(pack.name) === 'in') continue;
          for (const path of paths(pack)) {
            Module.FS.mkdirTree(path.slice(0, path.lastIndexOf('/')));
            Module.FS.writeFile(path, new Uint8Array(0));
            (pack.name === 'music' ? music : coming).push(path);
          }
        }
        // The sound plays the music when it is in; the game waits for the rest.
        Module.vfAssetsPending(music);
        Module.vfFilesComing(coming);
        next();
      },
      firstFrameShown() { shown = true; next(); },
      // The game will speak `lang` (the saved choice): its first pack before the game starts
      // (resolves when it is in), its later ones before the other language's.
      speak(module, lang) {
        Module = module;
        queue = order(lang);
        const pack = queue.find((p) => p.name === lang);
        if (state.get(lang) === 'in') return Promise.resolve();
        const arrived = new Promise((resolve) => arrivals.set(lang, (arrivals.get(lang) || []).concat(resolve)));
        if (!state.has(lang)) fetchPack(pack, 0);
        return arrived;
      },
      // The game sleeps for `path` (null: it woke). A short wait shows nothing.
      waitingFor(path) {
        waited = path;
        stats.waitingFor = path;
        clearTimeout(indicatorTimer);
        if (!path) { showLoadingIndicator(false); return; }
        stats.waits = (stats.waits || []).concat(path.replace('/assets/', ''));
        const pack = queue.find((p) => paths(p).includes(path));
        if (pack && !state.has(pack.name)) fetchPack(pack, 0);
        indicatorTimer = setTimeout(() => showLoadingIndicator(true), 150);
      }
    };
  }

  // While the game waits for a screen's pictures: the game's spinning ring over its last frame.
  const loadingIndicator = document.getElementById('waiting');
  loadingIndicator.querySelector('div').textContent = text.loading;
  function showLoadingIndicator(show) {
    loadingIndicator.classList.toggle('hidden', !show);
    stats.loadingShown = show;
    if (show) stats.loadingShownEver = true;
  }

  function wireInput(Module) {
    const ready = () => Module.calledRun && !stats.fatal;
    // While the game sleeps until the storage confirms a write, its calls wait here, in order,
    // and go in at the next animation frame after it wakes.
    const waiting = [];
    const send = (call) => { if (Module.vfAsleep()) waiting.push(call); else call(); };
    const drain = () => { while (waiting.length && !Module.vfAsleep()) waiting.shift()(); };
    // A touch's press does not count as a gesture for the browser, its release does: every
    // press and release tries until the sound runs.
    const gesture = () => {
      if (Module.vfUnlockAudio && !Module.vfAudioRunning()) Module.vfUnlockAudio();
    };
    window.addEventListener('pointerup', gesture, true);
    window.addEventListener('touchend', gesture, true);

    // Pointers: the mouse's left button is finger 0, real fingers 1, 2, ... while down.
    const fingers = new Map();
    const phase = (e, p) => {
      const id = fingers.get(e.pointerId);
      if (id === undefined || !ready()) return;
      const [x, y] = toCanvas(e);
      send(() => Module._vf_web_pointer(p, id, x, y));
      if (p >= 2) fingers.delete(e.pointerId);
    };
    // Fingers still down when the window loses the focus never see their end.
    const cancelFingers = () => {
      for (const id of fingers.values()) send(() => Module._vf_web_pointer(3, id, 0, 0));
      fingers.clear();
    };
    canvas.addEventListener('pointerdown', (e) => {
      gesture();
      if (!ready() || (e.pointerType === 'mouse' && e.button !== 0)) return;
      let id = 0;
      if (e.pointerType !== 'mouse') {
        id = 1;
        const used = new Set(fingers.values());
        while (used.has(id)) id++;
      } else if ([...fingers.values()].includes(0)) {
        return;
      }
      e.preventDefault();
      const [x, y] = toCanvas(e);
      fingers.set(e.pointerId, id);
      canvas.setPointerCapture(e.pointerId);
      // A press on a bar is refused: that finger is forgotten.
      send(() => { if (!Module._vf_web_pointer(0, id, x, y) && fingers.get(e.pointerId) === id) fingers.delete(e.pointerId); });
    });
    canvas.addEventListener('pointermove', (e) => {
      if (fingers.has(e.pointerId)) { phase(e, 1); return; }
      if (e.pointerType === 'mouse' && ready() && !Module.vfAsleep()) Module._vf_web_pointer_moved(...toCanvas(e));
    });
    canvas.addEventListener('pointerup', (e) => phase(e, 2));
    canvas.addEventListener('pointercancel', (e) => phase(e, 3));
    canvas.addEventListener('contextmenu', (e) => e.preventDefault());
    canvas.addEventListener('wheel', (e) => {
      if (!ready()) return;
      e.preventDefault();
      // In lines, positive when the wheel turns away from the player (the content goes up).
      const lines = e.deltaMode === 1 ? e.deltaY : e.deltaMode === 2 ? e.deltaY * 10 : e.deltaY / 100;
      const [x, y] = toCanvas(e);
      send(() => Module._vf_web_wheel(x, y, -lines));
    }, { passive: false });

    // Keys: the names the backend knows (letters in lower case, as with Shift or Caps Lock
    // they mean the same key); the page keeps F11 (full screen) for itself.
    const gameKeys = new Set(['Escape', 'Backspace', 'Enter', ' ', 'ArrowUp', 'ArrowDown', 'ArrowLeft', 'ArrowRight',
      'GoBack', 'BrowserBack', 'ContextMenu', 'w', 'a', 's', 'd', 'p', 'z', 'x', 'c', '1', '2', '3', 'Tab', 'Shift']);
    const held = new Set();
    const key = (pressed) => (e) => {
      if (pressed && e.key !== 'Escape') gesture();
      if (e.key === 'F11' || e.key === 'F9') {
        if (pressed && !e.repeat) { if (e.key === 'F11') toggleFullscreen(); else if (ready()) send(() => toggleFrameTimes(Module)); }
        e.preventDefault();
        return;
      }
      if (e.ctrlKey || e.altKey || e.metaKey) return; // the browser's own shortcuts
      const name = e.key.length === 1 ? e.key.toLowerCase() : e.key;
      if (!gameKeys.has(name) || !ready()) return;
      e.preventDefault();
      if (pressed && (e.repeat || held.has(name))) return;
      if (!pressed && !held.has(name)) return;
      if (pressed) held.add(name); else held.delete(name);
      send(() => Module.ccall('vf_web_key', null, ['number', 'string'], [pressed ? 1 : 0, name]));
    };
    window.addEventListener('keydown', key(true));
    window.addEventListener('keyup', key(false));

    // Controllers of the standard mapping: the buttons by the engine's names, the left stick as
    // it is (y upwards), read once a frame; a controller unplugged lets go of everything.
    const padButtons = [[0, 'GamepadA'], [1, 'GamepadB'], [2, 'GamepadX'], [3, 'GamepadY'], [8, 'GamepadBack'],
      [9, 'GamepadStart'], [12, 'GamepadUp'], [13, 'GamepadDown'], [14, 'GamepadLeft'], [15, 'GamepadRight']];
    let padDown = new Set();
    let stick = [0, 0];
    let padCount = 0;
    const pollPads = () => {
      requestAnimationFrame(pollPads);
      if (!ready()) return;
      drain();
      if (Module.vfAsleep()) return;
      stats.offered++;
      if (!navigator.getGamepads) return;
      const now = new Set();
      const axes = [0, 0];
      let count = 0;
      for (const pad of navigator.getGamepads()) {
        if (!pad || !pad.connected) continue;
        count++;
        for (const [index, name] of padButtons) if (pad.buttons[index] && pad.buttons[index].pressed) now.add(name);
        if (Math.abs(pad.axes[0] || 0) > Math.abs(axes[0])) axes[0] = pad.axes[0];
        if (Math.abs(pad.axes[1] || 0) > Math.abs(axes[1])) axes[1] = pad.axes[1];
      }
      if (count < padCount) {
        Module._vf_web_gamepad_removed();
        padDown = new Set();
        stick = [0, 0];
      }
      padCount = count;
      for (const name of now) if (!padDown.has(name)) { gesture(); Module.ccall('vf_web_key', null, ['number', 'string'], [1, name]); }
      for (const name of padDown) if (!now.has(name)) Module.ccall('vf_web_key', null, ['number', 'string'], [0, name]);
      padDown = now;
      const values = [axes[0], -axes[1]];
      for (const axis of [0, 1]) {
        if (values[axis] === stick[axis]) continue;
        stick[axis] = values[axis];
        Module._vf_web_stick(axis, values[axis]);
      }
    };
    requestAnimationFrame(pollPads);

    // A lost focus (another window, the address bar) pauses the round as on the desktop.
    window.addEventListener('blur', () => {
      if (!ready()) return;
      cancelFingers();
      held.clear();
      send(() => Module._vf_web_focus_lost());
    });

    // A hidden tab pauses the round and stops the frame loop; leaving writes what is owed.
    document.addEventListener('visibilitychange', () => {
      if (!ready()) return;
      if (document.hidden) { cancelFingers(); held.clear(); }
      const visible = document.hidden ? 0 : 1;
      send(() => Module._vf_web_visible(visible));
      if (Module.vfAudioHidden) Module.vfAudioHidden(document.hidden);
    });
    window.addEventListener('pagehide', () => { if (ready()) send(() => Module._vf_web_leave()); });
    const resize = () => {
      if (!ready()) return;
      const [w, h] = canvasSize();
      send(() => Module._vf_web_resize(w, h));
      orientationChanged(Module, send);
    };
    watchFront(Module);
    window.addEventListener('resize', resize);
    document.addEventListener('fullscreenchange', resize);
  }

  // ---- frame times (F9, or ?frames from the start) ----
  // The game's own figures for the frames since the key was pressed: the last frame's update,
  // draw list, draw and wait (the browser's time between two frames), then the median, p99 and
  // worst of each and the frames missed. Refreshed twice a second, outside the animation frames.
  let frameTimes = null;
  function toggleFrameTimes(Module) {
    if (frameTimes) {
      clearInterval(frameTimes.timer);
      console.log('frame times:\n' + Module.UTF8ToString(Module._vf_web_frame_report()));
      frameTimes.box.remove();
      frameTimes = null;
      Module._vf_web_frame_times(0);
      return;
    }
    const box = document.createElement('pre');
    box.id = 'frames';
    box.style.cssText = 'position:fixed;right:4px;bottom:4px;margin:0;padding:6px 8px;font:11px/1.3 monospace;' +
      'color:#cfe;background:rgba(0,0,0,0.7);pointer-events:none;white-space:pre';
    document.body.appendChild(box);
    Module._vf_web_frame_times(1);
    const show = () => { if (!Module.vfAsleep()) box.textContent = Module.UTF8ToString(Module._vf_web_frame_report()); };
    frameTimes = { box, timer: setInterval(show, 500) };
    show();
  }

  // ---- full screen ----
  function toggleFullscreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else if (document.documentElement.requestFullscreen) document.documentElement.requestFullscreen().catch(() => {});
  }
  // The button covers nothing of the game: in the top-right corner when that lies in a bar (the
  // window wider than 3:4 has bars beside the game, one taller than 9:21 above and below it),
  // else in the home screen's empty top-left corner and only while the home screen is in front
  // (rounds and the other screens use every corner).
  let front = null;
  const placeButton = () => {
    const w = window.innerWidth, h = window.innerHeight;
    const inBar = (w - Math.round(h * 0.75)) / 2 >= 44 || (h - Math.round((w * 21) / 9)) / 2 >= 44;
    fullscreenButton.classList.toggle('inbar', inBar);
    const show = !!document.fullscreenEnabled && !document.fullscreenElement && (inBar || front === 'HomeScene');
    fullscreenButton.classList.toggle('hidden', !show);
    stats.fullscreenButton = show ? (inBar ? 'bar' : 'home corner') : null;
  };
  window.addEventListener('resize', placeButton);
  document.addEventListener('fullscreenchange', placeButton);
  fullscreenButton.addEventListener('click', toggleFullscreen);
  // What is in front, looked at twice a second: where the button may sit.
  // (The probe says nothing while the game sleeps for a write: what was seen last then holds.)
  const watchFront = (Module) => {
    setInterval(() => {
      const p = Module.calledRun && !stats.fatal && window.vantaflux.probe ? window.vantaflux.probe() : null;
      if (!p) return;
      front = p.front;
      placeButton();
    }, 500);
  };

  // ---- a touch screen turned: the game is told, and a round asks for the phone upright ----
  // (A round begun sideways goes on sideways: only the turn pauses it.)
  const touchScreen = (navigator.maxTouchPoints || 0) > 0 ||
    !!(window.matchMedia && window.matchMedia('(pointer: coarse)').matches);
  let sideways = window.innerWidth > window.innerHeight;
  function orientationChanged(Module, send) {
    const now = window.innerWidth > window.innerHeight;
    if (now === sideways) return;
    sideways = now;
    if (touchScreen) send(() => Module._vf_web_turned(now ? 1 : 0));
  }

  // ---- saved values: asked to survive the browser's clean-ups of a full disk ----
  if (navigator.storage && navigator.storage.persist) {
    navigator.storage.persist().then((granted) => { stats.persistent = granted; }, () => {});
  }

  // ---- offline and updates: the service worker keeps the build's files ----
  // A newer build taking over while this one runs is told to the player, who reloads when it
  // suits (the reload saves what is owed, as leaving the page does).
  const updateBar = document.getElementById('update');
  function showUpdate() {
    stats.updateReady = true;
    updateBar.querySelector('span').textContent = text.update;
    updateBar.querySelector('button').textContent = text.reload;
    updateBar.classList.remove('hidden');
    // It sits over the game: it goes by itself after a while, or at a tap beside its button.
    clearTimeout(showUpdate.timer);
    showUpdate.timer = setTimeout(() => updateBar.classList.add('hidden'), 15000);
  }
  updateBar.querySelector('button').addEventListener('click', () => location.reload());
  updateBar.addEventListener('click', (e) => { if (e.target === updateBar || e.target.tagName === 'SPAN') updateBar.classList.add('hidden'); });
  // A returning player's page comes from the offline copy at once, so a build put on the server
  // since is found while this one runs (the browser looks for a new worker at the visit): it is
  // watched for from the start, and the worker in charge is asked which build it holds.
  const offline = 'serviceWorker' in navigator && window.isSecureContext;
  if (offline) {
    const sw = navigator.serviceWorker;
    // The first worker to take the page is this build's offline copy; a later one is a new build.
    let controlled = !!sw.controller;
    sw.addEventListener('message', (e) => { if (e.data && e.data.build && e.data.build !== BUILD.id) showUpdate(); });
    sw.addEventListener('controllerchange', () => {
      const replaced = controlled;
      controlled = true;
      if (replaced && sw.controller) sw.controller.postMessage('build');
    });
    if (sw.controller) sw.controller.postMessage('build');
  }
  // Started once the game and its music are in: on a first visit the worker then fetches only
  // what the page did not (the other language, the page's scripts), and never competes with
  // the first screens for a slow link. A returning player's browser checks for a new worker at
  // every visit anyway.
  let offlineCopyStarted = false;
  function startOfflineCopy() {
    if (offlineCopyStarted || !offline) return;
    offlineCopyStarted = true;
    const sw = navigator.serviceWorker;
    sw.register('sw.js').then((registration) => {
      const check = () => registration.update().catch(() => {});
      window.vantaflux.checkForUpdate = check;
      setInterval(check, 30 * 60 * 1000);
      document.addEventListener('visibilitychange', () => { if (!document.hidden) check(); });
    }, (e) => console.warn('offline cache unavailable: ' + e));
  }

  // ---- one tab at a time: a second tab would overwrite the first one's saves ----
  // navigator.locks where the browser has it (secure contexts: https, localhost). Elsewhere (plain
  // http under a host name, a LAN party) the running tab answers a newcomer's question on a
  // BroadcastChannel at once, hidden or not, and holds a lease in localStorage that it renews;
  // two tabs starting together both write the lease, and after a moment only the one whose lease
  // stands goes on. A tab the browser froze renews nothing, and its lease may pass to a newcomer:
  // thawed, it finds another tab's lease (or none), stops and says so, and the storage writes
  // nothing for it from then on (it asks `mayWrite` before every write).
  const tabs = { mayWrite: () => true };
  function oneTabAtATime(start, refuse, lost) {
    if (navigator.locks && navigator.locks.request) {
      navigator.locks.request('vantaflux-saved-values', { ifAvailable: true }, (lock) => {
        if (!lock) { refuse(); return undefined; }
        start();
        return new Promise(() => {}); // held for the life of the page
      });
      return;
    }
    const me = Math.random().toString(36).slice(2) + Date.now().toString(36);
    const key = 'vantaflux-running-tab';
    const kLeaseMs = 5000, kAnswerMs = 400;
    const channel = typeof BroadcastChannel === 'function' ? new BroadcastChannel('vantaflux-tabs') : null;
    let running = false, answered = false, gone = false;
    const lease = () => {
      try { return JSON.parse(localStorage.getItem(key) || 'null'); } catch (e) { return null; }
    };
    const claim = () => {
      try { localStorage.setItem(key, JSON.stringify({ tab: me, until: Date.now() + kLeaseMs })); } catch (e) { /* no storage */ }
    };
    // Still the running tab: the lease it reads is its own (without localStorage there is no
    // lease to lose).
    let leased = false;
    const ours = () => {
      if (gone) return false;
      if (!leased) return true;
      const l = lease();
      if (l && l.tab === me) return true;
      gone = true;
      running = false;
      lost();
      return false;
    };
    if (channel) {
      channel.onmessage = (e) => {
        if (e.data === 'anyone running?' && running && ours()) channel.postMessage('running');
        if (e.data === 'running') answered = true;
      };
      channel.postMessage('anyone running?');
    }
    const held = lease();
    if (held && held.tab !== me && held.until > Date.now()) { refuse(); return; }
    claim();
    setTimeout(() => {
      const now = lease();
      if (answered || (now && now.tab !== me && now.until > Date.now())) { refuse(); return; }
      running = true;
      leased = !!now;
      tabs.mayWrite = ours;
      const renew = () => { if (ours()) claim(); };
      setInterval(renew, 1000);
      // Thawed or shown again: looked at at once, before the game writes anything.
      document.addEventListener('resume', renew);
      document.addEventListener('visibilitychange', () => { if (!document.hidden) renew(); });
      window.addEventListener('pagehide', () => {
        const l = lease();
        try { if (l && l.tab === me) localStorage.removeItem(key); } catch (e) { /* no storage */ }
      });
      start();
    }, kAnswerMs);
  }
  oneTabAtATime(startGame, () => {
    stats.blocked = true;
    showMessage(text.twice);
  }, () => {
    stats.lostLease = true;
    console.warn('[warn] another tab took over the saved values: this tab stops');
    const M = window.Module;
    if (M && M.calledRun && !M.vfAsleep()) M._vf_web_focus_lost();
    if (M && M.vfAudioHidden) M.vfAudioHidden(true);
    showMessage(text.taken, [[text.reload, () => location.reload()]]);
  });
})();
