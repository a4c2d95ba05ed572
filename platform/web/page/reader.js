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

// A run of the reader. `replay` holds the keys that bring a fresh reader to the place of the
// one before it (after a resize), taken before any other; `queue` the keys and taps pressed
// since the reader last asked. `at` is the place at its last key wait (the highlighted entry
// and the top row), `viewing` whether a section is open: the menu's Enter opens one and the
// viewer's Esc closes it, so the keys taken tell it.
function startreader(replay, queue) {
  if (!canrun()) {
    unable("This browser runs no WebAssembly.");
    return;
  }
  notice.hidden = true;
  var rows = chooserows();
  var run = { queue: queue || [], replay: replay || [], waiter: null, at: null, viewing: false,
              target: null, rows: rows };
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
      readkey: function (selection, toprow) {
        return new Promise(function (resolve) {
          if (reader !== run) return;  // a reader left behind by a resize: it waits for ever
          var before = run.at;
          run.at = { selection: selection, toprow: toprow, viewing: run.viewing };
          if (run.replay.length) {
            take(run, run.replay.shift(), resolve);
            return;
          }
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
          if (run.target) {
            run.target = null;
            before = null;
          } else {
            sayplace(run, before);
          }
          var key = nextqueued(run);
          if (key >= 0) take(run, key, resolve);
          else run.waiter = function (word) { take(run, word, resolve); };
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

// A key given to the reader, and what it does to the page's knowledge of the reader's state.
function take(run, word, resolve) {
  if (!run.viewing && word === KeyEnter) run.viewing = true;
  else if (run.viewing && word === KeyEsc) run.viewing = false;
  resolve(word);
}

// The next queued key, a tap or a wheel notch turned into keys as the screen now stands; -1
// when nothing is queued.
function nextqueued(run) {
  while (run.queue.length) {
    var item = run.queue.shift();
    if (typeof item === "number") return item;
    var keys = [];
    if (item.row !== undefined && !run.viewing) {
      var lit = menu.first + run.at.selection;
      if (item.row >= menu.first && item.row < menu.first + menu.entries) {
        if (item.row === lit) keys.push(KeyEnter);
        for (var n = Math.abs(item.row - lit); n > 0; --n) keys.push(item.row < lit ? KeyUp : KeyDown);
      }
    } else if (item.wheel && run.viewing) {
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
// (fifteen at most, as the BIOS keeps).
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
  } else if (run.queue.length < 15) {
    run.queue.push(item);
  }
}

// The place the reader is at, or will be at once the keys that bring it there are taken.
function placeof(run) {
  if (run.target && run.replay.length) return run.target;
  return run.at ? { selection: run.at.selection, toprow: run.at.toprow, viewing: run.viewing } : null;
}

// A resize that changes the rows the room holds starts the reader again at the new row count,
// with the keys that lead it back to the same place: Down to the highlighted entry, Enter, and
// whole pages then single rows to the same top row. None of those keys meets a clamp of the
// viewer (each PgDn and PgUp stays on the near side of the target, and the target is a row the
// last reader showed), so the fresh reader, by its own rules, arrives exactly there.
function rechoose() {
  settling = 0;
  var run = reader;
  if (state !== "reader" || !run) return;
  var rows = chooserows();
  if (rows === run.rows) return;
  var place = placeof(run);
  var keys = [];
  if (place) {
    for (var i = 0; i < place.selection; ++i) keys.push(KeyDown);
    if (place.viewing) {
      keys.push(KeyEnter);
      var top = menu.starts[place.selection];
      for (; place.toprow - top >= rows; top += rows) keys.push(KeyPgDn);
      for (; top - place.toprow >= rows; top -= rows) keys.push(KeyPgUp);
      for (; top < place.toprow; ++top) keys.push(KeyDown);
      for (; top > place.toprow; --top) keys.push(KeyUp);
    }
  }
  var queue = run.queue;
  run.queue = [];
  startreader(keys, queue);
  reader.target = place;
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
