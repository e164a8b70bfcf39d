// The page's start: the service worker that keeps the site for offline
// use, and the page's language from the browser's. The calculator itself is
// wakefin.js.
'use strict';
document.documentElement.lang = (navigator.language || 'en').split('-')[0];
if ('serviceWorker' in navigator) {
  navigator.serviceWorker.register('sw.js').catch(function () {});
}
