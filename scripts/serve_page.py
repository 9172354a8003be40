#!/usr/bin/env python3
"""Serves a built web page as a static host does: each file with its type, and gzip-compressed
where that helps and the browser takes it.

  serve_page.py FOLDER [PORT]   serves FOLDER on http://127.0.0.1:PORT/ (8000) until interrupted

The page's tests and benchmarks serve it through serve() on a free port.
"""
import contextlib
import functools
import gzip
import http.server
import io
import os
import sys
import threading

# Stated here rather than guessed from /etc/mime.types, which a minimal machine may lack: a
# module script or a .wasm with the wrong type is refused or loads the slow way.
TYPES = {
    ".html": "text/html; charset=utf-8",
    ".js": "text/javascript; charset=utf-8",
    ".css": "text/css; charset=utf-8",
    ".json": "application/json",
    ".webmanifest": "application/manifest+json",
    ".wasm": "application/wasm",
    ".svg": "image/svg+xml",
    ".png": "image/png",
    ".woff2": "font/woff2",
    ".txt": "text/plain; charset=utf-8",
}
# WOFF2 and PNG are compressed already.
COMPRESSIBLE = {".html", ".js", ".css", ".json", ".webmanifest", ".wasm", ".svg", ".txt"}


class Handler(http.server.SimpleHTTPRequestHandler):
    use_gzip = True
    extra_headers = {}
    quiet = True

    def guess_type(self, path):
        return TYPES.get(os.path.splitext(path)[1].lower(), "application/octet-stream")

    def end_headers(self):
        for name, value in self.extra_headers.items():
            self.send_header(name, value)
        # A cache may keep either form of a compressed file: it must ask by Accept-Encoding.
        self.send_header("Vary", "Accept-Encoding")
        super().end_headers()

    def send_head(self):
        path = self.translate_path(self.path)
        if os.path.isdir(path) and self.path.split("?")[0].endswith("/"):
            path = os.path.join(path, "index.html")
        ext = os.path.splitext(path)[1].lower()
        if not (self.use_gzip and ext in COMPRESSIBLE and os.path.isfile(path)
                and "gzip" in self.headers.get("Accept-Encoding", "")):
            return super().send_head()
        with open(path, "rb") as f:
            body = gzip.compress(f.read(), compresslevel=9, mtime=0)
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(path))
        self.send_header("Content-Encoding", "gzip")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        return io.BytesIO(body)

    def log_message(self, *args):
        if not self.quiet:
            super().log_message(*args)


def handler(folder, use_gzip=True, headers=None, quiet=True):
    return functools.partial(
        type("PageHandler", (Handler,), {"use_gzip": use_gzip, "extra_headers": headers or {},
                                          "quiet": quiet}),
        directory=folder)


@contextlib.contextmanager
def serve(folder, use_gzip=False, headers=None):
    """Serves the folder on a free port of 127.0.0.1, gzip -9 compressed where that helps and
    the browser takes it, with the extra headers; yields the base URL."""
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler(folder, use_gzip, headers))
    thread = threading.Thread(target=server.serve_forever, daemon=True)
    thread.start()
    try:
        yield "http://127.0.0.1:%d/" % server.server_port
    finally:
        server.shutdown()
        server.server_close()


def main():
    if len(sys.argv) not in (2, 3):
        sys.exit(__doc__.strip())
    port = int(sys.argv[2]) if len(sys.argv) == 3 else 8000
    server = http.server.ThreadingHTTPServer(("127.0.0.1", port),
                                             handler(sys.argv[1], quiet=False))
    print("The page is at http://127.0.0.1:%d/ (Ctrl+C stops the server)" % port, flush=True)
    with contextlib.suppress(KeyboardInterrupt):
        server.serve_forever()


if __name__ == "__main__":
    main()
