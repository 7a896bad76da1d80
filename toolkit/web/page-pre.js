// Runs before the game on its page: the program's folder as the system would name it.
var Module = Module || {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The packed data files stand in /tessellon; the program finds its folder through
  // /proc/self/exe, as on Linux.
  FS.symlink('/tessellon/tessellon', '/proc/self/exe');
});
