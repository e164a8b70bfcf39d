// The page side of the program's pictures (pictures.h): the package of those
// drawn for scales other than 100 % (wakefin.data). Loaded with the
// program's script, before it runs. A page at another scale than 100 % has
// it fetched from the start (index.html preloads it there) and the program
// waits for it; a page at 100 % draws its first frame without it and
// fetches it after that frame, for a later change of scale. Should the
// program ask for it before it came (a page too narrow for the dialog,
// zoomed below 100 %), it is read at once.
var picturePackage = null; // its bytes, once come and until the program takes them
var picturesFetched = null;

function fetchPicturePackage() {
  if (!picturesFetched) {
    picturesFetched = fetch('wakefin.data', { credentials: 'same-origin' })
      .then(function (response) { return response.ok ? response.arrayBuffer() : null; })
      .then(function (bytes) { if (bytes) picturePackage = new Uint8Array(bytes); }, function () {});
  }
  return picturesFetched;
}

// Read as the program asks for it: the bytes in its memory, their size at
// `sizeAt`; 0 if the page cannot get them.
function takePicturePackage(sizeAt) {
  var bytes = picturePackage;
  if (!bytes) {
    var request = new XMLHttpRequest();
    request.open('GET', 'wakefin.data', false);
    request.overrideMimeType('text/plain; charset=x-user-defined');
    try { request.send(); } catch (error) { return 0; }
    if (request.status !== 200) return 0;
    var text = request.responseText;
    bytes = new Uint8Array(text.length);
    for (var i = 0; i < text.length; i++) bytes[i] = text.charCodeAt(i) & 0xFF;
  }
  picturePackage = null;
  picturesFetched = picturesFetched || Promise.resolve(); // taken: not fetched again
  var at = _malloc(bytes.length);
  HEAPU8.set(bytes, at);
  HEAP32[sizeAt >> 2] = bytes.length;
  return at;
}

if (window.devicePixelRatio !== 1) {
  fetchPicturePackage();
  (Module.preRun = Module.preRun || []).push(function () {
    if (picturePackage) return;
    addRunDependency('wakefin.data');
    picturesFetched.then(function () { removeRunDependency('wakefin.data'); });
  });
} else {
  (Module.postRun = Module.postRun || []).push(function () {
    // After the frame the program has just drawn goes to the screen.
    requestAnimationFrame(function () { setTimeout(fetchPicturePackage, 0); });
  });
}
