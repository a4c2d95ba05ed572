// The reader: a run of its module, the keys and taps queued for it, where it is at each key
// wait, and a resize that brings a fresh reader at the new row count back to the same place.

var state = "starting";  // "reader", "ended", "demo"
var reader = null;       // the running reader: its place, its key queue and waiter
var firstScreenMs = -1;  // the time of the frame that first showed the front screen
// The menu as the reader passes it once: entries, the colour of its lit row and each entry's
// first row in the issue; the screen row of entry 0 and the entries' titles are read off the
// front screen.
var menu = { first: -1, entries: 0, highlight: -1, starts: [], titles: [] };

function say(text) { statusEl.textContent = text; }

// A run of the reader. `target` is the place a fresh reader is brought back to after a resize
// (the module steers itself there before its first key wait); `queue` the keys and taps pressed
// since the reader last asked. `at` is the place the reader told before its last key wait:
// {viewing, selection, toprow, section} (reader_console.cpp), `told` the one before the coming
// wait. Until a reader has come to its first key wait, the front screen is painted at once from
// the build's copy of it (`covered`), and the reader's own screens are held back until that wait,
// where its screen is checked against the one painted: the reader takes over the same pixels.
function startreader(target, queue) {
  if (!canrun()) {
    unable("This browser runs no WebAssembly.");
    return;
  }
  notice.hidden = true;
  var rows = chooserows();
  var run = { queue: queue || [], waiter: null, at: null, told: null, target: target || null,
              rows: rows, covered: null, latest: null };
  reader = run;
  state = "reader";
  if (!target && menu.first < 0) run.covered = prepaint(rows);
  loadreader(function () {
    if (reader === run) runreader(run);  // else replaced (by a resize) before its module came in
  });
}

function runreader(run) {
  var rows = run.rows;
  IssueView({
    page: {
      screenrows: function () { return rows; },
      menu: function (entries, highlight, starts) {
        menu.entries = entries;
        menu.highlight = highlight;
        menu.starts = starts;
      },
      showtext: function (cells, count) {
        if (reader !== run) return;
        if (run.covered) run.latest = { cells: cells.slice(), rows: count };
        else showtext(cells, count);
      },
      target: function () { return run.target; },
      state: function (told) { run.told = told; },
      readkey: function () {
        return new Promise(function (resolve) {
          if (reader !== run) return;  // a reader left behind by a resize: it waits for ever
          if (run.covered) takeover(run);
          var before = run.at;
          run.at = run.told;
          if (menu.first < 0) {
            // The first key wait shows the front screen, its first entry highlighted.
            menu.first = highlightedrow(0, shownRows);
            for (var j = 0; j < menu.entries; ++j) menu.titles[j] = words(rowtext(menu.first + j));
            requestAnimationFrame(function () { setTimeout(loaddemo, 0); });
          }
          if (firstScreenMs < 0) framed();
          mirrorscreen(run);
          // A refitted reader is where the last one was: nothing new to say.
          if (before || !run.target) sayplace(run, before);
          var key = nextqueued(run);
          if (key >= 0) resolve(key);
          else run.waiter = resolve;
        });
      }
    },
    print: function () {},
    printErr: function (text) { console.error(text); }
  }).then(function (module) {
    return module.ccall("main", "number", [], [], { async: true });
  }).then(function (status) {
    if (reader !== run) return;
    reader = null;
    readerended(status);
  }, function (error) {
    console.error(error);
    unable("The reader could not start here (" + (error && error.message || error) + ").");
  });
}

// The reader's module (issueview.js) comes in after the page's first frame, which shows the
// front screen already, so that neither its bytes nor its compiling hold that frame up
// (index.html preloads it). A reader asked for before it is in starts when it is.
var readerScript = null;
function loadreader(then) {
  if (window.IssueView) {
    then();
    return;
  }
  if (!readerScript) {
    var script = readerScript = document.createElement("script");
    script.src = "issueview.js";
    script.addEventListener("error", function () {
      unable("The reader could not start here (issueview.js did not load).");
    });
    var add = function () {
      if (!script.parentNode) document.body.appendChild(script);
    };
    requestAnimationFrame(function () { setTimeout(add, 0); });
    setTimeout(add, 250);  // a page opened behind others gets no frames
  }
  readerScript.addEventListener("load", then);
}

// The front screen as the reader draws it, painted at once at `rows` rows: FrontScreen, the
// reader's screen at its first key wait, written at build time by the reader's own core
// (front_screen.js). The cells painted, or null where there is none to paint.
function prepaint(rows) {
  if (typeof FrontScreen !== "object" || rows > FrontScreen.rows) return null;
  var raw = atob(FrontScreen.cells);
  var cells = new Uint8Array(rows * 160);
  for (var i = 0; i < cells.length; ++i) cells[i] = raw.charCodeAt(i);
  showtext(cells, rows);
  framed();
  return cells;
}

// The time of the frame that first shows the front screen, and where the screen and the footer
// lie in it (the tests hold the page to them: nothing moves after the first paint).
var firstFrame = null;
function framed() {
  requestAnimationFrame(function () {
    if (firstScreenMs >= 0) return;
    firstScreenMs = performance.now();
    firstFrame = { screen: boxof(screenEl), bar: boxof(document.getElementById("bar")), keys: boxof(keyBar) };
  });
}
function boxof(element) {
  var b = element.getBoundingClientRect();
  return { x: b.x, y: b.y, width: b.width, height: b.height };
}

// The reader at its first key wait, over the front screen painted for it: where its screen is not
// the one painted (a copy of the page's files from another build), its own is shown.
var tookover = null;
function takeover(run) {
  var mine = run.latest;
  var differing = mine && mine.rows === run.covered.length / 160 ? 0 : -1;
  for (var i = 0; differing >= 0 && i < mine.cells.length; ++i) {
    if (mine.cells[i] !== run.covered[i]) ++differing;
  }
  tookover = { cells: mine ? mine.cells : null, differing: differing };
  run.covered = null;
  run.latest = null;
  if (differing !== 0 && mine) showtext(mine.cells, mine.rows);
}

// The next queued key, a tap or a wheel notch turned into keys as the screen now stands; -1
// when nothing is queued.
function nextqueued(run) {
  while (run.queue.length) {
    var item = run.queue.shift();
    if (typeof item === "number") return item;
    var keys = [];
    if (item.row !== undefined && !run.at.viewing) {
      var lit = menu.first + run.at.selection;
      if (item.row >= menu.first && item.row < menu.first + menu.entries) {
        if (item.row === lit) keys.push(KeyEnter);
        for (var n = Math.abs(item.row - lit); n > 0; --n) keys.push(item.row < lit ? KeyUp : KeyDown);
      }
    } else if (item.wheel && run.at.viewing) {
      for (var k = 0; k < 3; ++k) keys.push(item.wheel > 0 ? KeyDown : KeyUp);
    }
    run.queue = keys.concat(run.queue);
  }
  return -1;
}

function rowis(row, attribute) {
  for (var c = 1; c < 160; c += 2) {
    if (shown[row * 160 + c] !== attribute) return false;
  }
  return true;
}

function highlightedrow(from, to) {
  for (var r = from; r < to; ++r) {
    if (rowis(r, menu.highlight)) return r;
  }
  return -1;
}

// A key, a tap or a wheel notch for the reader: given at once when it waits, queued otherwise
// (as many as the BIOS key ring keeps, KeyRingLayout.entries).
function readerkey(item) {
  var run = reader;
  if (!run) return;
  if (run.waiter && !run.queue.length) {
    var give = run.waiter;
    run.waiter = null;
    if (typeof item === "number") {
      give(item);
      return;
    }
    run.queue.push(item);
    var key = nextqueued(run);
    if (key >= 0) give(key);
    else run.waiter = give;
  } else if (run.queue.length < KeyRingLayout.entries) {
    run.queue.push(item);
  }
}

// A resize that changes the rows the room holds starts the reader again at the new row count,
// given the place the last one told (or, when that one had not yet come to its first key wait,
// the place it was to come back to), and the keys and taps still queued.
function rechoose() {
  settling = 0;
  var run = reader;
  if (state !== "reader" || !run) return;
  if (chooserows() === run.rows) return;
  var queue = run.queue;
  run.queue = [];
  startreader(run.at || run.target, queue);
}

function readerended(status) {
  if (state === "reader") state = "ended";
  notice.textContent = "issueview has ended (exit status " + status + "). " +
      "Press Enter, or click or tap here, to start it again.";
  for (var r = 0; r < mirror.children.length; ++r) mirror.children[r].textContent = "";
  if (state === "ended") {
    notice.hidden = false;
    announce(notice.textContent);
  }
}
