#!/usr/bin/env python3
"""Serves the web build on the loopback interface.

Only files under the site folder are served. A file with a precompressed NAME.gz beside it is sent
compressed when the browser accepts gzip. Every answer says Cache-Control: no-cache, so the page's
service worker, not the browser's HTTP cache, decides what a second visit loads.
"""
import argparse
import http.server
import os
import signal
import sys
import urllib.parse

TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".mjs": "text/javascript; charset=utf-8",
    ".wasm": "application/wasm",
    ".data": "application/octet-stream",
    ".webmanifest": "application/manifest+json",
    ".json": "application/json",
    ".png": "image/png",
    ".svg": "image/svg+xml",
    ".ico": "image/x-icon",
    ".css": "text/css; charset=utf-8",
    ".txt": "text/plain; charset=utf-8",
    ".gz": "application/gzip",
}


def accepts_gzip(header):
    """True when an Accept-Encoding value allows gzip (q=0 refuses it; "*" stands for the rest)."""
    q = {}
    for part in (header or "").split(","):
        fields = [f.strip() for f in part.split(";")]
        if not fields[0]:
            continue
        weight = 1.0
        for f in fields[1:]:
            if f.lower().startswith("q="):
                try:
                    weight = float(f[2:])
                except ValueError:
                    weight = 0.0
        q[fields[0].lower()] = weight
    for name in ("gzip", "x-gzip", "*"):
        if name in q:
            return q[name] > 0
    return False


class Handler(http.server.BaseHTTPRequestHandler):
    root = ""
    protocol_version = "HTTP/1.1"

    def version_string(self):
        return "vornel-web"

    def do_GET(self):
        self.respond(body=True)

    def do_HEAD(self):
        self.respond(body=False)

    def resolve(self):
        """The real path of the requested file, or None when it is not a file under the root."""
        path = urllib.parse.urlsplit(self.path).path
        path = urllib.parse.unquote(path, errors="strict")
        if "\0" in path or "\\" in path:
            return None
        parts = [p for p in path.split("/") if p not in ("", ".")]
        if ".." in parts:
            return None
        full = os.path.realpath(os.path.join(self.root, *parts))
        if full != self.root and not full.startswith(self.root + os.sep):
            return None  # a symlink out of the site
        if os.path.isdir(full):
            full = os.path.join(full, "index.html")
        return full if os.path.isfile(full) else None

    def respond(self, body):
        try:
            full = self.resolve()
        except UnicodeDecodeError:
            full = None
        if full is None:
            self.send_error(404, "Not found")
            return
        ext = os.path.splitext(full)[1].lower()
        ctype = TYPES.get(ext, "application/octet-stream")
        send = full
        encoding = None
        gz = full + ".gz"
        if ext != ".gz" and os.path.isfile(gz) and accepts_gzip(self.headers.get("Accept-Encoding")):
            send, encoding = gz, "gzip"
        try:
            f = open(send, "rb")
        except OSError:
            self.send_error(404, "Not found")
            return
        with f:
            size = os.fstat(f.fileno()).st_size
            self.send_response(200)
            self.send_header("Content-Type", ctype)
            self.send_header("Content-Length", str(size))
            if encoding:
                self.send_header("Content-Encoding", encoding)
            if ext != ".gz" and os.path.isfile(gz):
                self.send_header("Vary", "Accept-Encoding")
            self.send_header("Cache-Control", "no-cache")
            self.send_header("X-Content-Type-Options", "nosniff")
            self.end_headers()
            if body:
                try:
                    while True:
                        chunk = f.read(1 << 16)
                        if not chunk:
                            break
                        self.wfile.write(chunk)
                except (BrokenPipeError, ConnectionResetError):
                    pass

    def log_message(self, fmt, *args):
        if not self.server.quiet:
            sys.stderr.write("web-serve: %s %s\n" % (self.address_string(), fmt % args))


def main():
    ap = argparse.ArgumentParser(description="Serve the web build on 127.0.0.1.")
    ap.add_argument("--root", required=True, help="the site folder")
    ap.add_argument("--port", type=int, default=8080, help="0 picks a free port")
    ap.add_argument("--port-file", help="write the chosen port into this file")
    ap.add_argument("--quiet", action="store_true", help="no line per request")
    args = ap.parse_args()
    if not 0 <= args.port <= 65535:
        ap.error("port out of range")
    root = os.path.realpath(args.root)
    if not os.path.isdir(root):
        sys.exit("web-serve: no folder %s" % args.root)
    Handler.root = root
    try:
        httpd = http.server.ThreadingHTTPServer(("127.0.0.1", args.port), Handler)
    except OSError as e:
        sys.exit("web-serve: cannot listen on 127.0.0.1:%d: %s" % (args.port, e.strerror))
    httpd.daemon_threads = True
    httpd.quiet = args.quiet
    port = httpd.server_address[1]
    if args.port_file:
        tmp = args.port_file + ".tmp"
        with open(tmp, "w") as f:
            f.write("%d\n" % port)
        os.replace(tmp, args.port_file)
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(0))
    sys.stderr.write("web-serve: %s on 127.0.0.1 only; Ctrl-C stops\n" % root)
    print("serving http://127.0.0.1:%d/" % port, flush=True)
    try:
        httpd.serve_forever()
    except KeyboardInterrupt:
        pass
    finally:
        httpd.server_close()


if __name__ == "__main__":
    main()
