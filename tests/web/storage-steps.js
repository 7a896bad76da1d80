// What the web tests do to the game's storage from the page itself, as the browser, another
// tab or a damaged disk would: the stored files read and written straight in IndexedDB (the
// database of the game's kept folder), its writes refused, the tabs' lock held.
var kept = '/kept/';

function keptDatabase() {
  return new Promise(function (resolve, reject) {
    var open = indexedDB.open('/kept', 21);
    open.onupgradeneeded = function () {
      var store = open.result.createObjectStore('FILE_DATA');
      store.createIndex('timestamp', 'timestamp', { unique: false });
    };
    open.onsuccess = function () { resolve(open.result); };
    open.onerror = function () { reject(open.error); };
  });
}

function inStore(mode, work) {
  return keptDatabase().then(function (db) {
    return new Promise(function (resolve, reject) {
      var t = db.transaction(['FILE_DATA'], mode);
      var result = work(t.objectStore('FILE_DATA'));
      t.oncomplete = function () { db.close(); resolve(result.value); };
      t.onabort = function () { db.close(); reject(t.error); };
    });
  });
}

// One record of the champions file: a name of Latin letters (its length byte `length`, or
// its own), the time little-endian.
function record(name, time, length) {
  var bytes = new Uint8Array(28);
  bytes[0] = length === undefined ? name.length : length;
  for (var i = 0; i < name.length && i < 20; i++) bytes[1 + i] = name.charCodeAt(i);
  new DataView(bytes.buffer).setInt32(24, time, true);
  return Array.from(bytes);
}

// The stored file `name`, replaced by `bytes`.
function storeFile(name, bytes) {
  return inStore('readwrite', function (store) {
    store.put({ timestamp: new Date(), mode: 33206, contents: new Uint8Array(bytes) }, kept + name);
    return {};
  }).then(function () { return 'stored ' + name; });
}

// "stored: NAME SIZE, ..." for every stored file, by name.
function storedFiles() {
  return inStore('readonly', function (store) {
    var result = {};
    var cursor = store.openCursor();
    cursor.onsuccess = function () {
      var c = cursor.result;
      if (!c) return;
      if (c.value.contents) (result.value = result.value || []).push(c.key.slice(kept.length) + ' ' + c.value.contents.length);
      c.continue();
    };
    return result;
  }).then(function (files) { return 'stored: ' + (files || []).sort().join(', '); });
}

function storedBytes(name) {
  return inStore('readonly', function (store) {
    var result = {};
    var get = store.get(kept + name);
    get.onsuccess = function () {
      var c = get.result && get.result.contents; // the page's files are often signed bytes
      result.value = c ? Array.from(new Uint8Array(c.buffer, c.byteOffset, c.byteLength)) : null;
    };
    return result;
  });
}

// "NAME holds BYTES" when the stored file is exactly `bytes`, else what it holds.
function storedIs(name, bytes) {
  return storedBytes(name).then(function (held) {
    if (held && held.join(',') === bytes.join(',')) return name + ' holds its bytes';
    return name + ' holds ' + JSON.stringify(held);
  });
}

// "names: NAME, NAME, NAME" of the stored champions file, decoded from Windows-1251 (the
// times of games won by hints are the clock's).
function storedNames() {
  return storedBytes('tsl.cfg').then(function (held) {
    if (!held) return 'names: none';
    var bytes = new Uint8Array(held), names = [];
    for (var at = 0; at + 28 <= bytes.length && names.length < 3; at += 28)
      names.push(new TextDecoder('windows-1251').decode(bytes.subarray(at + 1, at + 1 + Math.min(bytes[at], 20))));
    return 'names: ' + names.join(', ');
  });
}

// Makes the storage refuse every write from now on: 'full' as a storage out of room refuses
// it, 'abort' as one that gives up the write's transaction. 'none' takes the refusal back.
function refuseWrites(how) {
  var proto = IDBObjectStore.prototype, db = IDBDatabase.prototype;
  window.keptOriginals = window.keptOriginals || { put: proto.put, transaction: db.transaction };
  proto.put = window.keptOriginals.put;
  db.transaction = window.keptOriginals.transaction;
  if (how === 'full')
    proto.put = function () { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
  if (how === 'abort')
    db.transaction = function (names, mode) {
      var t = window.keptOriginals.transaction.apply(this, arguments);
      if (mode === 'readwrite') queueMicrotask(function () { t.abort(); });
      return t;
    };
  return 'writes refused: ' + how;
}

// Holds the lock the game's tabs share for `ms`, as another tab's save would.
function holdLock(ms) {
  return new Promise(function (held) {
    navigator.locks.request('tk-kept-files', function () {
      held('lock held');
      return new Promise(function (release) { setTimeout(release, ms); });
    });
  });
}
