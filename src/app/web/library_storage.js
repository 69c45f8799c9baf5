// The browser game's data folder (/data): an in-memory folder that is filled from IndexedDB before
// the game starts and written back after every frame that changed it. Each write is one IndexedDB
// transaction holding every file that differs from what the database has, read in one go between
// two frames, so the database always holds the folder as it was at the end of some frame, each
// file of that frame whole: a tab closed or killed at any moment keeps every frame whose
// transaction completed. One transaction is in flight at a time; frames that end meanwhile are
// written together by the next one.
//
// Without IndexedDB (some private windows) or with a full quota the game still plays, in memory,
// and the page says so. A second tab of the same game waits: two copies writing one store would
// overwrite each other's progress.

var LibraryMsStorage = {
  $MsStorage__deps: ['$FS'],
  $MsStorage__postset: 'MsStorage.install();',
  $MsStorage: {
    folder: '/data',
    databaseName: 'missionshooter',
    storeName: 'files',
    retrySeconds: 2,
    database: null,
    // 'loading', 'saved', 'saving', 'memory' (no IndexedDB), 'failing' (writes refused), 'elsewhere'
    // (another tab has the store), 'unused' (the autoplay page)
    state: 'loading',
    persisted: null,  // path in the folder -> bytes the database holds (a Map, made at start)
    writing: false,
    again: false,
    retryAt: 0,
    failureShown: '',
    transactions: 0,

    install: function() {
      MsStorage.persisted = new Map();
      addOnPreRun(function() {
        addRunDependency('ms-storage');
        MsStorage.start(function() { removeRunDependency('ms-storage'); });
      });
      Module['storage'] = {
        state: function() { return MsStorage.state; },
        // True once every frame so far is in the database (or there is no database to wait for).
        idle: function() {
          return !MsStorage.writing && MsStorage.changes().length === 0 && MsStorage.state !== 'loading';
        },
        transactions: function() { return MsStorage.transactions; },
      };
    },

    note: function(text, sticky) {
      if (Module['note']) Module['note'](text, sticky);
      err('missionshooter: ' + text);
    },

    start: function(ready) {
      FS.mkdirTree(MsStorage.folder);
      // The autoplay and measuring pages play in a folder of their own and leave the player's
      // progress alone.
      if (/[?&](autoplay|bench)=/.test(location.search)) {
        MsStorage.state = 'unused';
        return ready();
      }
      var open = function() { MsStorage.open(ready); };
      if (!navigator.locks) return open();
      navigator.locks.request('missionshooter-data', {ifAvailable: true}, function(lock) {
        if (!lock) {
          MsStorage.state = 'elsewhere';
          MsStorage.note('The game is already open in another tab or window. Close it there, then reload this page.', true);
          return undefined;
        }
        open();
        // Held for as long as this page lives.
        return new Promise(function() {});
      });
    },

    inMemory: function(why) {
      MsStorage.state = 'memory';
      MsStorage.note('This browser window cannot keep progress (' + why + '). The game plays, but what you win is ' +
                     'gone when the page closes. A normal (not private) window keeps it.', true);
    },

    open: function(ready) {
      if (typeof indexedDB === 'undefined' || !indexedDB) {
        MsStorage.inMemory('it has no IndexedDB');
        return ready();
      }
      var request;
      try {
        request = indexedDB.open(MsStorage.databaseName, 1);
      } catch (e) {
        MsStorage.inMemory(String(e && e.name || e));
        return ready();
      }
      request.onupgradeneeded = function() { request.result.createObjectStore(MsStorage.storeName); };
      request.onerror = function(event) {
        event.preventDefault();
        MsStorage.inMemory(String(request.error && request.error.name));
        ready();
      };
      request.onsuccess = function() {
        MsStorage.database = request.result;
        MsStorage.database.onversionchange = function() { MsStorage.database.close(); };
        MsStorage.readAll(ready);
      };
    },

    readAll: function(ready) {
      var files = new Map();
      var transaction = MsStorage.database.transaction(MsStorage.storeName, 'readonly');
      var cursor = transaction.objectStore(MsStorage.storeName).openCursor();
      cursor.onsuccess = function() {
        var at = cursor.result;
        if (!at) return;
        if (typeof at.key === 'string' && ArrayBuffer.isView(at.value)) files.set(at.key, MsStorage.bytes(at.value, at.value.byteLength));
        at.continue();
      };
      transaction.oncomplete = function() {
        files.forEach(function(bytes, path) {
          var full = MsStorage.folder + '/' + path;
          FS.mkdirTree(full.substring(0, full.lastIndexOf('/')));
          FS.writeFile(full, bytes);
          MsStorage.persisted.set(path, bytes);
        });
        MsStorage.state = 'saved';
        ready();
      };
      transaction.onerror = function(event) {
        event.preventDefault();
        MsStorage.inMemory('its stored progress cannot be read: ' + String(transaction.error && transaction.error.name));
        MsStorage.database = null;
        ready();
      };
    },

    // The first `length` bytes of a file's contents as unsigned bytes, not copied: the in-memory
    // files hold signed ones where they were copied from the program's memory.
    bytes: function(view, length) {
      if (!ArrayBuffer.isView(view)) return Uint8Array.from(view.slice(0, length));
      return new Uint8Array(view.buffer, view.byteOffset, length);
    },

    // Every regular file under the folder, path relative to it -> its bytes (not copied).
    snapshot: function() {
      var files = new Map();
      var walk = function(folder, prefix) {
        FS.readdir(folder).forEach(function(name) {
          if (name === '.' || name === '..') return;
          var node = FS.lookupPath(folder + '/' + name).node;
          if (FS.isDir(node.mode)) walk(folder + '/' + name, prefix + name + '/');
          else if (FS.isFile(node.mode))
            files.set(prefix + name, node.contents ? MsStorage.bytes(node.contents, node.usedBytes) : new Uint8Array(0));
        });
      };
      walk(MsStorage.folder, '');
      return files;
    },

    same: function(a, b) {
      if (a.length !== b.length) return false;
      for (var i = 0; i < a.length; ++i) if (a[i] !== b[i]) return false;
      return true;
    },

    // What the database lacks: [path, bytes] to write, [path, null] to delete.
    changes: function() {
      if (!MsStorage.database) return [];
      var now = MsStorage.snapshot();
      var changes = [];
      now.forEach(function(bytes, path) {
        var stored = MsStorage.persisted.get(path);
        if (!stored || !MsStorage.same(stored, bytes)) changes.push([path, bytes.slice()]);
      });
      MsStorage.persisted.forEach(function(bytes, path) { if (!now.has(path)) changes.push([path, null]); });
      return changes;
    },

    save: function() {
      if (!MsStorage.database) return;
      if (MsStorage.writing) {
        MsStorage.again = true;
        return;
      }
      if (MsStorage.state === 'failing' && performance.now() < MsStorage.retryAt) return;
      var changes = MsStorage.changes();
      if (changes.length === 0) return;
      var transaction;
      try {
        transaction = MsStorage.database.transaction(MsStorage.storeName, 'readwrite');
        var store = transaction.objectStore(MsStorage.storeName);
        changes.forEach(function(change) {
          if (change[1]) store.put(change[1], change[0]);
          else store.delete(change[0]);
        });
      } catch (e) {
        // A frame's files go in whole or not at all: what this transaction took is taken back
        // (unless the browser has already ended it).
        try {
          if (transaction) transaction.abort();
        } catch (ended) {}
        return MsStorage.failed(e);
      }
      MsStorage.writing = true;
      MsStorage.state = 'saving';
      transaction.oncomplete = function() {
        changes.forEach(function(change) {
          if (change[1]) MsStorage.persisted.set(change[0], change[1]);
          else MsStorage.persisted.delete(change[0]);
        });
        MsStorage.writing = false;
        MsStorage.state = 'saved';
        MsStorage.transactions += 1;
        if (MsStorage.failureShown) MsStorage.note('Progress is saved again.', false);
        MsStorage.failureShown = '';
        if (MsStorage.again) {
          MsStorage.again = false;
          MsStorage.save();
        }
      };
      transaction.onabort = function() {
        MsStorage.writing = false;
        MsStorage.again = false;
        MsStorage.failed(transaction.error);
      };
    },

    failed: function(error) {
      var name = String(error && error.name || error);
      MsStorage.state = 'failing';
      MsStorage.retryAt = performance.now() + MsStorage.retrySeconds * 1000;
      if (MsStorage.failureShown === name) return;
      MsStorage.failureShown = name;
      if (name === 'QuotaExceededError')
        MsStorage.note('The browser\'s storage for this page is full: new progress is not saved. Free some space; ' +
                       'the game keeps trying and plays on meanwhile.', true);
      else
        MsStorage.note('Progress cannot be saved (' + name + '). The game keeps trying and plays on meanwhile.', true);
    },
  },

  // After each frame: writes what the frame changed in the data folder.
  ms_storage_save__deps: ['$MsStorage'],
  ms_storage_save: function() { MsStorage.save(); },
};

mergeInto(LibraryManager.library, LibraryMsStorage);
