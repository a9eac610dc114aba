#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The page as a web server hands it out, in headless Chromium: it starts the
program where it can and says why in Czech where it cannot.

    served_page_test.py SITE

SITE is the page's folder (the unpacked zip). The server, on 127.0.0.1 and a
free port, serves SITE under several prefixes, each a server of another kind:
/ as it is, /missing/ without the .wasm, /plain/ with the .wasm as text/plain,
/truncated/ with only the .wasm's first kilobytes, /broken/ with a .wasm
whose connection closes after its first kilobytes, short of the length it
announced, /no-wasm/ with a page in a browser without WebAssembly (a script
ahead of the page's removes it). The file:// case opens
SITE's index.html itself.
"""
import functools
import http.server
import pathlib
import sys
import threading

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent / "e2e"))
from browser import Browser  # noqa: E402

STARTED = None  # the program's screen shows, the notice is gone
CASES = [
    # prefix, what the notice must begin with (STARTED: the program runs)
    ("/", STARTED),
    ("/plain/", STARTED),
    ("/missing/", "Program se nepodařilo stáhnout (spirala.wasm): server odpověděl 404"),
    ("/truncated/", "Soubor spirala.wasm není program"),
    ("/broken/", "Program se nepodařilo stáhnout (spirala.wasm): spojení se serverem selhalo"),
    ("/no-wasm/", "Tento prohlížeč neumí spouštět programy WebAssembly."),
    ("file", "Stránka je otevřená ze souboru."),
]


class Handler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass

    def send_bytes(self, data, content_type, length=None):
        """DATA as the whole answer, announced as LENGTH bytes (DATA's own
        length unless told), and the connection closed after it."""
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data) if length is None else length))
        self.end_headers()
        self.wfile.write(data)
        self.close_connection = True

    def do_GET(self):
        for prefix in ("/missing/", "/plain/", "/truncated/", "/broken/", "/no-wasm/"):
            if self.path.startswith(prefix):
                name = self.path[len(prefix):].split("?")[0] or "index.html"
                path = pathlib.Path(self.directory) / name
                if prefix == "/no-wasm/" and name == "index.html":
                    self.send_bytes(path.read_bytes().replace(
                        b"<head>", b"<head><script>delete window.WebAssembly;</script>", 1),
                        "text/html; charset=utf-8")
                    return
                if name == "spirala.wasm" and prefix == "/missing/":
                    self.send_error(404)
                    return
                if name == "spirala.wasm" and prefix in ("/truncated/", "/broken/"):
                    whole = path.read_bytes()
                    self.send_bytes(whole[:4096], "application/wasm",
                                    len(whole) if prefix == "/broken/" else 4096)
                    return
                self.path = "/" + name
                if name == "spirala.wasm":
                    self.extensions_map = {**self.extensions_map, ".wasm": "text/plain"}
                break
        super().do_GET()


# What the page shows once it has settled: STARTED, or the notice's text.
SETTLED = """
const notice = document.getElementById("notice");
const screen = document.getElementById("screen");
const canvas = screen.querySelector("div")?.shadowRoot?.querySelector("canvas");
if (notice.hidden && !screen.hidden && canvas) return "started";
const text = document.getElementById("message").textContent;
return text.startsWith("Program se načítá") ? null : text;
"""


def settle(browser):
    state = browser.wait("the page starting the program or saying why",
                         lambda: browser.js(SETTLED))
    return None if state == "started" else state


def main():
    site = pathlib.Path(sys.argv[1]).resolve()
    server = http.server.ThreadingHTTPServer(
        ("127.0.0.1", 0), functools.partial(Handler, directory=str(site)))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    base = f"http://127.0.0.1:{server.server_address[1]}"
    browser = Browser(size=(1200, 900))
    failures = 0
    try:
        for prefix, expected in CASES:
            url = (site / "index.html").as_uri() if prefix == "file" else base + prefix
            browser.driver.get(url)
            title = browser.driver.title
            got = settle(browser)
            ok = title == "Fermatova spirála" and (
                got is None if expected is STARTED else (got or "").startswith(expected))
            print(f"{'ok' if ok else 'FAILED'}: {prefix}: title {title!r}, "
                  f"{'the program started' if got is None else 'notice ' + repr(got)}")
            failures += not ok
    finally:
        browser.close()
        server.shutdown()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
