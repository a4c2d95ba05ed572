// BIOS key words: what the PC's keyboard read would give for a browser's key press, and the
// reader's keys by name from the project's table of keys (ReaderKeys, page_tables.js).

// Scan codes of the PC keyboard by the key's position (KeyboardEvent.code): ScanByCode, from the
// PC layer's one table (page_tables.js, platform/pc/scan_codes.cpp).

// The keys of the project's one table (ReaderKeys, page_tables.js) by name, as BIOS words.
var keyByName = {};
ReaderKeys.forEach(function (k) { keyByName[k.name] = k.word; });
var KeyEnter = keyByName.Enter, KeyUp = keyByName.Up,
    KeyDown = keyByName.Down, KeyPgUp = keyByName.PgUp, KeyPgDn = keyByName.PgDn;
var KeySpace = (ScanByCode.Space << 8) | 0x20;
// The reader's own keys: the table's rows with something to do.
var readerKeys = ReaderKeys.filter(function (k) { return k.action; });

// Keys whose BIOS entry has character code 0 (the table's words with a zero low byte), by what
// the key does (KeyboardEvent.key), so the keypad's arrows with Num Lock off are arrows and its
// digits with Num Lock on are digits.
var domKey = { Up: "ArrowUp", Down: "ArrowDown", Left: "ArrowLeft", Right: "ArrowRight",
               PgUp: "PageUp", PgDn: "PageDown", Ins: "Insert", Del: "Delete" };
var extendedByKey = {};
ReaderKeys.forEach(function (k) {
  if ((k.word & 0xff) === 0) extendedByKey[domKey[k.name] || k.name] = k.word >> 8;
});

var asciiByKey = { Enter: 13, Escape: 27, Backspace: 8, Tab: 9 };

// The key word the BIOS keyboard read would return for this key press, or -1 for a key that
// leaves no entry (Shift, Ctrl, Alt and the like on their own).
function biosword(e) {
  if (extendedByKey.hasOwnProperty(e.key)) return extendedByKey[e.key] << 8;
  var scan = ScanByCode.hasOwnProperty(e.code) ? ScanByCode[e.code] : 0;
  var ascii = -1;
  if (asciiByKey.hasOwnProperty(e.key)) ascii = asciiByKey[e.key];
  else if (e.key.length === 1 && e.key.charCodeAt(0) < 128) ascii = e.key.charCodeAt(0);
  if (ascii < 0) return scan ? scan << 8 : -1;
  if (e.altKey) ascii = 0;
  else if (e.ctrlKey && /^[a-zA-Z]$/.test(e.key)) ascii = e.key.toUpperCase().charCodeAt(0) - 64;
  return (scan << 8) | ascii;
}

function isbreak(e) {
  return e.key === "Cancel" || (e.code === "Pause" && e.ctrlKey);
}
