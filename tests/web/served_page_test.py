#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The page as a web server hands it out, in headless Chromium: it starts the
program where it can and says why in Czech where it cannot.

    served_page_test.py SITE

SITE is the page's folder (the unpacked zip), served on 127.0.0.1 by the
browser tests' server with its faults (browser.py): as it is, and under each
fault's prefix as a server that fails in that way. The file:// case opens
SITE's index.html itself.
"""
import pathlib
import sys

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent))
from browser import Browser, Server  # noqa: E402

STARTED = None  # the program's screen shows, the notice is gone
CASES = [
    # the server (a fault of browser.FAULTS, "" for none, "file" for no
    # server), what the notice must begin with (STARTED: the program runs)
    ("", STARTED),
    ("plain", STARTED),
    ("missing", "Program se nepodařilo stáhnout (spirala.wasm): server odpověděl 404"),
    ("truncated", "Soubor spirala.wasm není program"),
    ("broken", "Program se nepodařilo stáhnout (spirala.wasm): spojení se serverem selhalo"),
    ("no-wasm", "Tento prohlížeč neumí spouštět programy WebAssembly."),
    ("file", "Stránka je otevřená ze souboru."),
]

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
    server = Server(site, faults=True)
    browser = Browser(size=(1200, 900))
    failures = 0
    try:
        for fault, expected in CASES:
            url = ((site / "index.html").as_uri() if fault == "file"
                   else server.url + (fault + "/" if fault else ""))
            browser.driver.get(url)
            title = browser.driver.title
            got = settle(browser)
            ok = title == "Fermatova spirála" and (
                got is None if expected is STARTED else (got or "").startswith(expected))
            print(f"{'ok' if ok else 'FAILED'}: {fault or 'as it is'}: title {title!r}, "
                  f"{'the program started' if got is None else 'notice ' + repr(got)}")
            failures += not ok
    finally:
        browser.close()
        server.close()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
