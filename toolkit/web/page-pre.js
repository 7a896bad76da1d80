// Runs before the game on its page: the program's folder as the system would name it, and
// the champions file kept in the browser's storage.
var Module = Module || {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The packed data files stand in /tessellon; the program finds its folder through
  // /proc/self/exe, as on Linux.
  FS.symlink('/tessellon/tessellon', '/proc/self/exe');
  // A folder of IndexedDB's file system, which the toolkit fills from the browser's storage
  // before the game reads it and writes back after each save; the game's folder links its
  // champions file there, and the save writes beside the link's target (its lock, its
  // temporary file, the copy of a damaged file), so all of that stays in the storage.
  FS.mkdir('/kept');
  FS.mount(IDBFS, {}, '/kept');
  try {
    FS.mkdir('/tessellon');
  } catch (e) {
    // made already by the packed data
  }
  FS.symlink('/kept/tsl.cfg', '/tessellon/tsl.cfg');
});
// The storage's database opens while the page's script and data download and compile (a new
// profile makes it then, which takes a while), so that the toolkit's first load finds it
// open; after this script's own code has run, when IDBFS is there.
Promise.resolve().then(function () {
  IDBFS.getDB('/kept', function () {});
});
