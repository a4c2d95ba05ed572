#!/usr/bin/env python3
"""An ending signal while the terminal has stopped reading (Ctrl-S, a stalled link).

issueview runs on a pseudo-terminal whose other side is read only until the front screen is up.
Keys then make it draw page after page until its writes block, and each ending signal must end
it by that same signal at once, with the terminal's modes given back, and what the terminal is
sent, once it reads again, must leave it on its primary screen with the cursor shown.

    blocked_signal.py ISSUEVIEW [SIGNAL...]
"""
import fcntl
import os
import resource
import select
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import termios
import time


children = []


def fail(what):
    print("FAIL:", what)
    for child in children:
        child.kill()
    sys.exit(1)


def syscall(pid):
    try:
        with open(f"/proc/{pid}/syscall") as f:
            return f.read().split()[0]
    except OSError as e:
        return str(e)


def run(binary, signame):
    sig = getattr(signal, "SIG" + signame)
    master, slave = os.openpty()
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 25, 80, 0, 0))
    before = termios.tcgetattr(slave)
    env = dict(os.environ, TERM="xterm-256color", LANG="C.UTF-8")

    def controlling():
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))  # a crash signal leaves no core file
        os.setsid()
        fcntl.ioctl(0, termios.TIOCSCTTY, 0)

    child = subprocess.Popen([binary], stdin=slave, stdout=slave, stderr=subprocess.DEVNULL,
                             env=env, preexec_fn=controlling)
    children.append(child)
    # Read until the front screen is drawn and the program waits for a key.
    seen = b""
    deadline = time.monotonic() + 20
    while b"Index" not in seen or syscall(child.pid) not in ("7", "271"):  # waiting for a key
        if time.monotonic() > deadline:
            fail(f"{signame}: no front screen; last bytes {seen[-200:]!r}")
        if select.select([master], [], [], 0.05)[0]:
            seen += os.read(master, 65536)
    # Nobody reads from now on. Open a section and page through it until a write blocks.
    os.write(master, b"\r" + b"\x1b[6~\x1b[5~" * 300)
    deadline = time.monotonic() + 20
    last = ""
    while True:
        last = syscall(child.pid)
        if last == "1":  # write(2), and it stays there
            time.sleep(0.2)
            if syscall(child.pid) == "1":
                break
        if time.monotonic() > deadline:
            fail(f"{signame}: the program never blocked in a write; last system call {last}")
        time.sleep(0.02)
    sent = time.monotonic()
    child.send_signal(sig)
    try:
        child.wait(timeout=10)
    except subprocess.TimeoutExpired:
        child.kill()
        fail(f"{signame}: still running 10 s after the signal, in system call {syscall(child.pid)}")
    took = time.monotonic() - sent
    if child.returncode != -sig:
        fail(f"{signame}: ended with {child.returncode}, not by the signal")
    after = termios.tcgetattr(slave)
    if after != before:
        fail(f"{signame}: terminal modes not given back: {before} -> {after}")
    # The terminal reads again: everything it was sent, played into a fresh pane, must leave that
    # pane as the program found it (primary screen, cursor shown). A marker written after the
    # program's last byte tells when all of it has been read.
    marker = b"\r\n-- all read --"
    writer = threading.Thread(target=os.write, args=(slave, marker))
    writer.start()
    deadline = time.monotonic() + 20
    while marker not in seen:
        if time.monotonic() > deadline:
            fail(f"{signame}: the terminal's output never came to an end; last {seen[-200:]!r}")
        if select.select([master], [], [], 0.05)[0]:
            seen += os.read(master, 65536)
    writer.join()
    seen = seen[:seen.index(marker)]
    os.close(master)
    os.close(slave)
    state = replay(seen)
    if state is not None and state != ("0", "1"):
        fail(f"{signame}: the terminal is left with alternate_on={state[0]} cursor_flag={state[1]}"
             f" (its last bytes {seen[-120:]!r})")
    print(f"ok: {signame} ended the blocked program in {took * 1000:.0f} ms"
          + ("" if state is None else ", and gave the terminal back"))


def replay(data):
    """Plays data into a fresh tmux pane and returns its (alternate_on, cursor_flag), or None
    without tmux. A marker printed after the data tells when tmux has taken all of it."""
    if not shutil.which("tmux"):
        return None
    with tempfile.TemporaryDirectory() as work:
        path = os.path.join(work, "sent")
        with open(path, "wb") as f:
            f.write(data)
        socket = f"issueview-blocked-{os.getpid()}"
        tm = ["tmux", "-L", socket, "-f", "/dev/null"]
        env = dict(os.environ, TERM="xterm-256color")
        env.pop("TMUX", None)
        subprocess.run(tm + ["new-session", "-d", "-s", "r", "-x", "80", "-y", "25",
                             f"cat {path}; printf 'played-%s' back; exec sleep 600"],
                       check=True, env=env)
        try:
            deadline = time.monotonic() + 20
            screen = ""
            while "played-back" not in screen:
                if time.monotonic() > deadline:
                    fail(f"the replayed bytes never finished; the pane shows {screen!r}")
                time.sleep(0.02)
                screen = subprocess.run(tm + ["capture-pane", "-p", "-J", "-t", "r"], env=env,
                                        capture_output=True, text=True).stdout
            shown = subprocess.run(tm + ["display", "-p", "-t", "r",
                                         "#{alternate_on} #{cursor_flag}"],
                                   env=env, capture_output=True, text=True).stdout.split()
            return tuple(shown)
        finally:
            subprocess.run(tm + ["kill-server"], env=env, capture_output=True)


def main():
    binary = sys.argv[1]
    # SEGV: a crash signal, whose give-back is written on the spot, in the handler.
    for name in sys.argv[2:] or ["TERM", "HUP", "INT", "QUIT", "SEGV"]:
        run(binary, name)


main()
