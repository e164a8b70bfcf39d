// The page's start: the page's language from the browser's, the program's
// WebAssembly compiled while its script still comes, and the service worker
// that keeps the site for offline use. The calculator itself is wakefin.js.
'use strict';
document.documentElement.lang = (navigator.language || 'en').split('-')[0];

// The program's script takes the module compiled here, from the bytes the
// page preloads, or else, where the server does not say it is WebAssembly,
// from all of them once they came.
var Module = {
  instantiateWasm: function (imports, instantiated) {
    if (Module.wf) Module.wf.warm();
    compiled.then(function (module) {
      return WebAssembly.instantiate(module, imports).then(function (instance) {
        instantiated(instance, module);
      });
    }).catch(function (error) { console.error('wakefin: cannot start: ' + error); });
    return {};
  },
};
var compiled = WebAssembly.compileStreaming(fetch('wakefin.wasm', { credentials: 'same-origin' }))
  .catch(function () {
    return fetch('wakefin.wasm', { credentials: 'same-origin' })
      .then(function (response) { return response.arrayBuffer(); })
      .then(function (bytes) { return WebAssembly.compile(bytes); });
  });

// The worker is registered once the calculator has drawn its first frame:
// its install fetches the whole site again, which would otherwise compete
// with the first start for the network and the processor.
if ('serviceWorker' in navigator) {
  var root = document.documentElement;
  var register = function () { navigator.serviceWorker.register('sw.js').catch(function () {}); };
  var shown = new MutationObserver(function () {
    if (!root.dataset.firstFrame) return;
    shown.disconnect();
    register();
  });
  shown.observe(root, { attributes: true, attributeFilter: ['data-first-frame'] });
}
