// The demo: a run of its module, the BIOS key buffer in its memory filled by the page, Ctrl-Break,
// its picture painted through its palette, and its stages said.

var demo = null;  // the running demo's memory and addresses

// The BIOS key ring in the demo's memory, at demo.keys, laid out as KeyRingLayout says
// (page_tables.js, from platform/pc/key_ring.h): word slots, then the head and tail counts.
function demoheap32(offset) {
  return new Uint32Array(demo.heap.buffer, demo.keys + offset, 1);
}

function pushentry(word) {
  var head = demoheap32(KeyRingLayout.head);
  var tail = demoheap32(KeyRingLayout.tail);
  // A full ring drops the key, as the BIOS does.
  if (tail[0] - head[0] >= KeyRingLayout.entries) return;
  new Uint16Array(demo.heap.buffer, demo.keys, KeyRingLayout.slots)[tail[0] % KeyRingLayout.slots] = word;
  tail[0] = tail[0] + 1;
  if (demo.keywaiter) {
    var resolve = demo.keywaiter;
    demo.keywaiter = null;
    resolve();
  }
}

// Ctrl-Break as the keyboard interrupt takes it: the break flag set when the program has its
// handler in place, the ring emptied and a 0000h entry left.
function pressbreak() {
  if (demo.heap[demo.keys + KeyRingLayout.breakinstalled]) demo.heap[demo.breakflag] = 1;
  demoheap32(KeyRingLayout.head)[0] = demoheap32(KeyRingLayout.tail)[0];
  pushentry(0);
}

function counters() {
  if (!demo || !demo.heap) return null;
  var c = new Uint32Array(demo.heap.buffer, demo.counters, 3);
  return { emptytests: c[0], entriesread: c[1], keytests: c[2], frames: demo.frames,
           held: demo.held, stage: demo.stage };
}

// The demo's 320x200 picture fitted as the text screen is, on whole device pixels; the browser
// scales it by nearest pixels (image-rendering in page.css).
function fitcanvas() {
  var f = fit(320, 200, VgaPixel);
  canvas.style.width = (f.w / f.dpr) + "px";
  canvas.style.height = (f.h / f.dpr) + "px";
  canvas.style.left = (f.left / f.dpr) + "px";
  canvas.style.top = (f.top / f.dpr) + "px";
}

// The footer's help and the screen reader's word on what runs: the stage, of how many, its
// routine (from the demo's routine table, page_tables.js) and the key that goes on.
var readerHelp = readerKeys.map(function (k) { return k.name; }).join(", ") + ": as on the PC.";
function demohelp() {
  return touching ? "Tap the picture or Next stage: the next stage. Ctrl-Break: end the demo."
                  : "Any key: the next stage. Ctrl+Break (Ctrl+Pause): end the demo.";
}
function stagetext(n) {
  return "Demo stage " + n + " of " + DemoStages.length + ": " + DemoStages[n - 1] + ". " +
      (touching ? "Tap for the next stage." : "Any key for the next stage.");
}
function saystage(n) {
  if (n > DemoStages.length) return;
  demo.stage = n;
  say(stagetext(n));
}

// While the demo runs the footer keeps the height of its tallest stage, so that a stage's name
// wrapping onto another line never moves the picture: each stage's words are tried in an unseen
// copy of the footer at its width (again after a resize).
var footer = document.getElementById("bar");
function steadyfooter() {
  footer.style.minHeight = "";
  if (state !== "demo") return;
  var look = getComputedStyle(footer);
  var copy = footer.cloneNode(true);
  copy.setAttribute("aria-hidden", "true");
  copy.style.visibility = "hidden";
  copy.style.position = "absolute";
  copy.style.left = "0";
  copy.style.top = "0";
  copy.style.width = look.width;
  var words = copy.querySelector("#status");
  words.removeAttribute("aria-live");
  document.body.appendChild(copy);  // for this moment, the footer's ids twice: its rules hold
  var most = footer.getBoundingClientRect().height;
  for (var n = 1; n <= DemoStages.length; ++n) {
    words.textContent = stagetext(n);
    most = Math.max(most, copy.getBoundingClientRect().height);
  }
  document.body.removeChild(copy);
  footer.style.minHeight = (most - parseFloat(look.paddingTop) - parseFloat(look.paddingBottom) -
                            parseFloat(look.borderTopWidth) - parseFloat(look.borderBottomWidth)) + "px";
}

function paint() {
  if (!demo || !demo.graphics) return;
  var pixels = demo.heap.subarray(demo.window, demo.window + 64000);
  var out = demo.pixels;
  var lut = demo.lut;
  for (var i = 0; i < 64000; ++i) out[i] = lut[pixels[i]];
  demo.context.putImageData(demo.image, 0, 0);
  demo.frames += 1;
  demo.painting = requestAnimationFrame(paint);
}

// The MessageChannel gives the program its next slice as soon as the page has had its turn,
// without the clamping of setTimeout.
var channel = new MessageChannel();
var resumers = [];
channel.port1.onmessage = function () {
  var resume = resumers.shift();
  if (resume) resume();
};

// The demo's module is loaded once the reader's first screen has been painted, so that it costs
// the reader's start nothing; a demo asked for before that starts when it is in. It comes built
// twice: shapeshow-simd.js, with WebAssembly SIMD and bulk memory for the fills, where the engine
// validates both, and shapeshow.js, the same program without them, everywhere else. The query
// ?wasm=plain or ?wasm=simd takes that build whatever the engine has (the tests use it).
var demoBuild = null;  // "simd" or "plain", once chosen
function demobuild(query) {
  var asked = /[?&]wasm=(plain|simd)(?:&|$)/.exec(query);
  if (asked) return asked[1];
  return haswasmsimd() ? "simd" : "plain";
}
var demoScript = null;
function loaddemo(then) {
  if (window.ShapeShow) {
    if (then) then();
    return;
  }
  if (!demoScript) {
    demoBuild = demobuild(location.search);
    demoScript = document.createElement("script");
    demoScript.src = demoBuild === "simd" ? "shapeshow-simd.js" : "shapeshow.js";
    document.body.appendChild(demoScript);
  }
  if (then) demoScript.addEventListener("load", then);
}

function startdemo() {
  if (state === "demo") return;
  if (!window.ShapeShow) {
    loaddemo(startdemo);
    return;
  }
  var returnto = state;
  state = "demo";
  notice.hidden = true;
  say("");
  announce("");  // what the reader last said is not on the screen now
  showkeys();
  helpEl.textContent = demohelp();
  demoButton.hidden = true;
  steadyfooter();
  // The reader's words are not what is on the screen while the demo runs.
  mirror.setAttribute("aria-hidden", "true");
  var run = {
    heap: null, keys: 0, breakflag: 0, counters: 0, window: 0, graphics: false, stage: 0, holds: [],
    keywaiter: null, frames: 0, painting: 0, context: canvas.getContext("2d"),
    image: null, pixels: null, lut: new Uint32Array(256), echo: "", held: false
  };
  run.image = run.context.createImageData(320, 200);
  run.pixels = new Uint32Array(run.image.data.buffer);
  demo = run;
  ShapeShow({
    page: {
      attach: function (heap, keys, breakflag, counts) {
        run.heap = heap;
        run.keys = keys;
        run.breakflag = breakflag;
        run.counters = counts;
        var hold = /(?:^#|&)hold=(\d+(?:,\d+)*)/.exec(location.hash);
        run.holds = hold ? hold[1].split(",").map(Number) : [];
        return run.holds.length ? run.holds.shift() : 0;
      },
      graphics: function (heap, window, palette) {
        for (var c = 0; c < 256; ++c) {
          var p = palette + 3 * c;
          run.lut[c] = 0xff000000 | (heap[p + 2] << 16) | (heap[p + 1] << 8) | heap[p];
        }
        run.window = window;
        run.graphics = true;
        screenEl.hidden = true;
        fitcanvas();
        canvas.hidden = false;
        cancelAnimationFrame(run.painting);
        run.painting = requestAnimationFrame(paint);
      },
      text: function () {
        run.graphics = false;
        cancelAnimationFrame(run.painting);
        canvas.hidden = true;
        screenEl.hidden = false;
      },
      stage: function (n) {
        if (demo === run) saystage(n);
      },
      echo: function (text) { run.echo += text; },
      pause: function () {
        return new Promise(function (resolve) {
          resumers.push(resolve);
          channel.port2.postMessage(0);
        });
      },
      hold: function () {
        cancelAnimationFrame(run.painting);
        paint();
        run.held = true;
        return new Promise(function (resolve) {
          run.keywaiter = function () {
            run.held = false;
            resolve(run.holds.length ? run.holds.shift() : 0);
          };
        });
      },
      keyarrives: function () {
        return new Promise(function (resolve) { run.keywaiter = resolve; });
      },
      end: function (status) {
        run.graphics = false;
        cancelAnimationFrame(run.painting);
        if (demo === run) demo = null;
        canvas.hidden = true;
        screenEl.hidden = false;
        state = returnto;
        steadyfooter();
        helpEl.textContent = touching ? touchHelp : readerHelp;
        demoButton.hidden = false;
        mirror.removeAttribute("aria-hidden");
        announce("");
        if (status === 255) say("shapeshow: " + run.echo.trim() + " Ctrl+Break ended it (exit status 255).");
        else say("shapeshow ended (exit status " + status + ").");
        if (state === "ended") notice.hidden = false;
        showkeys();
        // Keys go to the reader again, and a key still held (the Space that ended the last
        // stage) has no button under it to press: the focus goes to the screen's room, which
        // screen readers read as the mirror.
        display.focus({ preventScroll: true });
        rechoose();
        return new Promise(function () {});
      }
    },
    print: function () {},
    printErr: function (text) { console.error(text); }
  });
}
