// A test program's page: the program's file is its script, where the page loads it from,
// and the system names it as the running program (/proc/self/exe), as on Linux. An empty
// file stands for the script in the page's file system.
var Module = Module || {};
Module.tslScript = document.currentScript ? document.currentScript.src : window.location.href;
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (typeof FS === 'undefined') return; // a program that opens no file has no file system
  var script = decodeURIComponent(new URL(Module.tslScript).pathname);
  var folder = script.substring(0, script.lastIndexOf('/'));
  if (folder) FS.mkdirTree(folder);
  FS.writeFile(script, '');
  FS.symlink(script, '/proc/self/exe');
});
