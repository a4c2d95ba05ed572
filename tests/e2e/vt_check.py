#!/usr/bin/env python3
"""The renderer's bytes in a VT emulator library (Debian's python3-pyte), cell by cell.

For each terminfo entry, the bytes the renderer sends on it through a walk of the issue (the clear
at the start, then the screen after each key) are fed to a pyte screen of that size, and after
each frame every cell is held against the screen the reader's core shows after the same keys:
its character, and where the entry has colours its background and, where the cell has ink, its
foreground (bright as bold, as pyte keeps it). The entries differ where the renderer must: erase that paints the background or
not (bce), the margins (am with and without xenl), colours or none (vt100).

    vt_check.py SCREEN_CHECK
"""
import subprocess
import sys

try:
    import pyte
except ImportError:
    print("pyte is not installed (Debian: python3-pyte)")
    sys.exit(77)

screen_check = sys.argv[1]
# Wide enough to move the highlight, open sections, scroll both ways by rows and pages, run past
# the end, go back to the menu and open another.
WALK = "ddude" + "d" * 3 + "u" + "DD" + "U" + "x" + "d" * 11 + "e" + "D" * 3 + "d" * 2 + "Uux" + "ue"
# pyte erases in its default colours, as a terminal without bce does: the entries are those.
TERMS = [  # entry, its colours (16: bright as 90-97; 8: bright as bold; 0: the characters alone),
    # and xenl
    ("tmux-256color", 16, True),
    ("screen", 8, True),
    ("ansi", 8, False),  # am without xenl: the last cell pushed in by an insert
    ("vt100", 0, True),
]
NAMES = ["black", "red", "green", "brown", "blue", "magenta", "cyan", "white"]


class Screen(pyte.Screen):
    """pyte's screen with what the entries need and pyte lacks: the scrolls of the whole region
    (SU, SD), 90-97 as the bright colours themselves (pyte takes them for bold and 30-37), and
    for an entry with am but not xenl the wrap at once after the last column (pyte always waits
    for the next character, as xenl does)."""

    def __init__(self, columns, lines, xenl):
        super().__init__(columns, lines)
        self.xenl = xenl

    def scroll_up(self, count=1):
        y = self.cursor.y
        self.cursor.y = self.margins.bottom if self.margins else self.lines - 1
        for _ in range(max(count, 1)):
            self.index()
        self.cursor.y = y

    def scroll_down(self, count=1):
        y = self.cursor.y
        self.cursor.y = self.margins.top if self.margins else 0
        for _ in range(max(count, 1)):
            self.reverse_index()
        self.cursor.y = y

    def select_graphic_rendition(self, *attrs, private=False):
        super().select_graphic_rendition(*[a - 60 if 90 <= a <= 97 else a for a in attrs])
        for a in attrs:
            fg = self.cursor.attrs.fg
            if 90 <= a <= 97:
                fg = "bright" + NAMES[a - 90]
            elif (30 <= a <= 39 or a == 0) and fg.startswith("bright"):
                fg = fg[len("bright"):]
            self.cursor.attrs = self.cursor.attrs._replace(fg=fg)

    def draw(self, data):
        for ch in data:
            super().draw(ch)
            if not self.xenl and self.cursor.x >= self.columns:
                self.carriage_return()
                self.linefeed()


class Stream(pyte.ByteStream):
    csi = dict(pyte.ByteStream.csi, S="scroll_up", T="scroll_down")


def run(args):
    return subprocess.run([screen_check, *args], capture_output=True, check=True).stdout


palette = run(["palette"]).decode().split()


def expected(rows, walk):
    screen = []
    for line in run([str(rows), walk or "-", "dump"]).decode().splitlines():
        row = []
        for cell in line.split():
            glyph, fg, bg, blink = cell.split(":")
            row.append((chr(int(glyph, 16)), palette.index("#" + fg), palette.index("#" + bg)))
        screen.append(row)
    return screen


def frames(rows, term):
    data = run([str(rows), WALK, "render", term])
    out, at = [], 0
    while at < len(data):
        end = data.index(b"\n", at)
        header = data[at:end].split()
        assert header[0] == b"FRAME", header
        length = int(header[1])
        out.append(data[end + 1:end + 1 + length])
        at = end + 1 + length
    return out


def compare(screen, want, rows, colours):
    """colours: 16 where bright is its own colour, 8 where it is bold, 0 for characters alone."""
    for r in range(rows):
        for c in range(80):
            ch, fg, bg = want[r][c]
            got = screen.buffer[r][c]
            if got.data != ch.replace("\x00", " ") and not (ch == "\x00" and got.data == " "):
                return f"row {r} column {c}: {got.data!r}, the buffer {ch!r}"
            if not colours:
                continue
            if ch in " \x00\u00a0":  # no ink: the foreground does not show
                look, wanted = got.bg, NAMES[bg & 7]
            elif colours == 16:
                look = (got.fg, got.bold, got.bg)
                wanted = (("bright" if fg >= 8 else "") + NAMES[fg & 7], False, NAMES[bg & 7])
            else:
                look = (got.fg, got.bold, got.bg)
                wanted = (NAMES[fg & 7], fg >= 8, NAMES[bg & 7])
            if look != wanted:
                return f"row {r} column {c} ({ch!r}): fg, bold, bg {look}, the buffer {wanted}"
    return ""


failures = 0
for rows in (24, 25, 50):
    for term, colours, xenl in TERMS:
        screen = Screen(80, rows, xenl)
        stream = Stream(screen)
        stream.use_utf8 = True
        sent = frames(rows, term)
        if len(sent) != len(WALK) + 1:
            print(f"FAIL ({term}, {rows} rows): {len(sent)} frames for {len(WALK)} keys")
            failures += 1
            continue
        for i, frame in enumerate(sent):
            stream.feed(frame)
            wrong = compare(screen, expected(rows, WALK[:i]), rows, colours)
            if wrong:
                print(f"FAIL ({term}, {rows} rows) after keys {WALK[:i] or '(none)'}: {wrong}")
                failures += 1
                break
        else:
            print(f"ok ({term}, {rows} rows): {len(sent)} screens")
sys.exit(1 if failures else 0)
