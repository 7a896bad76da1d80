// Keeps what a program on a page prints and its exit code where the page's driver
// (scripts/web-driver.py) reads them, and gives it the page's query as its arguments.
var Module = Module || {};
if (typeof window !== 'undefined') {
  window.__tslOut = window.__tslOut || [];
  window.__tslExit = null;
  // The program's arguments come in the page's query: ?arg=--gtest_filter=...&arg=...
  Module.arguments = new URLSearchParams(window.location.search).getAll('arg');
  Module.print = function (text) { window.__tslOut.push(text); console.log(text); };
  Module.printErr = function (text) { window.__tslOut.push(text); console.error(text); };
  Module.onExit = function (code) { window.__tslExit = code; };
  Module.onAbort = function (what) {
    window.__tslOut.push('abort: ' + what);
    window.__tslExit = 98;
  };
}
