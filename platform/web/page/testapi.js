// For the tests and the measurements in tests/web: read-only views of what the page shows.

// The layout shifts the engine reports (where it reports them: Chromium), summed as the shift
// score counts them, those not right after an input.
var shifted = null;
if (window.PerformanceObserver && PerformanceObserver.supportedEntryTypes &&
    PerformanceObserver.supportedEntryTypes.indexOf("layout-shift") >= 0) {
  shifted = { score: 0, sources: [] };
  new PerformanceObserver(function (list) {
    list.getEntries().forEach(function (e) {
      if (e.hadRecentInput) return;
      shifted.score += e.value;
      (e.sources || []).forEach(function (s) {
        if (s.node) shifted.sources.push(s.node.id || s.node.nodeName);
      });
    });
  }).observe({ type: "layout-shift", buffered: true });
}

// The front screen painted before the reader's module came in, against the reader's first
// screen: the cells that differed, and the device pixels of the screen that painting the
// reader's cells afresh changes (both 0 when the reader took over the same pixels). Null before
// the reader's first key wait; asked while the front screen is still shown.
function takeovercheck() {
  if (!tookover || !tookover.cells) return tookover && { cells: tookover.differing, pixels: -1 };
  var w = screenEl.width, h = screenEl.height;
  var before = screenContext.getImageData(0, 0, w, h).data;
  shown.set(tookover.cells.subarray(0, shown.length));
  for (var r = 0; r < shownRows; ++r) dirty.push(r);
  drawscreen();
  var after = screenContext.getImageData(0, 0, w, h).data;
  var pixels = 0;
  for (var i = 0; i < before.length; i += 4) {
    if (before[i] !== after[i] || before[i + 1] !== after[i + 1] || before[i + 2] !== after[i + 2]) ++pixels;
  }
  return { cells: tookover.differing, pixels: pixels };
}

window.issuePage = {
  state: function () { return state; },
  screentext: screentext,
  rows: function () { return shownRows; },
  attributes: function (row) {
    var out = [];
    for (var c = 0; c < 80; ++c) out.push(shown[row * 160 + 2 * c + 1]);
    return out;
  },
  firstScreenMs: function () { return firstScreenMs; },
  // Where the screen, the footer and the key bar lay in that first frame.
  firstFrame: function () { return firstFrame; },
  takeover: takeovercheck,
  shifts: function () { return shifted; },
  // Where the reader is: the highlighted entry, whether a section is open, its top row; null
  // before the first key wait, and while the screen is still to be fitted or its rows chosen
  // again for the room as it now is (so that a tap aimed at the screen then hits what it aims
  // at). And how the screen is placed, in device pixels.
  place: function () {
    if (settling || !fitted() || (reader && state === "reader" && reader.rows !== chooserows())) return null;
    var p = reader && reader.at;
    return p && { selection: p.selection, viewing: p.viewing, toprow: p.toprow,
                  waiting: !!reader.waiter };
  },
  placement: function () { return placed; },
  demoCounters: counters,
  // The demo's build the page took ("simd" or "plain"; null before it is loaded), and its window's
  // 64,000 picture bytes as they are now (null when no demo runs).
  demoBuild: function () { return demoBuild; },
  demoPicture: function () {
    return demo && demo.graphics ? Array.from(demo.heap.subarray(demo.window, demo.window + 64000)) : null;
  },
  startDemo: startdemo
};
