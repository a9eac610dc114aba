#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Runs one window test's page in headless Chromium and gives its result.

The page (window_test.html) and the test's .js and .wasm are served from
FOLDER on 127.0.0.1; the browser's language is LANGUAGE, which Qt takes as
the system's. What Qt Test prints is copied to the standard output as it
comes. A page's program does not exit when its main returns (Qt keeps its
runtime alive for the browser's events), so the test has ended once Qt
Test has finished its OBJECTS test objects; it passed if none of them
reported a failure, and failed where one did, where the program crashed,
or where it did not finish in time.
"""
import argparse
import functools
import http.server
import re
import sys
import threading
import time
import urllib.parse

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


# Qt Test's last line of a test object.
TOTALS = re.compile(r"^Totals: \d+ passed, (\d+) failed")


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def browser(language):
    options = webdriver.ChromeOptions()
    for argument in ("--headless=new", "--no-sandbox", "--disable-gpu",
                     "--window-size=1400,1200", f"--lang={language}"):
        options.add_argument(argument)
    options.add_experimental_option("prefs", {"intl.accept_languages": language})
    return webdriver.Chrome(service=Service("/usr/bin/chromedriver"), options=options)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--folder", required=True)
    parser.add_argument("--language", default="en-US")
    parser.add_argument("--timeout", type=float, default=200,
                        help="seconds the test may take once its page is open")
    parser.add_argument("--objects", type=int, default=1,
                        help="how many test objects the program runs")
    parser.add_argument("--program", help="the program's file name, the test's own unless given")
    parser.add_argument("test")
    args = parser.parse_args()

    handler = functools.partial(QuietHandler, directory=args.folder)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    driver = browser(args.language)
    # The page's own script waits while the program runs without returning
    # to the browser, which a test may do for seconds.
    driver.set_script_timeout(args.timeout)
    try:
        # The clipboard, which the tests write and read back, is the
        # browser's, and open to a page only where the user allows it.
        origin = f"http://127.0.0.1:{server.server_port}"
        driver.execute_cdp_cmd("Browser.grantPermissions", {
            "origin": origin, "permissions": ["clipboardReadWrite", "clipboardSanitizedWrite"]})
        query = urllib.parse.urlencode({"test": args.test, "program": args.program or args.test})
        driver.get(f"{origin}/window_test.html?{query}")
        print("run_window_test: browser language",
              driver.execute_script("return navigator.language"), flush=True)
        deadline = time.monotonic() + args.timeout
        finished = failed = 0
        end = None
        while end is None and finished < args.objects and time.monotonic() < deadline:
            time.sleep(0.2)
            for line in driver.execute_script("return window.testOutput.splice(0)"):
                print(line, flush=True)
                totals = TOTALS.match(line)
                if totals:
                    finished += 1
                    failed += int(totals.group(1))
            end = driver.execute_script("return window.testEnd")
    finally:
        driver.quit()
        server.shutdown()
    if end and "crashed" in end:
        print(f"run_window_test: {args.test} crashed: {end['crashed']}")
        return 1
    if finished < args.objects:
        print(f"run_window_test: {args.test} finished {finished} of its {args.objects} "
              f"test objects within {args.timeout:g} s")
        return 1
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
