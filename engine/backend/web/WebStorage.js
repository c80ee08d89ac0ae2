// The saved-values folder kept in IndexedDB, linked into vantaflux.js next to WebLibrary.js.
// One record per file (key: the file's path, value: its bytes). Every request and transaction
// ends in exactly one answer to its caller, whatever the browser does (an error followed by an
// abort, a call that throws, a connection closed under us, no answer at all).

var VantafluxWebStorage = {
  $VFStore: {
    db: null,
    opening: null,
    known: {},   // paths this tab has seen stored, so a file removed from the folder goes too
    held: {},    // records that could not be read: never written over
    writing: false,
    owed: {},
    confirmed: 0,
    failures: 0,
    setAside: 0,
    reopened: 0,
    opened: 0,
    // A storage that never answers must not hold the game asleep for good.
    kAnswerMs: 15000,

    // A file of the folder itself: a folder inside it (the replays' in the saved values') is
    // a folder of its own, written by its own flushes, never removed by the outer one's.
    inFolder: function (path, dir) {
      return path.indexOf(dir + '/') === 0 && path.indexOf('/', dir.length + 1) < 0;
    },

    // Calls `fn` at most once, and never in the caller's own turn (the game's flush sleeps
    // only after the call that starts it has returned).
    once: function (fn) {
      var called = false;
      return function () {
        if (called) return;
        called = true;
        var args = arguments;
        Promise.resolve().then(function () { fn.apply(null, args); });
      };
    },

    // The database, opened again after the browser closed it (site data cleared, a newer
    // version elsewhere) or after an open that failed. Resolves null when there is none.
    openDb: function () {
      var st = VFStore;
      if (st.db) return Promise.resolve(st.db);
      if (st.opening) return st.opening;
      st.opening = new Promise(function (resolve) {
        var finish = st.once(function (db) { st.opening = null; resolve(db); });
        var timer = setTimeout(function () { finish(null); }, st.kAnswerMs);
        try {
          if (!window.indexedDB) { finish(null); return; }
          var req = indexedDB.open('vantaflux', 1);
          req.onupgradeneeded = function () {
            try { req.result.createObjectStore('files'); } catch (e) { /* the open fails: onerror */ }
          };
          req.onsuccess = function () {
            var db = req.result;
            db.onclose = function () { if (st.db === db) st.db = null; };
            db.onversionchange = function () { db.close(); if (st.db === db) st.db = null; };
            if (st.opened++ > 0) st.reopened++;
            st.db = db;
            clearTimeout(timer);
            finish(db);
          };
          req.onerror = function (e) {
            if (e && e.preventDefault) e.preventDefault();
            console.warn('[warn] cannot open the browser storage: ' + (req.error || 'no reason given'));
            clearTimeout(timer);
            finish(null);
          };
        } catch (e) {
          console.warn('[warn] cannot open the browser storage: ' + e);
          clearTimeout(timer);
          finish(null);
        }
      });
      return st.opening;
    },

    // The folder's records: { files: {path: bytes}, bad: [{key, value}], unread: [paths] },
    // or null when the folder could not be listed at all. Each value is read by its own
    // request, so one that cannot be read costs only itself.
    readRecords: function (db, dir) {
      return new Promise(function (resolve) {
        var out = { files: {}, bad: [], unread: [] };
        var finish = VFStore.once(resolve);
        try {
          var tx = db.transaction('files', 'readonly');
          var store = tx.objectStore('files');
          var keys = store.getAllKeys(IDBKeyRange.bound(dir + '/', dir + '/\uffff'));
          keys.onsuccess = function () {
            keys.result.forEach(function (key) {
              // A record in a subfolder is nothing the game wrote: left as it is.
              if (key.slice(dir.length + 1).indexOf('/') >= 0) return;
              var get = store.get(key);
              get.onsuccess = function () {
                var v = get.result;
                if (v instanceof ArrayBuffer) out.files[key] = new Uint8Array(v);
                else if (ArrayBuffer.isView(v)) out.files[key] = new Uint8Array(v.buffer, v.byteOffset, v.byteLength).slice();
                else out.bad.push({ key: key, value: v });
              };
              get.onerror = function (e) {
                // Handled here: the transaction goes on with the other records.
                e.preventDefault();
                e.stopPropagation();
                out.unread.push(key);
              };
            });
          };
          tx.oncomplete = function () { finish(out); };
          tx.onabort = function () { finish(null); };
        } catch (e) {
          finish(null);
        }
      });
    },

    // Records that are no file (a number, a text) move out of the folder, kept under
    // "<dir>.aside/<name>.<time>" for whoever wants to look; what could not be moved is held.
    putAside: function (db, dir, bad) {
      if (!bad.length) return Promise.resolve();
      return new Promise(function (resolve) {
        var finish = VFStore.once(function (ok) {
          bad.forEach(function (b) {
            if (ok) {
              VFStore.setAside++;
              console.warn('[warn] saved record ' + b.key + ' is not a file (' + typeof b.value + '); set aside as ' + b.aside);
            } else {
              VFStore.held[b.key] = true;
              console.warn('[warn] saved record ' + b.key + ' is not a file and could not be set aside; it is left as it is');
            }
          });
          resolve();
        });
        try {
          var tx = db.transaction('files', 'readwrite');
          var store = tx.objectStore('files');
          var stamp = Date.now();
          bad.forEach(function (b) {
            b.aside = dir + '.aside/' + b.key.slice(dir.length + 1) + '.' + stamp;
            store.put(b.value, b.aside);
            store.delete(b.key);
          });
          tx.oncomplete = function () { finish(true); };
          tx.onabort = function () { finish(false); };
        } catch (e) {
          finish(false);
        }
      });
    },

    // Copies the folder's files from IndexedDB into the in-memory file system before the game
    // starts. Resolves { available, problem }: problem is set when no storage could be used.
    loadFolder: function (dir) {
      var st = VFStore;
      try { FS.mkdir(dir); } catch (e) { /* already there */ }
      return st.openDb().then(function (db) {
        if (!db) return { available: false, problem: 'no-storage' };
        return st.readRecords(db, dir).then(function (r) {
          if (!r) {
            // Nothing is known of what is stored: nothing may be written over it.
            st.held[dir + '/'] = true;
            console.warn('[warn] cannot read the saved values in the browser storage; nothing is saved over them');
            return { available: true, problem: 'unreadable' };
          }
          Object.keys(r.files).forEach(function (path) {
            FS.writeFile(path, r.files[path]);
            st.known[path] = true;
          });
          r.unread.forEach(function (path) {
            st.held[path] = true;
            console.warn('[warn] saved record ' + path + ' cannot be read; it is left as it is and nothing is saved over it');
          });
          return st.putAside(db, dir, r.bad).then(function () { return { available: true, problem: null }; });
        });
      }).catch(function (e) {
        console.warn('[warn] the browser storage failed: ' + e);
        return { available: false, problem: 'no-storage' };
      });
    },

    // The folder as it is now in one transaction. A write asked for while one is on its way
    // follows it, so the last confirmed write is always the newest folder. `confirmed` gets
    // true or false exactly once.
    writeFolder: function (dir, confirmed) {
      var st = VFStore;
      if (st.writing) {
        st.owed[dir] = st.owed[dir] || [];
        if (confirmed) st.owed[dir].push(confirmed);
        return;
      }
      st.writing = true;
      var files = null, problem = null;
      try {
        files = {};
        FS.readdir(dir).forEach(function (name) {
          if (name === '.' || name === '..') return;
          var path = dir + '/' + name;
          if (FS.isFile(FS.stat(path).mode)) files[path] = FS.readFile(path).slice().buffer;
        });
      } catch (e) {
        problem = 'cannot list ' + dir + ': ' + e;
      }
      // A tab that lost its hold on the saved values to another (the page says when) writes nothing.
      if (!problem && Module['vfMayWrite'] && !Module['vfMayWrite']()) problem = 'another tab runs the game now';
      if (!problem && st.held[dir + '/']) problem = 'what is stored could not be read';
      if (!problem) {
        Object.keys(files).forEach(function (p) { if (st.held[p]) problem = p + ' could not be read'; });
      }
      var tx = null, timer = null;
      var done = st.once(function (ok, why) {
        clearTimeout(timer);
        st.writing = false;
        if (ok) {
          st.confirmed++;
          Object.keys(st.known).forEach(function (p) { if (st.inFolder(p, dir)) delete st.known[p]; });
          Object.keys(files).forEach(function (p) { st.known[p] = true; });
        } else {
          st.failures++;
          console.warn('[warn] saving to the browser storage failed: ' + why);
        }
        var owed = st.owed;
        st.owed = {};
        if (confirmed) confirmed(ok);
        Object.keys(owed).forEach(function (d) {
          st.writeFolder(d, function (result) { owed[d].forEach(function (f) { f(result); }); });
        });
      });
      if (problem) { done(false, problem); return; }
      timer = setTimeout(function () {
        done(false, 'no answer from the browser storage');
        try { if (tx) tx.abort(); } catch (e) { /* already over */ }
      }, st.kAnswerMs);
      var attempt = function (again) {
        st.openDb().then(function (db) {
          if (!db) { done(false, 'no browser storage'); return; }
          try {
            tx = db.transaction('files', 'readwrite', { durability: 'strict' });
          } catch (e) {
            // A connection the browser closed (cleared site data): open it again, once.
            if (st.db === db) st.db = null;
            try { db.close(); } catch (x) { /* closed */ }
            if (again) attempt(false); else done(false, String(e));
            return;
          }
          // A failed request bubbles to the transaction's error, then the transaction aborts:
          // the abort alone answers.
          tx.oncomplete = function () { done(true); };
          tx.onabort = function () { done(false, String(tx.error || 'the write was aborted')); };
          try {
            var store = tx.objectStore('files');
            Object.keys(files).forEach(function (path) { store.put(files[path], path); });
            Object.keys(st.known).forEach(function (path) {
              if (st.inFolder(path, dir) && !(path in files)) store.delete(path);
            });
          } catch (e) {
            try { tx.abort(); } catch (x) { /* already over */ }
            done(false, String(e));
          }
        });
      };
      attempt(true);
    }
  },

  // The store's folder flush: the game sleeps (Asyncify) until IndexedDB confirms the write,
  // so a flush the game calls done is stored. 0 when confirmed.
  vf_storage_persist__deps: ['$VFStore', '$VFStoreHooks', '$Asyncify'],
  vf_storage_persist: function (ptr) {
    var dir = UTF8ToString(ptr);
    return Asyncify.handleSleep(function (wakeUp) {
      VFStore.writeFolder(dir, function (ok) { wakeUp(ok ? 0 : 2); });
    });
  },

  $VFStoreHooks__deps: ['$VFStore'],
  $VFStoreHooks__postset: 'VFStoreHooks();',
  $VFStoreHooks: function () {
    Module['vfLoadFolder'] = VFStore.loadFolder;
    Module['vfStorage'] = function () {
      var st = VFStore;
      return { confirmed: st.confirmed, failures: st.failures, writing: st.writing, available: !!st.db,
               setAside: st.setAside, reopened: st.reopened, held: Object.keys(st.held) };
    };
  },
};

mergeInto(LibraryManager.library, VantafluxWebStorage);
