// BIOS key words: what the PC's keyboard read would give for a browser's key press, and the
// reader's keys by name from the project's table of keys (ReaderKeys, page_tables.js).

// Scan codes of the PC keyboard by the key's position (KeyboardEvent.code).
var scanByCode = {
  Escape: 0x01, Minus: 0x0c, Equal: 0x0d, Backspace: 0x0e, Tab: 0x0f, BracketLeft: 0x1a,
  BracketRight: 0x1b, Enter: 0x1c, NumpadEnter: 0x1c, Semicolon: 0x27, Quote: 0x28,
  Backquote: 0x29, Backslash: 0x2b, Comma: 0x33, Period: 0x34, Slash: 0x35, Space: 0x39,
  NumpadMultiply: 0x37, NumpadSubtract: 0x4a, NumpadAdd: 0x4e, NumpadDivide: 0x35,
  Numpad7: 0x47, Numpad8: 0x48, Numpad9: 0x49, Numpad4: 0x4b, Numpad5: 0x4c, Numpad6: 0x4d,
  Numpad1: 0x4f, Numpad2: 0x50, Numpad3: 0x51, Numpad0: 0x52, NumpadDecimal: 0x53
};
(function () {
  var rows = [["QWERTYUIOP", 0x10], ["ASDFGHJKL", 0x1e], ["ZXCVBNM", 0x2c]];
  for (var r = 0; r < rows.length; ++r) {
    for (var i = 0; i < rows[r][0].length; ++i) scanByCode["Key" + rows[r][0][i]] = rows[r][1] + i;
  }
  for (var d = 1; d <= 10; ++d) scanByCode["Digit" + (d % 10)] = 1 + d;
})();

// The keys of the project's one table (ReaderKeys, page_tables.js) by name, as BIOS words.
var keyByName = {};
ReaderKeys.forEach(function (k) { keyByName[k.name] = k.word; });
var KeyEsc = keyByName.Esc, KeyEnter = keyByName.Enter, KeyUp = keyByName.Up,
    KeyDown = keyByName.Down, KeyPgUp = keyByName.PgUp, KeyPgDn = keyByName.PgDn;
var KeySpace = (scanByCode.Space << 8) | 0x20;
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
  var scan = scanByCode.hasOwnProperty(e.code) ? scanByCode[e.code] : 0;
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
