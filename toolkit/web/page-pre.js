// Runs before the program on its page: the program's folder as the system would name it,
// and what it prints kept for whoever drives the page.
var Module = Module || {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  // The packed data files stand in /tessellon; the program finds its folder through
  // /proc/self/exe, as on Linux.
  FS.symlink('/tessellon/tessellon', '/proc/self/exe');
});
if (typeof window !== 'undefined') {
  window.__tslOut = window.__tslOut || [];
  window.__tslExit = null;
  Module.arguments = new URLSearchParams(window.location.search).getAll('arg');
  Module.print = function (text) { window.__tslOut.push(text); console.log(text); };
  Module.printErr = function (text) { window.__tslOut.push(text); console.error(text); };
  Module.onExit = function (code) { window.__tslExit = code; };
  Module.onAbort = function (what) {
    window.__tslOut.push('abort: ' + what);
    window.__tslExit = 98;
  };
}
