// Loads the page's face (fonts/, beside the page) before the program starts: a text measured
// or drawn before it arrives would be set in another face and stay so. A page without the
// font files goes on in the fallback face and says so on the console.
var Module = Module || {};
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  if (typeof document === 'undefined' || typeof FontFace === 'undefined') return;
  addRunDependency('tk-fonts');
  var loads = [['normal', 'regular'], ['bold', 'bold']].map(function (style) {
    var face = new FontFace('Tessellon Sans', 'url(fonts/tessellon-sans-' + style[1] + '.woff2)',
                            { weight: style[0] });
    document.fonts.add(face);
    return face.load();
  });
  Promise.all(loads).catch(function (error) {
    console.warn('the page\'s font did not load (' + error + '): texts are set in a fallback');
  }).then(function () { removeRunDependency('tk-fonts'); });
});
