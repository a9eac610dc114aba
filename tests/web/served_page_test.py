#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The page as a web server hands it out, in headless Chromium: it starts the
program where it can and says why in Czech where it cannot.

    served_page_test.py SITE

SITE is the page's folder (the unpacked zip), served on 127.0.0.1 by the
browser tests' server with its faults (browser.py): as it is, and under each
fault's prefix as a server that fails in that way. The file:// case opens
SITE's index.html itself. Then SITE again by a server that sends the zip's
compressed files, each of ENCODINGS in turn: the program starts and its
progress bar runs to its end.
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
    ("no-service-worker", STARTED),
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


# Keeps every value the page's progress bar takes, in window.progressSeen.
PROGRESS_JS = """
window.progressSeen = [];
new MutationObserver(records => {
  for (const record of records)
    window.progressSeen.push(Number(record.target.getAttribute("value")));
}).observe(document, { subtree: true, attributes: true, attributeFilter: ["value"] });
"""

# The compressed forms served, as nginx's brotli_static and gzip_static
# send them; the program's .wasm must be among what came so.
ENCODINGS = ("br", "gzip")
WASM = "spirala.wasm"
# Below this, the last value the bar showed before its end: it filled up
# by the compressed bytes, not by the program's.
NEARLY_FULL = 0.9


def settle(browser):
    state = browser.wait("the page starting the program or saying why",
                         lambda: browser.js(SETTLED))
    return None if state == "started" else state


def compressed(browser, site, encoding):
    """Whether the page starts from ENCODING's files, its bar filling up as
    the program's bytes come."""
    server = Server(site, encoding=encoding)
    try:
        browser.driver.get(server.url)
        got = settle(browser)
        seen = browser.js("return window.progressSeen")
    finally:
        server.close()
    before_end = [value for value in seen if value < 1]
    ok = (got is None and WASM in server.encoded and seen and seen[-1] == 1
          and max(before_end, default=0) >= NEARLY_FULL)
    print(f"{'ok' if ok else 'FAILED'}: served as {encoding}: "
          f"{'the program started' if got is None else 'notice ' + repr(got)}, "
          f"compressed: {', '.join(server.encoded) or 'nothing'}, the bar's "
          f"{len(seen)} values: {seen[:3]} ... {seen[-3:]}")
    return ok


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
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": PROGRESS_JS})
        for encoding in ENCODINGS:
            failures += not compressed(browser, site, encoding)
    finally:
        browser.close()
        server.close()
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
