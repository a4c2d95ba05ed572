// The reader: a run of its module, the keys and taps queued for it, where it is at each key
// wait, and a resize that brings a fresh reader at the new row count back to the same place.

var state = "starting";  // "reader", "ended", "demo"
var reader = null;       // the running reader: its place, its key queue and waiter
var firstScreenMs = -1;
// The menu as the reader passes it once: entries, the colour of its lit row and each entry's
// first row in the issue; the screen row of entry 0 and the entries' titles are read off the
// front screen.
var menu = { first: -1, entries: 0, highlight: -1, starts: [], titles: [] };

function say(text) { statusEl.textContent = text; }

// A run of the reader. `target` is the place a fresh reader is brought back to after a resize
// (the module steers itself there before its first key wait); `queue` the keys and taps pressed
// since the reader last asked. `at` is the place the reader told before its last key wait:
// {viewing, selection, toprow, section} (reader_console.cpp), `told` the one before the coming
// wait.
function startreader(target, queue) {
  if (!canrun()) {
    unable("This browser runs no WebAssembly.");
    return;
  }
  notice.hidden = true;
  var rows = chooserows();
  var run = { queue: queue || [], waiter: null, at: null, told: null, target: target || null,
              rows: rows };
  reader = run;
  state = "reader";
  IssueView({
    page: {
      screenrows: function () { return rows; },
      menu: function (entries, highlight, starts) {
        menu.entries = entries;
        menu.highlight = highlight;
        menu.starts = starts;
      },
      showtext: function (cells, count) {
        if (reader === run) showtext(cells, count);
      },
      target: function () { return run.target; },
      state: function (told) { run.told = told; },
      readkey: function () {
        return new Promise(function (resolve) {
          if (reader !== run) return;  // a reader left behind by a resize: it waits for ever
          var before = run.at;
          run.at = run.told;
          if (menu.first < 0) {
            // The first key wait shows the front screen, its first entry highlighted.
            menu.first = highlightedrow(0, shownRows);
            for (var j = 0; j < menu.entries; ++j) menu.titles[j] = words(rowtext(menu.first + j));
          }
          if (firstScreenMs < 0) {
            firstScreenMs = performance.now();
            requestAnimationFrame(function () { setTimeout(loaddemo, 0); });
          }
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
