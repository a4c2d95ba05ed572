// The page around the two programs: the reader's text screen drawn from the face's cells, the
// demo's window through the VGA palette, both fitted to the window on whole device pixels
// whatever its size, the keyboard of both as BIOS key words, with a key bar, taps and swipes
// standing in for the keyboard on a touch screen, and the screen's words for screen readers.
//
// Each program is a module of its own, started fresh for every run, so its static state starts as
// on a PC. The reader ends by returning from main (the page's async call of main resolves), the
// demo by telling the page its exit status (end), after which it stays suspended until dropped.
// While the demo runs, the reader stays suspended in its key read and gets no keys; the demo's
// end shows the reader's screen again.
//
// The page's script is written by concern in the files of this folder, joined at build time
// into one closure (page.js in the build folder; the order is PAGE_SCRIPTS in
// platform/web/CMakeLists.txt), so that the page still works from file://. Names declared at the
// top of one file are seen by all; code that runs as the page loads runs in that order:
//   common.js   the page's elements and the screen's sizes
//   keys.js     BIOS key words from keyboard events, and the reader's keys from ReaderKeys
//   screen.js   the text screen: its fit in the room, its rows chosen, its cells painted
//   mirror.js   what screen readers get: the mirror of the rows and the live region
//   reader.js   a run of the reader: its module, its key queue, its told place, a refit
//   fallback.js what a browser without WebAssembly is told, and offered instead
//   demo.js     a run of the demo: its module, its key buffer, its picture and stages
//   input.js    keys, the key bar, taps, swipes and the wheel, touch mode and resizes
//   offline.js  the service worker's registration, over http(s) only
//   testapi.js  window.issuePage, the read-only views the tests and measurements use
//   start.js    the first reader, its front screen painted at once
// Plain ES2015: no destructuring, spread or optional chaining (see platform/web/README.md).

var display = document.getElementById("display");
var textEl = document.getElementById("text");  // the rows as text, for selecting and copying
var canvas = document.getElementById("vga");
var notice = document.getElementById("notice");
var statusEl = document.getElementById("status");
var demoButton = document.getElementById("rundemo");
var keyBar = document.getElementById("keys");
var helpEl = document.getElementById("help");
var mirror = document.getElementById("mirror");

var MinRows = 25;
var MaxRows = 50;
// Mode 13h's 320x200 fills a 4:3 tube: the height of a pixel over its width (the text mode's is
// pixelshape below).
var VgaPixel = (320 / 200) / (4 / 3);
var CellWidth = 9;
var CellHeight = 16;
