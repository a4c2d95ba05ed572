// For the tests and the measurements in tests/web: read-only views of what the page shows.

// Whether the screen lies where the room puts it now: a change of the room is fitted when the
// resize is observed, at the next frame.
function fitted() {
  if (!placed) return false;
  var f = placetext(shownRows);
  return f.w === placed.w && f.h === placed.h && f.left === placed.left && f.top === placed.top;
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
