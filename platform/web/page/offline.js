// Served over http(s), the page registers its service worker (sw.js), which keeps its files for
// a visit without a network; from file:// there is nothing to register, nor any need.
if (navigator.serviceWorker && /^https?:$/.test(location.protocol)) {
  window.addEventListener("load", function () {
    navigator.serviceWorker.register("sw.js").catch(function (e) {
      console.warn("the page is not kept for offline use: " + e);
    });
  });
}
