// The page's start: the page's language from the browser's, and the
// service worker that keeps the site for offline use. The calculator itself
// is wakefin.js.
'use strict';
document.documentElement.lang = (navigator.language || 'en').split('-')[0];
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
