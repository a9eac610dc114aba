#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The program's page as a browser meets it, measured in a headless Chromium
against its targets:

  bench/web/page_bench.py PAGE_DIR

PAGE_DIR is the page's folder as built (build-web/bin), served on 127.0.0.1
by the browser tests' server (tests/web/browser.py). Prints one line a
figure with its target: the first frame after navigation, the download's
size as brotli -q 11 compresses each of the page's files (scripts/web-package
--list page), the recommended curve from OK to its last segment (with the
page visible, and frozen for about 2 s in between), the page's CPU at rest
beside a still page's, and the program's memory."""

import base64
import os
import statistics
import subprocess
import sys
import time
import urllib.request
import zlib

TOP = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
sys.path.insert(0, os.path.join(TOP, "tests", "web"))
sys.path.insert(0, os.path.join(TOP, "tests", "web", "e2e"))
from browser import WINDOWS_JS, Browser, Server  # noqa: E402
from page_test import SURFACE, enter_curve, expected_curve  # noqa: E402

PAGE_FILES = subprocess.run([os.path.join(TOP, "scripts", "web-package"), "--list", "page"],
                            check=True, capture_output=True, text=True).stdout.split()
# First visits measured, each in a new browser; the figure is their median.
FIRST_VISITS = 5
# How long the program draws the recommended curve, 5000/100, by its clock.
CURVE_MS = 5001

# Keeps the program's memory where the benchmark finds it: the instance's
# own memory, exported or imported.
MEMORY_JS = """
const instantiate = WebAssembly.instantiate;
WebAssembly.instantiate = async function (source, imports) {
  const result = await instantiate.apply(this, arguments);
  const instance = result.instance || result;
  const all = [...Object.values(instance.exports)];
  for (const module of Object.values(imports || {})) all.push(...Object.values(module));
  window.spiralaMemory = all.find(value => value instanceof WebAssembly.Memory);
  return result;
};
"""

# Keeps the time after navigation, in ms, when the main window's canvas first
# shows the form: more than two colours along its row 49 (the labels' row)
# between x 8 and 391. Looked for in the page every 4 ms, up to 60 s, for
# the look to cost no round trip to the browser.
FIRST_FRAME_JS = """
if (location.protocol.startsWith("http")) {
  const windows = () => { %s };
  const look = () => {
    const main = windows()[0];
    if (main) {
      const d = main.canvas.getContext('2d').getImageData(8, 49, 384, 1).data;
      const colours = new Set();
      for (let i = 0; i < d.length; i += 16) colours.add((d[i] << 16) | (d[i + 1] << 8) | d[i + 2]);
      if (colours.size > 2) {
        window.firstFrame = performance.now();
        clearInterval(timer);
      }
    }
    if (performance.now() > 60000) clearInterval(timer);
  };
  const timer = setInterval(look, 4);
}
""" % WINDOWS_JS

# From OK (the pointer's release) to the first look that shows the curve's
# last pixel, in ms; the watcher looks every 4 ms. It finds the main
# window's canvas at each look: the program may draw into a new one, as after
# the page was frozen.
WATCH_JS = """
const [windowsBody, x, y, colour] = arguments;
const windows = new Function(windowsBody);
window.curveTimes = {};
// The last release before the end is OK's; the field's click comes first.
window.addEventListener('pointerup', () => { window.curveTimes.ok = performance.now(); },
                        {capture: true});
const look = () => {
  const main = windows()[0];
  if (!main) return;
  const d = main.canvas.getContext('2d').getImageData(x, y, 1, 1).data;
  const seen = [d[0], d[1], d[2]].map(v => v.toString(16).padStart(2, '0')).join('');
  if (seen === colour && window.curveTimes.ok !== undefined) {
    window.curveTimes.end = performance.now();
    clearInterval(timer);
  }
};
const timer = setInterval(look, 4);
"""


def screen_colour(browser, x, y):
    """The page's pixel at (X, Y) CSS pixels as the screen shows it, RRGGBB.
    A one-pixel PNG's row is its bytes whatever the filter: each filter
    predicts the first pixel of the first row from zeros."""
    shot = browser.cdp("Page.captureScreenshot", {
        "format": "png", "clip": {"x": x, "y": y, "width": 1, "height": 1, "scale": 1}})
    data = base64.b64decode(shot["data"])
    at, image = 8, b""
    while at < len(data):
        length = int.from_bytes(data[at:at + 4], "big")
        if data[at + 4:at + 8] == b"IDAT":
            image += data[at + 8:at + 8 + length]
        at += 12 + length
    return zlib.decompress(image)[1:4].hex()


def first_frame(browser, url):
    """Seconds from navigation to the first look that saw the form painted."""
    browser.driver.get(url)
    return browser.wait("the first frame", lambda: browser.js(
        "return window.firstFrame !== undefined && window.firstFrame"), 60) / 1000


def new_browser():
    browser = Browser()
    for script in (MEMORY_JS, FIRST_FRAME_JS):
        browser.cdp("Page.addScriptToEvaluateOnNewDocument", {"source": script})
    return browser


def first_visit(url):
    """Seconds to the first frame in a browser of its own, as on a first visit."""
    browser = new_browser()
    try:
        return first_frame(browser, url)
    finally:
        browser.close()


def brotli_size(url):
    total = 0
    for name in PAGE_FILES:
        data = urllib.request.urlopen(url + name).read()
        total += len(subprocess.run(["brotli", "-q", "11", "-c"], input=data, check=True,
                                    capture_output=True).stdout)
    return total


def curve_ms(browser, url, freeze_s=0.0):
    window = browser.load(url)
    browser.wait("the notice going away",
                 lambda: browser.js("return document.getElementById('notice').hidden"), 30)
    x, y, colour = expected_curve(96)
    browser.js(WATCH_JS, WINDOWS_JS, SURFACE[0] + x, SURFACE[1] + y, colour)
    enter_curve(browser, window)
    if freeze_s:
        time.sleep(1)
        browser.cdp("Page.setWebLifecycleState", {"state": "frozen"})
        time.sleep(freeze_s)
        browser.cdp("Page.setWebLifecycleState", {"state": "active"})
        # After a freeze the canvas's own pixels were seen to stay as they
        # were while the screen showed the curve going on: the end is looked
        # for on the screen, one capture after another (each waits for a
        # frame). The page's clock is read before each capture: the end came
        # after the previous reading and before the capture that shows it,
        # so the reading before that capture is off by less than one.
        page_x = window["left"] + SURFACE[0] + x
        page_y = window["top"] + SURFACE[1] + y
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline:
            elapsed = browser.js("return performance.now() - window.curveTimes.ok")
            if screen_colour(browser, page_x, page_y) == colour:
                return elapsed
        raise AssertionError("the curve's last pixel on the screen: not within 60 s")
    times = browser.wait("the curve's last pixel",
                         lambda: browser.js("return window.curveTimes.end !== undefined && "
                                            "window.curveTimes"), 60)
    return times["end"] - times["ok"]


def task_seconds(browser, seconds=5):
    browser.cdp("Performance.enable")

    def now():
        metrics = browser.cdp("Performance.getMetrics")["metrics"]
        return next(m["value"] for m in metrics if m["name"] == "TaskDuration")
    before = now()
    time.sleep(seconds)
    return (now() - before) / seconds


def line(name, value, target, ok):
    print(f"{name:48} {value:>14}   target {target:18} {'ok' if ok else 'MISSED'}")


def measure(url):
    visits = [first_visit(url) for _ in range(FIRST_VISITS)]
    browser = new_browser()
    try:
        seconds = statistics.median(visits)
        line("first frame, first visit (median)", f"{seconds:.2f} s", "<= 1.0 s", seconds <= 1.0)
        first_frame(browser, url)  # the page once, to be had from the cache next
        seconds = first_frame(browser, url)
        line("first frame, the page again (cached)", f"{seconds:.2f} s", "<= 0.5 s",
             seconds <= 0.5)
        size = brotli_size(url)
        line("download, brotli -q 11", f"{size / 1e6:.2f} MB", "<= 3.5 MB", size <= 3.5e6)
        for name, freeze in (("curve 5000/100, OK to last segment", 0.0),
                             ("the same, page frozen 2 s during it", 2.0)):
            try:
                ms = curve_ms(browser, url, freeze)
            except AssertionError as failure:
                line(name, "no end", f"{CURVE_MS} ms +-2 %", False)
                print(f"  {failure}")
                continue
            line(name, f"{ms:.0f} ms", f"{CURVE_MS} ms +-2 %", abs(ms - CURVE_MS) <= 0.02 * CURVE_MS)
        memory = browser.js("return window.spiralaMemory ? window.spiralaMemory.buffer.byteLength"
                            " : null")
        if memory is None:
            print("program's memory: not found", file=sys.stderr)
        else:
            line("program's memory (wasm)", f"{memory / 2**20:.1f} MiB", "<= 64 MiB",
                 memory <= 64 * 2**20)
        busy = task_seconds(browser)
        browser.driver.get("data:text/html,<title>still</title><p>still")
        still = task_seconds(browser)
        line("CPU at rest (TaskDuration a second)", f"{busy * 1000:.1f} ms/s",
             f"still page {still * 1000:.1f} ms/s", True)
    finally:
        browser.close()


def main():
    if len(sys.argv) != 2:
        print(f"usage: {os.path.basename(sys.argv[0])} PAGE_DIR", file=sys.stderr)
        return 2
    server = Server(sys.argv[1])
    url = server.url
    try:
        measure(url)
    finally:
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
