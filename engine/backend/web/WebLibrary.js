// The browser's half of the web backend, linked into vantaflux.js: a WebGL renderer for the
// engine's draw lists, sound through Web Audio, and the page's hooks (the saved values are WebStorage.js's).
// The C++ side calls the vf_* functions; the page (web/page.js) calls Module.vf* hooks.

var VantafluxWebLibrary = {
  $VF: {
    // ---------------------------------------------------------------- renderer
    gl: null,
    // Counts the contexts: a lost one is replaced by the next, whose textures are made again.
    generation: 1,
    lost: false,
    textures: {},
    white: null,
    loc: null,
    clips: [],
    framesDrawn: 0,
    reads: [],
    drawMs: 0,
    // Files announced and still on their way (full paths), and the one the game sleeps for.
    coming: {},
    waiting: null,

    initGl: function () {
      var canvas = Module['canvas'];
      var gl = canvas.getContext('webgl', {
        alpha: false, antialias: false, depth: false, stencil: true,
        premultipliedAlpha: true, preserveDrawingBuffer: false, powerPreference: 'high-performance'
      });
      if (!gl) {
        Module['vfFatal'] && Module['vfFatal']('noWebgl');
        return null;
      }
      if (!VF.watchingContext) {
        VF.watchingContext = true;
        // A phone's GPU reset or a background tab on a low-memory phone takes the context away;
        // the browser gives it back when asked to (preventDefault), empty.
        canvas.addEventListener('webglcontextlost', function (e) {
          e.preventDefault();
          VF.lost = true;
          console.warn('[warn] the WebGL context was lost; waiting for it to come back');
        }, false);
        canvas.addEventListener('webglcontextrestored', function () {
          VF.lost = false;
          VF.gl = null;
          VF.textures = {};
          VF.generation++;
          console.log('[info] the WebGL context is back; textures are made again');
        }, false);
      }
      var vs = 'attribute vec2 aPos; attribute vec2 aUv; attribute vec4 aCol;' +
        'uniform vec4 uM; uniform vec2 uT; varying vec2 vUv; varying vec4 vCol;' +
        'void main() { vUv = aUv; vCol = aCol;' +
        ' gl_Position = vec4(uM.x * aPos.x + uM.z * aPos.y + uT.x, uM.y * aPos.x + uM.w * aPos.y + uT.y, 0.0, 1.0); }';
      // Textures are stored with premultiplied alpha; the tint is straight alpha.
      var fs = 'precision mediump float; uniform sampler2D uTex; uniform float uStencil;' +
        'varying vec2 vUv; varying vec4 vCol;' +
        'void main() { vec4 c = texture2D(uTex, vUv) * vec4(vCol.rgb * vCol.a, vCol.a);' +
        ' if (uStencil > 0.5 && c.a < 0.5) discard; gl_FragColor = c; }';
      function shader(type, text) {
        var s = gl.createShader(type);
        gl.shaderSource(s, text);
        gl.compileShader(s);
        if (!gl.getShaderParameter(s, gl.COMPILE_STATUS)) throw new Error(gl.getShaderInfoLog(s));
        return s;
      }
      var prog = gl.createProgram();
      gl.attachShader(prog, shader(gl.VERTEX_SHADER, vs));
      gl.attachShader(prog, shader(gl.FRAGMENT_SHADER, fs));
      gl.bindAttribLocation(prog, 0, 'aPos');
      gl.bindAttribLocation(prog, 1, 'aUv');
      gl.bindAttribLocation(prog, 2, 'aCol');
      gl.linkProgram(prog);
      if (!gl.getProgramParameter(prog, gl.LINK_STATUS)) throw new Error(gl.getProgramInfoLog(prog));
      gl.useProgram(prog);
      VF.loc = {
        m: gl.getUniformLocation(prog, 'uM'), t: gl.getUniformLocation(prog, 'uT'),
        stencil: gl.getUniformLocation(prog, 'uStencil'), tex: gl.getUniformLocation(prog, 'uTex')
      };
      gl.uniform1i(VF.loc.tex, 0);
      var buffer = gl.createBuffer();
      gl.bindBuffer(gl.ARRAY_BUFFER, buffer);
      gl.enableVertexAttribArray(0);
      gl.enableVertexAttribArray(1);
      gl.enableVertexAttribArray(2);
      gl.vertexAttribPointer(0, 2, gl.FLOAT, false, 20, 0);
      gl.vertexAttribPointer(1, 2, gl.FLOAT, false, 20, 8);
      gl.vertexAttribPointer(2, 4, gl.UNSIGNED_BYTE, true, 20, 16);
      gl.enable(gl.BLEND);
      gl.blendFunc(gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
      gl.pixelStorei(gl.UNPACK_PREMULTIPLY_ALPHA_WEBGL, true);
      VF.white = VF.makeTexture(gl, 1, 1, new Uint8Array([255, 255, 255, 255]));
      VF.gl = gl;
      return gl;
    },

    makeTexture: function (gl, w, h, pixels) {
      var t = gl.createTexture();
      gl.bindTexture(gl.TEXTURE_2D, t);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.LINEAR);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE);
      gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
      gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, w, h, 0, gl.RGBA, gl.UNSIGNED_BYTE, pixels);
      return t;
    },

    // Draws one frame's list: vertices and commands straight from the heap (WebRenderer.h).
    drawFrame: function (gl, vptr, vcount, cptr, ccount, mptr, aptr, width, height) {
      var canvas = Module['canvas'];
      if (canvas.width !== width) canvas.width = width;
      if (canvas.height !== height) canvas.height = height;
      gl.viewport(0, 0, width, height);
      gl.disable(gl.STENCIL_TEST);
      gl.disable(gl.SCISSOR_TEST);
      gl.colorMask(true, true, true, true);
      gl.clearColor(0, 0, 0, 1);
      gl.clearStencil(0);
      gl.clear(gl.COLOR_BUFFER_BIT | gl.STENCIL_BUFFER_BIT);
      if (vcount === 0) return;
      // The game area (x, y down, width, height): the bars stay black.
      var a = aptr >> 2;
      gl.enable(gl.SCISSOR_TEST);
      gl.scissor(HEAP32[a], height - HEAP32[a + 1] - HEAP32[a + 3], HEAP32[a + 2], HEAP32[a + 3]);
      gl.bufferData(gl.ARRAY_BUFFER, HEAPU8.subarray(vptr, vptr + vcount * 20), gl.STREAM_DRAW);
      var m = mptr >> 2;
      gl.uniform4f(VF.loc.m, HEAPF32[m], HEAPF32[m + 1], HEAPF32[m + 2], HEAPF32[m + 3]);
      gl.uniform2f(VF.loc.t, HEAPF32[m + 4], HEAPF32[m + 5]);
      gl.uniform1f(VF.loc.stencil, 0);

      // Clipping: each level adds one to the stencil where its shape lies inside the enclosing
      // level; its content draws where the stencil equals the level (inverted: the level below).
      var clips = VF.clips;
      clips.length = 0;
      var boundTexture = null;
      function drawRange(texId, first, count) {
        var t = (texId && VF.textures[texId]) || VF.white;
        if (t !== boundTexture) { gl.bindTexture(gl.TEXTURE_2D, t); boundTexture = t; }
        gl.drawArrays(gl.TRIANGLES, first, count);
      }
      function contentTest() {
        if (clips.length === 0) { gl.disable(gl.STENCIL_TEST); return; }
        var top = clips[clips.length - 1];
        gl.enable(gl.STENCIL_TEST);
        gl.stencilFunc(gl.EQUAL, top.inverted ? clips.length - 1 : clips.length, 0xff);
        gl.stencilOp(gl.KEEP, gl.KEEP, gl.KEEP);
      }
      function shapeMode(level, op) {
        gl.enable(gl.STENCIL_TEST);
        gl.colorMask(false, false, false, false);
        gl.uniform1f(VF.loc.stencil, 1);
        gl.stencilFunc(gl.EQUAL, level, 0xff);
        gl.stencilOp(gl.KEEP, gl.KEEP, op);
      }
      function colorMode() {
        gl.colorMask(true, true, true, true);
        gl.uniform1f(VF.loc.stencil, 0);
      }
      var base = cptr >> 2;
      for (var i = 0; i < ccount; i++) {
        var k = base + i * 5;
        var kind = HEAP32[k], inverted = HEAP32[k + 1], tex = HEAP32[k + 2];
        var first = HEAP32[k + 3], count = HEAP32[k + 4];
        if (kind === 0) {
          var top = clips[clips.length - 1];
          if (top && top.collecting) top.shape.push([tex, first, count]);
          if (count > 0) drawRange(tex, first, count);
        } else if (kind === 1) {
          clips.push({ inverted: !!inverted, collecting: true, shape: [] });
          shapeMode(clips.length - 1, gl.INCR);
        } else if (kind === 2) {
          if (clips.length) clips[clips.length - 1].collecting = false;
          colorMode();
          contentTest();
        } else if (kind === 3 && clips.length) {
          var level = clips[clips.length - 1];
          shapeMode(clips.length, gl.DECR);
          level.shape.forEach(function (s) { if (s[2] > 0) drawRange(s[0], s[1], s[2]); });
          clips.pop();
          colorMode();
          contentTest();
        }
      }
      colorMode();
      gl.disable(gl.STENCIL_TEST);
    },

    // ---------------------------------------------------------------- sound
    audio: {
      ctx: null, musicGain: null, fxGain: null,
      buffers: {}, decoding: {}, failed: {},
      pending: {}, // files announced that are still downloading
      preloads: [],
      musicPath: null, musicLoop: true, musicSource: null, musicWanted: false,
      effects: {}, nextId: 1, effectsStarted: 0
    },

    // Browsers start sound only after a gesture: the page calls this at the first one.
    unlockAudio: function () {
      var a = VF.audio;
      if (a.ctx) { if (a.ctx.state === 'suspended') a.ctx.resume(); return; }
      var Ctx = window.AudioContext || window.webkitAudioContext;
      if (!Ctx) return;
      a.ctx = new Ctx();
      a.musicGain = a.ctx.createGain();
      a.musicGain.connect(a.ctx.destination);
      a.fxGain = a.ctx.createGain();
      a.fxGain.connect(a.ctx.destination);
      a.musicGain.gain.value = a.musicVolume === undefined ? 1 : a.musicVolume;
      a.fxGain.gain.value = a.fxVolume === undefined ? 1 : a.fxVolume;
      a.preloads.forEach(function (p) { VF.decode(p); });
      a.preloads = [];
      if (a.musicWanted) VF.startMusic();
    },

    decode: function (path) {
      var a = VF.audio;
      if (a.buffers[path]) return Promise.resolve(a.buffers[path]);
      if (a.decoding[path]) return a.decoding[path];
      if (a.pending[path]) return Promise.resolve(null);
      var bytes;
      try { bytes = FS.readFile(path); } catch (e) { bytes = null; }
      if (!bytes) return Promise.resolve(null);
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      a.decoding[path] = new Promise(function (resolve) {
        a.ctx.decodeAudioData(copy, function (buffer) {
          a.buffers[path] = buffer;
          delete a.decoding[path];
          resolve(buffer);
        }, function () {
          delete a.decoding[path];
          if (!a.failed[path]) console.warn('[warn] cannot decode sound ' + path);
          a.failed[path] = true;
          resolve(null);
        });
      });
      return a.decoding[path];
    },

    startMusic: function () {
      var a = VF.audio, path = a.musicPath;
      if (!a.ctx || !path) return;
      VF.decode(path).then(function (buffer) {
        if (!buffer || !a.musicWanted || a.musicPath !== path || a.musicSource) return;
        var s = a.ctx.createBufferSource();
        s.buffer = buffer;
        s.loop = a.musicLoop;
        s.connect(a.musicGain);
        s.onended = function () {
          if (a.musicSource !== s) return;
          a.musicSource = null;
          if (!s.loop) a.musicWanted = false;
        };
        a.musicSource = s;
        s.start();
      });
    },

    stopMusicSource: function () {
      var a = VF.audio;
      if (a.musicSource) {
        var s = a.musicSource;
        a.musicSource = null;
        try { s.stop(); } catch (e) {}
      }
    }
  },

  vf_gl_texture__deps: ['$VF'],
  vf_gl_texture: function (id, w, h, ptr) {
    if (VF.lost) return 0;
    var gl = VF.gl || VF.initGl();
    if (!gl) return 0;
    VF.textures[id] = VF.makeTexture(gl, w, h, HEAPU8.subarray(ptr, ptr + w * h * 4));
    return 1;
  },

  vf_gl_generation__deps: ['$VF'],
  vf_gl_generation: function () { return VF.generation; },

  vf_gl_release__deps: ['$VF'],
  vf_gl_release: function (id) {
    if (VF.gl && VF.textures[id]) VF.gl.deleteTexture(VF.textures[id]);
    delete VF.textures[id];
  },

  vf_gl_frame__deps: ['$VF'],
  vf_gl_frame: function (vptr, vcount, cptr, ccount, mptr, aptr, width, height) {
    if (VF.lost) return;
    var gl = VF.gl || VF.initGl();
    if (!gl) return;
    VF.framesDrawn++;
    var began = performance.now();
    try { VF.drawFrame(gl, vptr, vcount, cptr, ccount, mptr, aptr, width, height); }
    finally { VF.drawMs += performance.now() - began; }
    // Pixels asked for by the page are read while the frame is still in the drawing buffer.
    var reads = VF.reads;
    VF.reads = [];
    reads.forEach(function (r) {
      var out = new Uint8Array(r.w * r.h * 4);
      gl.readPixels(r.x, height - r.y - r.h, r.w, r.h, gl.RGBA, gl.UNSIGNED_BYTE, out);
      r.resolve({ width: width, height: height, rgba: Array.from(out) });
    });
  },

  vf_audio_preload__deps: ['$VF'],
  vf_audio_preload: function (ptr) {
    var path = UTF8ToString(ptr);
    if (VF.audio.ctx) VF.decode(path); else VF.audio.preloads.push(path);
  },

  vf_audio_play_music__deps: ['$VF'],
  vf_audio_play_music: function (ptr, loop) {
    var a = VF.audio;
    VF.stopMusicSource();
    a.musicPath = UTF8ToString(ptr);
    a.musicLoop = !!loop;
    a.musicWanted = true;
    VF.startMusic();
  },

  vf_audio_stop_music__deps: ['$VF'],
  vf_audio_stop_music: function () {
    VF.audio.musicWanted = false;
    VF.stopMusicSource();
  },

  vf_audio_music_playing__deps: ['$VF'],
  vf_audio_music_playing: function () { return VF.audio.musicWanted ? 1 : 0; },

  vf_audio_music_volume__deps: ['$VF'],
  vf_audio_music_volume: function (v) {
    VF.audio.musicVolume = v;
    if (VF.audio.musicGain) VF.audio.musicGain.gain.value = v;
  },

  vf_audio_play_effect__deps: ['$VF'],
  vf_audio_play_effect: function (ptr, loop, pitch, pan, gain) {
    var a = VF.audio;
    if (!a.ctx) return 0; // no gesture yet: the browser would not play it
    var path = UTF8ToString(ptr), id = a.nextId++, asked = a.ctx.currentTime;
    VF.decode(path).then(function (buffer) {
      // A sound that took long to decode would come too late to mean anything.
      if (!buffer || a.ctx.currentTime - asked > 0.25) return;
      var s = a.ctx.createBufferSource();
      s.buffer = buffer;
      s.loop = !!loop;
      s.playbackRate.value = pitch > 0 ? pitch : 1;
      var g = a.ctx.createGain();
      g.gain.value = gain;
      var node = s;
      if (a.ctx.createStereoPanner && pan) {
        var p = a.ctx.createStereoPanner();
        p.pan.value = Math.max(-1, Math.min(1, pan));
        s.connect(p);
        node = p;
      }
      node.connect(g);
      g.connect(a.fxGain);
      a.effects[id] = s;
      a.effectsStarted++;
      s.onended = function () { delete a.effects[id]; };
      s.start();
    });
    return id;
  },

  vf_audio_stop_effects__deps: ['$VF'],
  vf_audio_stop_effects: function () {
    var a = VF.audio;
    Object.keys(a.effects).forEach(function (id) {
      try { a.effects[id].stop(); } catch (e) {}
    });
    a.effects = {};
  },

  vf_audio_effects_volume__deps: ['$VF'],
  vf_audio_effects_volume: function (v) {
    VF.audio.fxVolume = v;
    if (VF.audio.fxGain) VF.audio.fxGain.gain.value = v;
  },

  vf_page_first_frame: function () {
    if (Module['vfFirstFrame']) Module['vfFirstFrame']();
  },

  // A file the page has announced and is still fetching (a later screen's pictures): the game
  // sleeps until it is in. The page is told what is awaited (to hurry its pack and show that
  // the game is loading) and when the wait is over.
  vf_asset_wait__deps: ['$VF', '$Asyncify'],
  vf_asset_wait: function (ptr) {
    var path = UTF8ToString(ptr);
    // Coming back from the sleep the file is in, but the call must still go through
    // handleSleep to finish the rewind.
    if (!VF.coming[path] && Asyncify.state === Asyncify.State.Normal) return;
    return Asyncify.handleSleep(function (wakeUp) {
      VF.waiting = { path: path, wakeUp: wakeUp };
      if (Module['vfWaitingFor']) Module['vfWaitingFor'](path);
    });
  },



  // The game hides the mouse cursor while a round is played.
  vf_page_cursor: function (hidden) {
    Module['canvas'].style.cursor = hidden ? 'none' : '';
  },

  vf_page_vibrate: function (ms) {
    if (navigator.vibrate) navigator.vibrate(ms);
  },

  // The page's view of the backend: sound unlock, frames, pixels and whether the game sleeps.
  $VFHooks__deps: ['$VF', '$Asyncify'],
  $VFHooks__postset: 'VFHooks();',
  $VFHooks: function () {
    Module['vfUnlockAudio'] = VF.unlockAudio;
    Module['vfAudioRunning'] = function () { return !!VF.audio.ctx && VF.audio.ctx.state === 'running'; };
    // A hidden tab is silent; the sound goes on when it shows again.
    Module['vfAudioHidden'] = function (hidden) {
      var ctx = VF.audio.ctx;
      if (!ctx) return;
      if (hidden) ctx.suspend(); else ctx.resume();
    };
    // A rectangle of the next frame (canvas pixels, y down; rows bottom-up as WebGL reads them).
    Module['vfReadPixels'] = function (x, y, w, h) {
      return new Promise(function (resolve) { VF.reads.push({ x: x, y: y, w: w, h: h, resolve: resolve }); });
    };
    Module['vfAudioState'] = function () {
      var a = VF.audio;
      return { context: a.ctx ? a.ctx.state : 'none', music: a.musicPath, musicPlaying: !!a.musicSource,
               effectsStarted: a.effectsStarted };
    };
    Module['vfFrameStats'] = function () {
      return { drawn: VF.framesDrawn, drawMs: VF.drawMs, contexts: VF.generation, lost: VF.lost };
    };
    // Files the page has announced and fetches later: the music is played once it is in, and
    // the game waits for any other such file it opens (vfFilesComing).
    Module['vfAssetsPending'] = function (paths) { paths.forEach(function (p) { VF.audio.pending[p] = true; }); };
    Module['vfFilesComing'] = function (paths) { paths.forEach(function (p) { VF.coming[p] = true; }); };
    Module['vfAssetsArrived'] = function (paths) {
      var a = VF.audio;
      paths.forEach(function (p) { delete a.pending[p]; delete VF.coming[p]; });
      if (a.musicWanted && !a.musicSource && paths.indexOf(a.musicPath) >= 0) VF.startMusic();
      var w = VF.waiting;
      if (w && !VF.coming[w.path]) {
        VF.waiting = null;
        if (Module['vfWaitingFor']) Module['vfWaitingFor'](null);
        // In a turn of its own: the page's own work for this arrival ends first.
        setTimeout(function () { w.wakeUp(); }, 0);
      }
    };
    // While the game sleeps for the storage, the page holds its calls into it.
    Module['vfAsleep'] = function () { return !!Asyncify.currData; };
  },
  vf_page_first_frame__deps: ['$VFHooks']
};

mergeInto(LibraryManager.library, VantafluxWebLibrary);
