#!/usr/bin/env python3
"""issueview in a real terminal emulator: xterm under its own Xvfb, read back two ways.

The colours come from a window capture (xwd): xterm's sixteen palette colours are set to the VGA
colours the renderer sends as them, so every pixel of every cell must be the cell's foreground or
background colour, the background must show, and a cell with ink must show its foreground. The characters
come from xterm's own dump of its screen (the printer's "print composed display"), row by row.
Both are held against the screen the reader's core shows after the same keys
(reader_screen_check ... dump). Every wait polls afresh and fails with what it last saw.

    xterm_check.py ISSUEVIEW SCREEN_CHECK ROWS
"""
import atexit
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

issueview, screen_check, rows = sys.argv[1], sys.argv[2], int(sys.argv[3])
for tool in ("Xvfb", "xterm", "xwd", "xdotool"):
    if not shutil.which(tool):
        print(f"{tool} is not installed")
        sys.exit(77)

work = tempfile.mkdtemp()
processes = []


def cleanup():
    for p in reversed(processes):
        p.kill()
        p.wait()
    shutil.rmtree(work, ignore_errors=True)


atexit.register(cleanup)


def fail(what):
    print(f"FAIL (xterm, {rows} rows): {what}")
    for log in ("xvfb.log", "xterm.log", "stderr"):
        try:
            text = open(os.path.join(work, log)).read().strip()
        except OSError:
            text = ""
        if text:  # the end of it: Xvfb first reports every display it found taken
            print(f"--- {log}:\n" + "\n".join(text.splitlines()[-6:]))
    sys.exit(1)


def waitfor(what, check, seconds=30):
    """Polls check() afresh until it returns (True, ...); fails with what it last returned."""
    deadline = time.monotonic() + seconds
    while True:
        ok, last = check()
        if ok:
            return last
        if time.monotonic() > deadline:
            fail(f"timed out waiting for {what}; last seen: {last}")
        time.sleep(0.05)


# ---- the X server and the terminal ----
# Xvfb picks a free display and writes its number into a file.
number = os.path.join(work, "display")
with open(number, "w") as f:
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(f.fileno()), "-screen", "0", "1280x1400x24",
                             "-nolisten", "tcp"], pass_fds=[f.fileno()],
                            stderr=open(os.path.join(work, "xvfb.log"), "w"))
processes.append(xvfb)


def display_known():
    if xvfb.poll() is not None:
        fail(f"Xvfb ended with status {xvfb.returncode}")
    text = open(number).read()
    return text.endswith("\n"), text or "no display number yet"


display = ":" + waitfor("the X server", display_known).strip()
env = dict(os.environ, DISPLAY=display, LANG="C.UTF-8")
for name in ("TMUX", "COLORTERM"):
    env.pop(name, None)

run = os.path.join(work, "run.sh")
with open(run, "w") as f:
    f.write(f"""tty > {work}/tty.tmp && mv {work}/tty.tmp {work}/tty
TERM=xterm-256color "{issueview}" 2>{work}/stderr
echo $? > {work}/status.tmp && mv {work}/status.tmp {work}/status
""")
dump = os.path.join(work, "dump")
resources = [
    "XTerm*printerCommand: cat >> " + dump, "XTerm*printAttributes: 0",
    "XTerm*faceName: DejaVu Sans Mono:antialias=false:hinting=false:size=10",
    "XTerm*internalBorder: 0", "XTerm*borderWidth: 0", "XTerm*scrollBar: false",
    "XTerm*cursorBlink: false", "XTerm*allowBoldFonts: false", "XTerm*boldColors: false",
    "XTerm*utf8: 1", "XTerm*locale: false",
]
palette = subprocess.run([screen_check, "palette"], capture_output=True, text=True,
                         check=True).stdout.split()
resources += [f"XTerm*color{i}: {rgb}" for i, rgb in enumerate(palette)]
# -hold: the window stays, with its last screen, once the program and its shell have ended.
xterm_args = ["xterm", "-hold", "-geometry", f"80x{rows}+0+0", "-title", "issueview-check"]
for res in resources:
    xterm_args += ["-xrm", res]
xterm = subprocess.Popen(xterm_args + ["-e", "sh", run], env=env,
                         stderr=open(os.path.join(work, "xterm.log"), "w"))
processes.append(xterm)


def tty_known():
    p = os.path.join(work, "tty")
    return os.path.exists(p), "no tty yet"


waitfor("the terminal to start", tty_known)
tty = open(os.path.join(work, "tty")).read().strip()


def window():
    out = subprocess.run(["xdotool", "search", "--name", "issueview-check"], env=env,
                         capture_output=True, text=True).stdout.split()
    return bool(out), out[0] if out else "no window"


wid = waitfor("the xterm window", window)


def keys(*names):
    subprocess.run(["xdotool", "windowfocus", "--sync", wid], env=env, check=False)
    subprocess.run(["xdotool", "key", "--delay", "30", *names], env=env, check=True)


# ---- what the screen should be ----
def expected(walk):
    out = subprocess.run([screen_check, str(rows), walk or "-", "dump"], capture_output=True,
                         text=True, check=True).stdout.splitlines()
    screen = []
    for line in out:
        row = []
        for cell in line.split():
            glyph, fg, bg, blink = cell.split(":")
            row.append((chr(int(glyph, 16)), int(fg, 16), int(bg, 16), blink == "1"))
        screen.append(row)
    return screen


# ---- the window's pixels ----
def capture():
    data = subprocess.run(["xwd", "-silent", "-id", wid], env=env, capture_output=True).stdout
    if len(data) < 100:
        return None
    h = struct.unpack(">25I", data[:100])
    header_size, width, height = h[0], h[4], h[5]
    bits_per_pixel, bytes_per_line, ncolors, byte_order = h[11], h[12], h[19], h[7]
    if bits_per_pixel != 32:
        return None
    start = header_size + ncolors * 12
    pixels = data[start:start + bytes_per_line * height]
    if len(pixels) < bytes_per_line * height:
        return None
    return width, height, bytes_per_line, pixels, byte_order


def pixel(img, x, y):
    width, height, bpl, pixels, byte_order = img
    i = y * bpl + x * 4
    v = pixels[i:i + 4]
    value = int.from_bytes(v, "little" if byte_order == 0 else "big")
    return value & 0xFFFFFF


def inkless(ch):
    return ch in " \u00a0\u0000"


def colours_match(want):
    img = capture()
    if img is None:
        return False, "no capture"
    width, height = img[0], img[1]
    if width % 80 or height % rows:
        return False, f"window {width}x{height} is not 80 x {rows} whole cells"
    cw, chh = width // 80, height // rows
    for r in range(rows):
        for c in range(80):
            ch, fg, bg, blink = want[r][c]
            seen = set()
            for y in range(r * chh, (r + 1) * chh):
                for x in range(c * cw, (c + 1) * cw):
                    seen.add(pixel(img, x, y))
            allowed = {fg, bg}
            if blink:
                continue
            if not seen <= allowed:
                extra = ", ".join(f"#{v:06x}" for v in sorted(seen - allowed))
                return False, (f"row {r} column {c} ({ch!r}): colours {extra} beside "
                               f"#{fg:06x} on #{bg:06x}")
            if inkless(ch) and seen != {bg}:
                return False, f"row {r} column {c}: a blank cell not in #{bg:06x}"
            if ch not in "\u2588" and bg not in seen:
                return False, f"row {r} column {c} ({ch!r}): no background #{bg:06x}"
            if not inkless(ch) and fg != bg and fg not in seen:
                return False, f"row {r} column {c} ({ch!r}): no foreground #{fg:06x}"
    return True, "all cells"


# ---- xterm's dump of its screen ----
dumps = 0


def dumped_rows():
    try:
        data = open(dump, "rb").read()
    except OSError:
        return b""
    return data


def text_matches(want):
    """Asks xterm for a dump of its screen and holds its rows against the expected glyphs."""
    global dumps
    before = len(dumped_rows())
    with open(tty, "w") as t:
        t.write("\x1b[?10i")  # MC: print the composed display
    def complete():
        data = dumped_rows()[before:]
        return data.count(b"\n") >= rows and data.endswith(b"\n"), data
    data = waitfor("xterm's dump of its screen", complete)
    dumps += 1
    # One row a line, the blanks at its end cut off.
    got = data.decode("utf-8", "replace").split("\n")[:rows]
    for r in range(rows):
        line = "".join(cell[0] for cell in want[r]).replace("\x00", " ").rstrip()
        if got[r].rstrip() != line:
            return False, f"row {r}: xterm shows {got[r]!r}, the buffer {line!r}"
    return True, "all rows"


def screen_is(walk, what):
    want = expected(walk)
    waitfor(f"{what}: every cell's colours", lambda: colours_match(want))
    ok, last = text_matches(want)
    if not ok:
        fail(f"{what}: {last}")


walk = ""
screen_is(walk, "the front screen")
for k, name in (("d", "Down"), ("e", "Return"), ("D", "Next"), ("d", "Down"), ("U", "Prior"),
                ("x", "Escape"), ("u", "Up")):
    walk += k
    keys(name)
    screen_is(walk, f"after keys {walk}")
keys("Escape")


def ended():
    p = os.path.join(work, "status")
    return os.path.exists(p), "still running"


waitfor("the program to end", ended)
status = open(os.path.join(work, "status")).read().strip()
if status != "0":
    fail(f"exit status {status}: {open(os.path.join(work, 'stderr')).read()}")
print(f"ok (xterm, {rows} rows): {len(walk) + 1} screens, colours and characters")
