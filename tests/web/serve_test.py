#!/usr/bin/env python3
"""The page's server against a table of requests, on a small folder laid out as a web build is
(page-files.txt, page-policy.txt, the page's files and their .gz) with a build's other files
beside them, a subfolder, and links planted where a page file would be.

    serve_test.py SERVE_PY
"""
import gzip
import os
import socket
import subprocess
import sys
import tempfile
import time

serve_py = sys.argv[1]
failures = []


def fail(what):
    failures.append(what)
    print("FAIL: " + what)


def fixture(root, secret):
    files = {
        "index.html": b"<!DOCTYPE html><title>page</title>",
        "page.js": b"var page = 1;\n" * 40,
        "page.css": b"body { color: #aaa }\n",
        "CMakeCache.txt": b"CMAKE_HOME_DIRECTORY:INTERNAL=/home/someone/src\n",
        "build.ninja": b"rule cc\n",
        ".ninja_log": b"# ninja log v5\n",
    }
    for name, data in files.items():
        with open(os.path.join(root, name), "wb") as f:
            f.write(data)
    with open(os.path.join(root, "page.js.gz"), "wb") as f:
        f.write(gzip.compress(files["page.js"], mtime=0))
    os.mkdir(os.path.join(root, "CMakeFiles"))
    with open(os.path.join(root, "CMakeFiles", "x.txt"), "w") as f:
        f.write("x\n")
    # Listed, but links: one to a file outside, one to a page file; and a listed folder.
    os.symlink(secret, os.path.join(root, "linked.js"))
    os.symlink(os.path.join(root, "page.css"), os.path.join(root, "alias.css"))
    os.mkdir(os.path.join(root, "folder.js"))
    # page.css.gz is a link to the secret: a link is never sent, not even compressed.
    os.symlink(secret, os.path.join(root, "page.css.gz"))
    with open(os.path.join(root, "page-files.txt"), "w") as f:
        f.write("index.html\npage.js\npage.css\nlinked.js\nalias.css\nfolder.js\nmissing.js\n../outside\n")
    with open(os.path.join(root, "page-policy.txt"), "w") as f:
        f.write("default-src 'self'\n")
    return files


def request(port, raw):
    """Sends RAW as it stands and returns (status, headers, body) of the answer."""
    with socket.create_connection(("127.0.0.1", port), timeout=10) as s:
        s.sendall(raw)
        data = b""
        while True:
            chunk = s.recv(65536)
            if not chunk:
                break
            data += chunk
    head, _, body = data.partition(b"\r\n\r\n")
    lines = head.decode("latin-1").split("\r\n")
    status = int(lines[0].split()[1]) if lines and len(lines[0].split()) > 1 else 0
    headers = {}
    for line in lines[1:]:
        k, _, v = line.partition(":")
        headers[k.strip().lower()] = v.strip()
    return status, headers, body


def get(port, path, host=None, extra=b"", method=b"GET"):
    host = host if host is not None else ("127.0.0.1:%d" % port).encode()
    return request(port, method + b" " + path + b" HTTP/1.1\r\nHost: " + host + b"\r\n" + extra +
                   b"Connection: close\r\n\r\n")


with tempfile.TemporaryDirectory() as work:
    root = os.path.join(work, "web")
    os.mkdir(root)
    secret = os.path.join(work, "secret.txt")
    with open(secret, "w") as f:
        f.write("not for the page\n")
    files = fixture(root, secret)
    server = subprocess.Popen([sys.executable, serve_py, root, "0"], stdout=subprocess.PIPE,
                              stderr=subprocess.DEVNULL, text=True)
    try:
        url = server.stdout.readline().strip()
        if not url.startswith("http://127.0.0.1:"):
            fail("the server's first line is %r, not its address" % url)
            sys.exit(1)
        port = int(url.rsplit(":", 1)[1].rstrip("/"))
        mine = ("127.0.0.1:%d" % port).encode()

        # (what, request path, Host, extra headers, method, status, body expected)
        table = [
            ("the page", b"/", mine, b"", b"GET", 200, files["index.html"]),
            ("the page by name", b"/index.html", mine, b"", b"GET", 200, files["index.html"]),
            ("localhost is this host too", b"/page.css", b"localhost:%d" % port, b"", b"GET", 200, files["page.css"]),
            ("a query is not part of the name", b"/page.css?v=2", mine, b"", b"GET", 200, files["page.css"]),
            ("HEAD: the headers alone", b"/page.css", mine, b"", b"HEAD", 200, b""),
            ("a build file", b"/CMakeCache.txt", mine, b"", b"GET", 404, None),
            ("build.ninja", b"/build.ninja", mine, b"", b"GET", 404, None),
            ("a dot file", b"/.ninja_log", mine, b"", b"GET", 404, None),
            ("a folder: no listing", b"/CMakeFiles/", mine, b"", b"GET", 404, None),
            ("a file in a folder", b"/CMakeFiles/x.txt", mine, b"", b"GET", 404, None),
            ("the list itself", b"/page-files.txt", mine, b"", b"GET", 404, None),
            ("a .gz asked by name", b"/page.js.gz", mine, b"", b"GET", 404, None),
            ("traversal", b"/../secret.txt", mine, b"", b"GET", 404, None),
            ("traversal, escaped dots", b"/%2e%2e/secret.txt", mine, b"", b"GET", 404, None),
            ("traversal, escaped slash", b"/..%2fsecret.txt", mine, b"", b"GET", 404, None),
            ("a listed ../ name", b"/../outside", mine, b"", b"GET", 404, None),
            ("an absolute path", b"//etc/passwd", mine, b"", b"GET", 404, None),
            ("a full address as the path", b"http://127.0.0.1/index.html", mine, b"", b"GET", 400, None),
            ("a listed link out of the folder", b"/linked.js", mine, b"", b"GET", 404, None),
            ("a listed link to a page file", b"/alias.css", mine, b"", b"GET", 404, None),
            ("a listed folder", b"/folder.js", mine, b"", b"GET", 404, None),
            ("a listed file that is not there", b"/missing.js", mine, b"", b"GET", 404, None),
            ("%00 in the path", b"/index.html%00", mine, b"", b"GET", 400, None),
            ("%00 before a listed name", b"/%00index.html", mine, b"", b"GET", 400, None),
            ("a broken escape", b"/%zz", mine, b"", b"GET", 400, None),
            ("an escape that is not UTF-8", b"/%ff", mine, b"", b"GET", 400, None),
            ("a foreign Host (a name pointed at 127.0.0.1)", b"/", b"rebound.example:%d" % port, b"", b"GET", 400, None),
            ("a foreign Host, the port alone right", b"/", b"127.0.0.2:%d" % port, b"", b"GET", 400, None),
            ("the right address, another port", b"/", b"127.0.0.1:1", b"", b"GET", 400, None),
            ("no Host", None, None, None, None, 400, None),
            ("POST", b"/", mine, b"", b"POST", 405, None),
            ("PUT", b"/index.html", mine, b"", b"PUT", 405, None),
        ]
        for what, path, host, extra, method, status, body in table:
            if path is None:
                got = request(port, b"GET / HTTP/1.0\r\n\r\n")
            else:
                got = get(port, path, host, extra, method)
            if got[0] != status:
                fail("%s: %s, not %s" % (what, got[0], status))
            elif body is not None and got[2] != body:
                fail("%s: the body is not the file's" % what)
            if b"not for the page" in got[2] or b"CMAKE_HOME" in got[2]:
                fail("%s: a file outside the page was sent" % what)
            if status >= 400 and b"Traceback" in got[2]:
                fail("%s: a traceback was sent" % what)

        # Malformed request lines: a short 400, and the server goes on.
        for raw in (b"GARBAGE\r\n\r\n", b"GET\r\n\r\n", b"GET / HTTP/9.9\r\n\r\n", b"\x00\x01\x02\r\n\r\n"):
            status = request(port, raw)[0]
            if status not in (400, 505):
                fail("request %r: %s, not 400" % (raw, status))
        if get(port, b"/")[0] != 200:
            fail("the server stopped answering after malformed requests")

        # gzip: sent where the browser takes it and the build left one, never a link's.
        status, headers, body = get(port, b"/page.js", extra=b"Accept-Encoding: br, gzip;q=0.8\r\n")
        if headers.get("content-encoding") != "gzip" or gzip.decompress(body) != files["page.js"]:
            fail("page.js with gzip accepted: %s %s" % (status, headers.get("content-encoding")))
        if headers.get("vary") != "Accept-Encoding":
            fail("page.js: Vary %r" % headers.get("vary"))
        status, headers, body = get(port, b"/page.js")
        if "content-encoding" in headers or body != files["page.js"]:
            fail("page.js without gzip accepted was sent compressed")
        status, headers, body = get(port, b"/page.css", extra=b"Accept-Encoding: gzip\r\n")
        if status != 200 or "content-encoding" in headers or body != files["page.css"]:
            fail("page.css: the planted page.css.gz link was followed (%s)" % status)

        # The headers a page of its own files sends.
        status, headers, body = get(port, b"/")
        if headers.get("content-type") != "text/html; charset=utf-8":
            fail("index.html: Content-Type %r" % headers.get("content-type"))
        if "default-src 'self'" not in headers.get("content-security-policy", ""):
            fail("index.html: Content-Security-Policy %r" % headers.get("content-security-policy"))
        if headers.get("x-content-type-options") != "nosniff":
            fail("index.html: no nosniff")
        if "python" in headers.get("server", "").lower():
            fail("Server: %r" % headers.get("server"))
    finally:
        server.terminate()
        server.wait(timeout=10)

print("%d request(s) failed" % len(failures) if failures else "serve.py: every request answered as it should")
sys.exit(1 if failures else 0)
