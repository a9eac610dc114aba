# SPDX-License-Identifier: MIT
"""The program's page in a headless Chromium, as the browser tests and the
page's benchmarks drive it: a static server of the page's folder on
127.0.0.1, a browser through chromedriver, each under `timeout` and ended by
its pid; the program's windows, which Qt draws into canvases inside the
page's shadow DOM (one canvas a window, the main window's the largest), read
by their pixels; clicks and keys as a user gives them, by position."""

import base64
import os
import shutil
import signal
import socket
import subprocess
import tempfile
import time

from selenium import webdriver
from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.actions.action_builder import ActionBuilder
from selenium.webdriver.common.actions.mouse_button import MouseButton
from selenium.webdriver.chrome.service import Service

# Longest a server or browser of one test may live.
PROCESS_LIMIT_S = 600

# The canvases of the program's windows, largest first, with their place in
# the page (CSS pixels) and their size in device pixels.
WINDOWS_JS = """
const found = [];
for (const host of document.querySelectorAll('#screen *')) {
  if (!host.shadowRoot) continue;
  for (const canvas of host.shadowRoot.querySelectorAll('canvas.qt-window-content')) {
    const r = canvas.getBoundingClientRect();
    if (r.width > 0 && r.height > 0)
      found.push({canvas, left: r.left, top: r.top, width: r.width, height: r.height,
                  deviceWidth: canvas.width, deviceHeight: canvas.height});
  }
}
found.sort((a, b) => b.width * b.height - a.width * a.height);
return found;
"""

# A canvas's area (device pixels) as a PNG data URL.
CROP_JS = """
const [canvas, x, y, w, h] = arguments;
const out = document.createElement('canvas');
out.width = w; out.height = h;
out.getContext('2d').drawImage(canvas, x, y, w, h, 0, 0, w, h);
return out.toDataURL('image/png');
"""

# One device pixel of a canvas as "RRGGBB".
PIXEL_JS = """
const [canvas, x, y] = arguments;
const d = canvas.getContext('2d').getImageData(x, y, 1, 1).data;
return [d[0], d[1], d[2]].map(v => v.toString(16).padStart(2, '0')).join('');
"""

# A digest of a canvas's area, to tell whether two reads show the same.
DIGEST_JS = """
const [canvas, x, y, w, h] = arguments;
const d = canvas.getContext('2d').getImageData(x, y, w, h).data;
let a = 1, b = 0;
for (let i = 0; i < d.length; i++) { a = (a + d[i]) % 65521; b = (b + a) % 65521; }
return b * 65536 + a;
"""


def free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def end(process):
    """Ends a process this module started, by its pid."""
    if process.poll() is None:
        os.kill(process.pid, signal.SIGTERM)
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            os.kill(process.pid, signal.SIGKILL)
            process.wait()


class Server:
    """A static web server of FOLDER on 127.0.0.1."""

    def __init__(self, folder):
        self.port = free_port()
        self.process = subprocess.Popen(
            ["timeout", str(PROCESS_LIMIT_S), "python3", "-m", "http.server", str(self.port),
             "--bind", "127.0.0.1", "--directory", folder],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.url = f"http://127.0.0.1:{self.port}/"
        deadline = time.monotonic() + 10
        while True:
            try:
                socket.create_connection(("127.0.0.1", self.port), 1).close()
                return
            except OSError:
                if time.monotonic() > deadline or self.process.poll() is not None:
                    end(self.process)
                    raise RuntimeError(f"the web server of {folder} did not start")
                time.sleep(0.1)

    def close(self):
        end(self.process)


class Browser:
    """A headless Chromium at device pixel ratio DPR whose language is LANG,
    with a window of SIZE (CSS pixels); downloads go to DOWNLOADS."""

    def __init__(self, dpr=1.0, lang="en-US", size=(1400, 1000), downloads=None):
        self.folder = tempfile.mkdtemp(prefix="spirala-browser.")
        # The browser and its driver under `timeout` too; selenium ends the
        # driver by its pid, and the driver the browser.
        for name in ("chromium", "chromedriver"):
            with open(os.path.join(self.folder, name), "w") as f:
                f.write(f'#!/bin/sh\nexec timeout {PROCESS_LIMIT_S} /usr/bin/{name} "$@"\n')
            os.chmod(os.path.join(self.folder, name), 0o755)
        options = webdriver.ChromeOptions()
        options.binary_location = os.path.join(self.folder, "chromium")
        for argument in ["--headless=new", "--no-sandbox", "--disable-gpu",
                         f"--window-size={size[0]},{size[1]}",
                         f"--force-device-scale-factor={dpr}", f"--lang={lang}",
                         f"--user-data-dir={self.folder}/profile"]:
            options.add_argument(argument)
        options.add_experimental_option("prefs", {"intl.accept_languages": lang})
        service = Service(os.path.join(self.folder, "chromedriver"),
                          service_args=["--allowed-ips=127.0.0.1"])
        self.driver = webdriver.Chrome(service=service, options=options)
        self.dpr = dpr
        # A headless browser has no picker to answer. Qt takes the browser to
        # have the pickers when it has the one that opens files, and without
        # it hands a saved file to the browser as a download.
        self.cdp("Page.addScriptToEvaluateOnNewDocument",
                 {"source": "delete window.showOpenFilePicker; delete window.showSaveFilePicker;"})
        if downloads:
            self.cdp("Browser.setDownloadBehavior",
                     {"behavior": "allow", "downloadPath": downloads})

    def cdp(self, command, parameters=None):
        return self.driver.execute_cdp_cmd(command, parameters or {})

    def close(self):
        self.driver.quit()
        shutil.rmtree(self.folder, ignore_errors=True)

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def wait(self, what, check, seconds=30):
        deadline = time.monotonic() + seconds
        while True:
            value = check()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"{what}: not within {seconds} s")
            time.sleep(0.1)

    # The program's windows.
    def windows(self):
        return self.js(WINDOWS_JS)

    def main_window(self):
        found = self.windows()
        return found[0] if found else None

    def pixel(self, window, x, y):
        return self.js(PIXEL_JS, window["canvas"], x, y)

    def digest(self, window, x, y, w, h):
        return self.js(DIGEST_JS, window["canvas"], x, y, w, h)

    def save_area(self, window, area, path):
        """Saves a canvas's area (X, Y, W, H in device pixels) as a PNG."""
        url = self.js(CROP_JS, window["canvas"], *area)
        with open(path, "wb") as f:
            f.write(base64.b64decode(url.split(",", 1)[1]))

    def screenshot(self, path):
        """The page as seen, in device pixels."""
        shot = self.cdp("Page.captureScreenshot", {"format": "png"})
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    # A user's input.
    def click(self, window, x, y, button=MouseButton.LEFT):
        """A click at (X, Y) CSS pixels in WINDOW."""
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(int(window["left"] + x), int(window["top"] + y))
        actions.pointer_action.pointer_down(button).pointer_up(button)
        actions.perform()

    def right_click(self, window, x, y):
        self.click(window, x, y, MouseButton.RIGHT)

    def keys(self, *keys):
        ActionChains(self.driver).send_keys(*keys).perform()

    def chord(self, modifier, key):
        ActionChains(self.driver).key_down(modifier).send_keys(key).key_up(modifier).perform()

    # The page.
    def load(self, url):
        """Navigates to the page and waits until the program shows its window."""
        self.driver.get(url)
        self.wait("the program's window", self.main_window)
        return self.main_window()
