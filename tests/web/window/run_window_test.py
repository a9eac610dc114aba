#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs one window test's page in headless Chromium and gives its result.

    run_window_test.py --folder FOLDER [--language LANGUAGE] [--program NAME] TEST [ARGUMENT...]

The page (window_test.html) and the test's .js and .wasm are served from
FOLDER on 127.0.0.1 by the browser tests' server (tests/web/browser.py); the
browser's language is LANGUAGE, which Qt takes as the system's, and the
test's environment holds the time factor (SPIRALA_TEST_TIME_FACTOR) that
this run has. What the test prints is copied to the standard output as it
comes; ARGUMENTs are the test's own (Qt Test's: test functions, -v2, ...).
A page's program does not exit when its main returns (Qt keeps its
runtime alive for the browser's events), so the test has ended once its
main has printed its last line, the failures of all its test objects
(windowtestbase.h); it passed if that line counts none and no test object's
totals report one, and failed otherwise, where the program crashed, or
where it did not print that line in time.
"""
import argparse
import json
import pathlib
import re
import sys
import time
import urllib.parse

sys.path.insert(0, str(pathlib.Path(__file__).resolve().parent.parent))
from browser import TIME_FACTOR, Browser, Server, scaled  # noqa: E402

# Qt Test's last line of a test object.
TOTALS = re.compile(r"^Totals: \d+ passed, (\d+) failed")
# The last line of the test's main.
END = re.compile(r"^All test objects run: (\d+) failed$")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--folder", required=True)
    parser.add_argument("--language", default="en-US")
    parser.add_argument("--timeout", type=float, default=100,
                        help="seconds the test may take once its page is open, before the "
                             "time factor")
    parser.add_argument("--program", help="the program's file name, the test's own unless given")
    parser.add_argument("test")
    parser.add_argument("arguments", nargs=argparse.REMAINDER,
                        help="the test's own arguments (Qt Test's: test functions, -v2, ...)")
    args = parser.parse_args()
    limit = scaled(args.timeout)

    server = Server(args.folder)
    # The clipboard, which the tests write and read back, is the browser's,
    # and open to a page only where the user allows it.
    browser = Browser(lang=args.language, size=(1400, 1200),
                      permissions=["clipboardReadWrite", "clipboardSanitizedWrite"])
    # The page's own script waits while the program runs without returning
    # to the browser, which a test may do for seconds.
    browser.driver.set_script_timeout(limit)
    totals_failed = 0
    failed = end = None
    try:
        query = urllib.parse.urlencode({"test": args.test, "program": args.program or args.test,
                                        "time-factor": f"{TIME_FACTOR:g}",
                                        "arguments": json.dumps(args.arguments)})
        browser.driver.get(f"{server.url}window_test.html?{query}")
        print("run_window_test: browser language", browser.js("return navigator.language"),
              flush=True)
        deadline = time.monotonic() + limit
        while failed is None and end is None and time.monotonic() < deadline:
            time.sleep(0.2)
            for line in browser.js("return window.testOutput.splice(0)"):
                print(line, flush=True)
                if totals := TOTALS.match(line):
                    totals_failed += int(totals.group(1))
                if last := END.match(line):
                    failed = int(last.group(1))
            end = browser.js("return window.testEnd")
    finally:
        browser.close()
        server.close()
    if end and "crashed" in end:
        print(f"run_window_test: {args.test} crashed: {end['crashed']}")
        return 1
    if failed is None:
        print(f"run_window_test: {args.test} did not print its last line within {limit:g} s"
              + (f" (it ended with {end})" if end else ""))
        return 1
    return 1 if failed or totals_failed else 0


if __name__ == "__main__":
    sys.exit(main())
