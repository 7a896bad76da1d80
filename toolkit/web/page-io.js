// Keeps what a program on a page prints and its exit code where the page's driver
// (scripts/web-driver.py) reads them, and gives it the page's query as its arguments.
var Module = Module || {};
if (typeof window !== 'undefined') {
  window.__tslOut = window.__tslOut || [];
  window.__tslExit = null;
  // The program's arguments come in the page's query: ?arg=--gtest_filter=...&arg=...
  Module.arguments = new URLSearchParams(window.location.search).getAll('arg');
  Module.print = function (text) { window.__tslOut.push(text); console.log(text); };
  // Lines to the error stream are marked for the driver, which prints them there.
  Module.printErr = function (text) { window.__tslOut.push('\x1b' + text); console.error(text); };
  Module.onExit = function (code) { window.__tslExit = code; };
  Module.onAbort = function (what) {
    window.__tslOut.push('\x1babort: ' + what);
    window.__tslExit = 98;
  };
  // A main that paused (Asyncify) returns into the page's event loop, where nothing ends
  // the program: its return ends it here, as a return from main does.
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    if (typeof Asyncify === 'undefined') return;
    Asyncify.whenDone().then(function (code) {
      try { exit(code); } catch (e) { if (!(e instanceof ExitStatus)) throw e; }
    });
  });
}
