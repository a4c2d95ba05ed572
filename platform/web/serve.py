#!/usr/bin/env python3
"""Serves the built page on 127.0.0.1, and nothing but the page.

    serve.py DIR PORT

Only the files named in DIR/page-files.txt (which the web build writes) are served, "/" being
index.html: no folder listings, no build files, nothing reached through a link. A request must
name this server in its Host header (127.0.0.1:PORT or localhost:PORT), so that a page elsewhere
cannot read this one by pointing a name of its own at 127.0.0.1. Where the browser takes gzip and
the build left NAME.gz beside NAME, that is sent instead. PORT 0 picks a free port. The first
line on standard output is the page's address.
"""

import errno
import http.server
import os
import re
import socketserver
import stat
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".wasm": "application/wasm",
}


def servedfiles(root):
    """The names page-files.txt lists: plain names of this folder, nothing with a path in it."""
    names = set()
    with open(os.path.join(root, "page-files.txt"), encoding="utf-8") as listing:
        for line in listing:
            name = line.strip()
            if name and "/" not in name and name not in (".", ".."):
                names.add(name)
    return names


def openregular(root, name):
    """An open descriptor of ROOT/NAME if it is a regular file reached by no link, else None."""
    try:
        dirfd = os.open(root, os.O_RDONLY | os.O_DIRECTORY)
    except OSError:
        return None
    try:
        fd = os.open(name, os.O_RDONLY | os.O_NOFOLLOW | os.O_NONBLOCK, dir_fd=dirfd)
    except OSError as e:
        if e.errno not in (errno.ENOENT, errno.ELOOP, errno.EACCES, errno.ENOTDIR):
            raise
        return None
    finally:
        os.close(dirfd)
    if not stat.S_ISREG(os.fstat(fd).st_mode):
        os.close(fd)
        return None
    return fd


class PageHandler(http.server.BaseHTTPRequestHandler):
    def version_string(self):
        return "issue-page"
    protocol_version = "HTTP/1.0"

    def log_message(self, format, *args):
        sys.stderr.write("%s %s\n" % (self.address_string(), format % args))

    def refuse(self, code, why):
        # A request too old or too broken to say its version still gets a status line.
        if self.request_version == "HTTP/0.9":
            self.request_version = "HTTP/1.0"
        body = (why + "\n").encode("ascii")
        self.send_response(code)
        self.send_header("Content-Type", "text/plain; charset=utf-8")
        self.send_header("Content-Length", str(len(body)))
        self.send_header("X-Content-Type-Options", "nosniff")
        self.end_headers()
        if self.command != "HEAD":
            self.wfile.write(body)

    def send_error(self, code, message=None, explain=None):
        # The request line or headers could not be read: a short answer, never a page about it.
        self.close_connection = True
        self.command = self.command if isinstance(getattr(self, "command", None), str) else "GET"
        self.refuse(code, message or "bad request")

    def name(self):
        """The served file a path names, or a refusal (code, words)."""
        target = self.path
        if not target.startswith("/"):
            return (400, "the path must start with /")
        path = target.split("?", 1)[0].split("#", 1)[0]
        try:
            path = urllib.parse.unquote(path, encoding="utf-8", errors="strict")
        except UnicodeDecodeError:
            return (400, "the path is not UTF-8")
        if re.search(r"%(?![0-9A-Fa-f]{2})", target) or any(ord(c) < 0x20 or ord(c) == 0x7F for c in path):
            return (400, "malformed path")
        name = path[1:] or "index.html"
        if name not in self.server.served:
            return (404, "not found")
        return name

    def host_is_mine(self):
        host = self.headers.get("Host")
        port = self.server.server_address[1]
        return host in ("127.0.0.1:%d" % port, "localhost:%d" % port)

    def answer(self, body):
        if len(self.headers.get_all("Host") or []) != 1 or not self.host_is_mine():
            return self.refuse(400, "this server answers to 127.0.0.1:%d only" % self.server.server_address[1])
        name = self.name()
        if isinstance(name, tuple):
            return self.refuse(*name)
        accepts = [e.split(";")[0].strip() for e in self.headers.get("Accept-Encoding", "").split(",")]
        fd, encoding = None, None
        if "gzip" in accepts:
            fd = openregular(self.server.root, name + ".gz")
            encoding = "gzip" if fd is not None else None
        if fd is None:
            fd = openregular(self.server.root, name)
        if fd is None:
            return self.refuse(404, "not found")
        with os.fdopen(fd, "rb") as f:
            data = f.read()
        self.send_response(200)
        self.send_header("Content-Type", TYPES.get(os.path.splitext(name)[1], "application/octet-stream"))
        self.send_header("Content-Length", str(len(data)))
        if encoding:
            self.send_header("Content-Encoding", encoding)
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Cache-Control", "no-cache")
        self.send_header("X-Content-Type-Options", "nosniff")
        self.send_header("Referrer-Policy", "no-referrer")
        if name.endswith(".html"):
            self.send_header("Content-Security-Policy", self.server.policy)
        self.end_headers()
        if body:
            self.wfile.write(data)

    def do_GET(self):
        self.answer(True)

    def do_HEAD(self):
        self.answer(False)

    def __getattr__(self, attr):
        # Every other method: refused, as a method this server does not have.
        if attr.startswith("do_"):
            return lambda: self.refuse(405, "only GET and HEAD")
        raise AttributeError(attr)


class PageServer(socketserver.ThreadingMixIn, http.server.HTTPServer):
    daemon_threads = True
    allow_reuse_address = True


def main():
    if len(sys.argv) != 3:
        sys.stderr.write("usage: serve.py DIR PORT\n")
        return 2
    root, port = os.path.abspath(sys.argv[1]), int(sys.argv[2])
    server = PageServer(("127.0.0.1", port), PageHandler)
    server.root = root
    server.served = servedfiles(root)
    # The page's own policy, with what only a header can say: no page elsewhere frames it.
    with open(os.path.join(root, "page-policy.txt"), encoding="utf-8") as f:
        server.policy = f.read().strip() + "; frame-ancestors 'self'"
    print("http://127.0.0.1:%d/" % server.server_address[1], flush=True)
    try:
        server.serve_forever()
    except KeyboardInterrupt:
        pass
    return 0


if __name__ == "__main__":
    sys.exit(main())
