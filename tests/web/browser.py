# SPDX-License-Identifier: MIT
"""What every browser test and the page's benchmarks share, written once:

- Server: a static web server of a folder on 127.0.0.1, in a thread of this
  process, on a free port (or the one asked for); with faults=True it also
  serves the folder under /FAULT/ for each of FAULTS, as a server that fails
  in that way; with encoding="br" or "gzip" it sends a file's compressed
  form beside it (NAME.br, NAME.gz) to a browser that takes it, as nginx's
  brotli_static and gzip_static do.
- Browser: a headless Chromium driven through chromedriver, in a language,
  a window size, a device pixel ratio, with touch, permissions and a
  downloads folder where asked; it and its driver run under `timeout` and
  are ended by their pids. Firefox (ESR, through puppeteer-core over
  WebDriver BiDi) and WebKitGTK (its MiniBrowser through WebKitWebDriver,
  under an Xvfb of its own) are Browsers too, with the same methods where
  the engine allows them; ENGINES names the three.
- the program's windows, which Qt draws into canvases inside the page's
  shadow DOM (one canvas a window, the main window's the largest), read by
  their pixels; clicks, taps and keys as a user gives them, by position.
- scaled(): every deadline here and in the tests multiplied by the time
  factor, SPIRALA_TEST_TIME_FACTOR (1 unless set), which scales CTest's
  limits too.

    python3 tests/web/browser.py serve FOLDER [PORT]

serves FOLDER on 127.0.0.1:PORT (8000 unless given) until Ctrl+C, logging
each request (scripts/serve-web). Selenium is imported only by a Browser:
the server needs nothing beyond Python."""

import base64
import functools
import http.server
import os
import pathlib
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time

TIME_FACTOR = float(os.environ.get("SPIRALA_TEST_TIME_FACTOR") or 1)


def scaled(seconds):
    """A deadline of SECONDS on an unloaded machine, as this run allows it."""
    return seconds * TIME_FACTOR


# Longest a browser of one test may live.
PROCESS_LIMIT_S = scaled(600)

# The program's .wasm, which the faults concern.
WASM = "spirala.wasm"
# How much of the .wasm a download cut short delivers: its header and more,
# so that the browser has begun to read a module.
CUT_BYTES = 4096


class Handler(http.server.SimpleHTTPRequestHandler):
    """Serves a folder as a static web server does; with faults, its faulty
    servers under /FAULT/ too."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript"}

    def __init__(self, *args, faults=False, log=False, encoding=None, encoded=None, **kwargs):
        self.faults = faults
        self.log = log
        self.encoding = encoding
        self.encoded = encoded
        super().__init__(*args, **kwargs)

    def log_message(self, *args):
        if self.log:
            super().log_message(*args)

    def send_bytes(self, data, content_type, length=None):
        """DATA as the whole answer, announced as LENGTH bytes (DATA's own
        length unless told), and the connection closed after it."""
        self.send_response(200)
        self.send_header("Content-Type", content_type)
        self.send_header("Content-Length", str(len(data) if length is None else length))
        self.end_headers()
        self.wfile.write(data)
        self.close_connection = True

    def file(self, name):
        return pathlib.Path(self.directory, name).read_bytes()

    def send_encoded(self):
        """The file asked for in its compressed form, where the folder has
        one and the browser takes it; False where not."""
        path = pathlib.Path(self.translate_path(self.path))
        compressed = path.with_name(path.name + ENCODINGS[self.encoding])
        taken = {part.split(";")[0].strip()
                 for part in self.headers.get("Accept-Encoding", "").split(",")}
        if self.encoding not in taken or not path.is_file() or not compressed.is_file():
            return False
        data = compressed.read_bytes()
        self.send_response(200)
        self.send_header("Content-Type", self.guess_type(str(path)))
        self.send_header("Content-Encoding", self.encoding)
        self.send_header("Content-Length", str(len(data)))
        self.send_header("Vary", "Accept-Encoding")
        self.send_header("Last-Modified", self.date_time_string(path.stat().st_mtime))
        self.end_headers()
        self.wfile.write(data)
        self.encoded.append(path.name)
        return True

    def do_GET(self):
        fault, _, rest = self.path.lstrip("/").partition("/")
        if self.faults and fault in FAULTS:
            name = rest.split("?")[0] or "index.html"
            if FAULTS[fault](self, name):
                return
            self.path = "/" + rest
        if self.encoding and self.send_encoded():
            return
        super().do_GET()


# The compressed forms a server sends, by their Content-Encoding: the
# suffix of their files (scripts/web-package makes them).
ENCODINGS = {"br": ".br", "gzip": ".gz"}


def missing_wasm(handler, name):
    if name != WASM:
        return False
    handler.send_error(404)
    return True


def wasm_as_text(handler, name):
    if name != WASM:
        return False
    handler.send_bytes(handler.file(name), "text/plain")
    return True


def wasm_truncated(handler, name):
    if name != WASM:
        return False
    handler.send_bytes(handler.file(name)[:CUT_BYTES], "application/wasm")
    return True


def wasm_connection_lost(handler, name):
    if name != WASM:
        return False
    whole = handler.file(name)
    handler.send_bytes(whole[:CUT_BYTES], "application/wasm", len(whole))
    return True


def page_without(script):
    """The page with SCRIPT run ahead of its own: a browser without something."""
    def fault(handler, name):
        if name != "index.html":
            return False
        handler.send_bytes(handler.file(name).replace(
            b"<head>", b"<head><script>" + script + b"</script>", 1), "text/html; charset=utf-8")
        return True
    return fault


# The faulty servers, each under /NAME/: how it answers where it differs
# from the plain one, True where it answered.
FAULTS = {
    # The .wasm not on the server: 404.
    "missing": missing_wasm,
    # The .wasm as text/plain, which the page must still start.
    "plain": wasm_as_text,
    # Only the .wasm's first bytes, announced as all there is.
    "truncated": wasm_truncated,
    # The .wasm's first bytes, then the connection closed short of the
    # length announced.
    "broken": wasm_connection_lost,
    # The page in a browser without WebAssembly: a script ahead of the
    # page's own removes it.
    "no-wasm": page_without(b"delete window.WebAssembly;"),
    # The page where the browser keeps no service worker (a plain-http
    # server elsewhere than on this machine, a private window).
    "no-service-worker": page_without(b"delete Navigator.prototype.serviceWorker;"),
}


class Server:
    """A static web server of FOLDER on 127.0.0.1:PORT (0: a free port), in
    a thread of this process; url is its address, ending in /. ENCODING
    ("br", "gzip"): files sent compressed where the folder has them so;
    encoded lists the names of those sent so."""

    def __init__(self, folder, port=0, faults=False, log=False, encoding=None):
        self.encoded = []
        handler = functools.partial(Handler, directory=str(folder), faults=faults, log=log,
                                    encoding=encoding, encoded=self.encoded)
        self.server = http.server.ThreadingHTTPServer(("127.0.0.1", port), handler)
        self.port = self.server.server_address[1]
        self.url = f"http://127.0.0.1:{self.port}/"
        self.thread = threading.Thread(target=self.server.serve_forever, daemon=True)
        self.thread.start()

    def close(self):
        self.server.shutdown()
        self.server.server_close()
        self.thread.join()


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


def end(process):
    """Ends a process this module started, by its pid."""
    if process.poll() is None:
        os.kill(process.pid, signal.SIGTERM)
        try:
            process.wait(10)
        except subprocess.TimeoutExpired:
            os.kill(process.pid, signal.SIGKILL)
            process.wait()


class Browser:
    """A headless Chromium whose language is LANG, with a window of SIZE (CSS
    pixels) at device pixel ratio DPR. TOUCH: a touch screen's device, whose
    page is a phone's (taps by tap()). PERMISSIONS: what every page may do
    without asking (DevTools' names, "clipboardReadWrite" for one). DOWNLOADS:
    the folder where saved files arrive, as downloads: a headless browser has
    no picker to answer, so the page gets none, and Qt, which takes the
    browser to have the pickers when it has the one that opens files, hands
    a saved file to the browser as a download."""

    def __init__(self, lang="en-US", size=(1400, 1000), dpr=1.0, touch=False,
                 permissions=(), downloads=None):
        from selenium import webdriver
        from selenium.webdriver.chrome.service import Service

        self.folder = tempfile.mkdtemp(prefix="spirala-browser.")
        # The browser and its driver under `timeout`; the driver ends the
        # browser, and close() the driver, by its pid.
        for name in ("chromium", "chromedriver"):
            with open(os.path.join(self.folder, name), "w") as f:
                f.write(f'#!/bin/sh\nexec timeout {PROCESS_LIMIT_S:g} /usr/bin/{name} "$@"\n')
            os.chmod(os.path.join(self.folder, name), 0o755)
        options = webdriver.ChromeOptions()
        options.binary_location = os.path.join(self.folder, "chromium")
        arguments = ["--headless=new", "--disable-gpu", f"--window-size={size[0]},{size[1]}",
                     f"--force-device-scale-factor={dpr}", f"--lang={lang}",
                     f"--user-data-dir={self.folder}/profile"]
        # Chromium's sandbox refuses to start as root, as the tests run here
        # and in CI; for any other user it stays on.
        if os.geteuid() == 0:
            arguments.append("--no-sandbox")
        for argument in arguments:
            options.add_argument(argument)
        options.add_experimental_option("prefs", {"intl.accept_languages": lang})
        self.service = Service(os.path.join(self.folder, "chromedriver"),
                               service_args=["--allowed-ips=127.0.0.1"])
        self.driver = webdriver.Chrome(service=self.service, options=options)
        self.dpr = dpr
        if touch:
            self.cdp("Emulation.setDeviceMetricsOverride", {
                "width": size[0], "height": size[1], "deviceScaleFactor": dpr, "mobile": True})
            self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
        if permissions:
            # No origin: every page's.
            self.cdp("Browser.grantPermissions", {"permissions": list(permissions)})
        if downloads:
            self.cdp("Page.addScriptToEvaluateOnNewDocument", {
                "source": "delete window.showOpenFilePicker; delete window.showSaveFilePicker;"})
            self.cdp("Browser.setDownloadBehavior",
                     {"behavior": "allow", "downloadPath": os.path.abspath(downloads)})

    def cdp(self, command, parameters=None):
        return self.driver.execute_cdp_cmd(command, parameters or {})

    def close(self):
        try:
            self.driver.quit()
        finally:
            process = getattr(self.service, "process", None)
            if process:
                end(process)
            shutil.rmtree(self.folder, ignore_errors=True)

    def js(self, script, *arguments):
        return self.driver.execute_script(script, *arguments)

    def wait(self, what, check, seconds=30):
        """CHECK's first true value, looked for every 0.1 s for SECONDS
        (scaled); an AssertionError naming WHAT if none came."""
        limit = scaled(seconds)
        deadline = time.monotonic() + limit
        while True:
            value = check()
            if value:
                return value
            if time.monotonic() > deadline:
                raise AssertionError(f"{what}: not within {limit:g} s")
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
    def click(self, window, x, y, button="left"):
        """A click of BUTTON ("left", "right") at (X, Y) CSS pixels in WINDOW."""
        from selenium.webdriver.common.actions.action_builder import ActionBuilder
        from selenium.webdriver.common.actions.mouse_button import MouseButton

        pressed = {"left": MouseButton.LEFT, "right": MouseButton.RIGHT}[button]
        actions = ActionBuilder(self.driver)
        actions.pointer_action.move_to_location(int(window["left"] + x), int(window["top"] + y))
        actions.pointer_action.pointer_down(pressed).pointer_up(pressed)
        actions.perform()

    def right_click(self, window, x, y):
        self.click(window, x, y, "right")

    # A touch browser's fingers: points are (X, Y) CSS pixels in WINDOW.
    def touch(self, kind, window, *points):
        """One touch event of KIND (touchStart, touchMove, touchEnd) with a
        finger at each of POINTS, numbered in their order."""
        fingers = [{"x": window["left"] + x, "y": window["top"] + y, "id": number}
                   for number, (x, y) in enumerate(points, 1)]
        self.cdp("Input.dispatchTouchEvent", {"type": kind, "touchPoints": fingers})

    def tap(self, window, x, y):
        """A finger's tap at (X, Y)."""
        self.touch("touchStart", window, (x, y))
        self.touch("touchEnd", window)

    def long_press(self, window, x, y):
        """A finger held at (X, Y) for 1.5 s."""
        self.touch("touchStart", window, (x, y))
        time.sleep(1.5)
        self.touch("touchEnd", window)

    def swipe(self, window, start, end, steps=10):
        """A finger from START to END."""
        self.touch("touchStart", window, start)
        for i in range(1, steps + 1):
            self.touch("touchMove", window, tuple(a + (b - a) * i / steps
                                                  for a, b in zip(start, end)))
            time.sleep(0.03)
        self.touch("touchEnd", window)

    def two_fingers(self, window, first, second, spread=0):
        """Two fingers down together at FIRST and SECOND, moved SPREAD
        pixels apart along x (a pinch), lifted."""
        def apart(d):
            return (first[0] - d, first[1]), (second[0] + d, second[1])
        self.touch("touchStart", window, *apart(0))
        for d in range(0, spread + 1, max(1, spread // 6) if spread else 1):
            self.touch("touchMove", window, *apart(d))
        self.touch("touchEnd", window)

    def keys(self, *keys):
        from selenium.webdriver.common.action_chains import ActionChains

        ActionChains(self.driver).send_keys(*keys).perform()

    def insert_text(self, text):
        """TEXT put into the focused field at once, as a paste or a phone's
        keyboard puts it, not key by key."""
        self.cdp("Input.insertText", {"text": text})

    def chord(self, modifier, key):
        from selenium.webdriver.common.action_chains import ActionChains

        ActionChains(self.driver).key_down(modifier).send_keys(key).key_up(modifier).perform()

    # The page.
    def load(self, url):
        """Navigates to the page and waits until the program shows its window."""
        self.driver.get(url)
        self.wait("the program's window", self.main_window)
        return self.main_window()


# Selenium's keys (as the scenarios name them) under puppeteer's names.
PUPPETEER_KEYS = {"\ue003": "Backspace", "\ue004": "Tab", "\ue006": "Enter", "\ue007": "Enter",
                  "\ue008": "Shift", "\ue009": "Control", "\ue00a": "Alt", "\ue00c": "Escape",
                  "\ue017": "Delete"}

BRIDGE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "firefox_bridge.js")


def wrapped(folder, name, program):
    """A script in FOLDER that runs PROGRAM under `timeout`, for a driver to
    start in its place."""
    path = os.path.join(folder, name)
    with open(path, "w") as f:
        f.write(f'#!/bin/sh\nexec timeout {PROCESS_LIMIT_S:g} {program} "$@"\n')
    os.chmod(path, 0o755)
    return path


def end_pid(pid):
    """Ends a process that this module's browser started, by its pid, where
    it is still there."""
    try:
        os.kill(pid, signal.SIGTERM)
    except ProcessLookupError:
        pass


class Firefox(Browser):
    """A headless Firefox ESR as Browser is a Chromium, driven by npm's
    puppeteer-core over WebDriver BiDi (firefox_bridge.js, under node, with
    the node_modules folder NODE_MODULES, SPIRALA_NODE_MODULES unless
    given). BiDi has no touch emulation and no permissions: neither can be
    asked for; tap() still sends a finger's pointer events, and
    insert_text() inserts character by character as puppeteer's
    sendCharacter does. console() gives what the page logged."""

    def __init__(self, lang="en-US", size=(1400, 1000), dpr=1.0, touch=False,
                 permissions=(), downloads=None, node_modules=None):
        if touch or permissions:
            raise ValueError("Firefox over BiDi has no touch emulation and grants no permissions")
        import json

        self.json = json
        self.dpr = dpr
        self.folder = tempfile.mkdtemp(prefix="spirala-firefox.")
        options = {"executable": wrapped(self.folder, "firefox", "/usr/bin/firefox-esr"),
                   "profile": os.path.join(self.folder, "profile"),
                   "width": size[0], "height": size[1], "dpr": dpr, "lang": lang,
                   "downloads": os.path.abspath(downloads) if downloads else None}
        modules = node_modules or os.environ.get("SPIRALA_NODE_MODULES", "")
        self.bridge = subprocess.Popen(
            ["timeout", f"{PROCESS_LIMIT_S:g}", "node", BRIDGE, json.dumps(options)],
            stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
            env={**os.environ, "NODE_PATH": modules})
        self.browser_pid = None
        try:
            self.browser_pid = self.answer()["pid"]
        except Exception:
            self.close()
            raise

    def answer(self):
        line = self.bridge.stdout.readline()
        if not line:
            raise RuntimeError("Firefox's bridge ended")
        answer = self.json.loads(line)
        if "error" in answer:
            raise RuntimeError(f"Firefox: {answer['error']}")
        return answer

    def call(self, op, *args):
        self.bridge.stdin.write(self.json.dumps({"op": op, "args": args}) + "\n")
        self.bridge.stdin.flush()
        return self.answer()["value"]

    def close(self):
        """The end of the bridge's input closes the browser; where the
        bridge cannot, both are ended by their pids."""
        try:
            if self.bridge.poll() is None:
                self.bridge.stdin.close()
                try:
                    self.bridge.wait(scaled(20))
                except subprocess.TimeoutExpired:
                    pass
            end(self.bridge)
        finally:
            if self.browser_pid and self.bridge.returncode != 0:
                end_pid(self.browser_pid)
            shutil.rmtree(self.folder, ignore_errors=True)

    def js(self, script, *arguments):
        return self.call("js", script, arguments)

    def console(self):
        """What the page logged since the last call, "TYPE: TEXT" each."""
        return self.call("console")

    def screenshot(self, path):
        self.call("screenshot", os.path.abspath(path))

    def click(self, window, x, y, button="left"):
        self.call("click", window["left"] + x, window["top"] + y, button)

    def tap(self, window, x, y):
        self.call("tap", window["left"] + x, window["top"] + y)

    def keys(self, *keys):
        for key in keys:
            text = ""
            for character in key:
                if character in PUPPETEER_KEYS:
                    if text:
                        self.call("type", text)
                        text = ""
                    self.call("press", PUPPETEER_KEYS[character])
                else:
                    text += character
            if text:
                self.call("type", text)

    def insert_text(self, text):
        self.call("sendCharacter", text)

    def chord(self, modifier, key):
        self.call("down", PUPPETEER_KEYS[modifier])
        self.keys(key)
        self.call("up", PUPPETEER_KEYS[modifier])

    def load(self, url):
        self.call("goto", url)
        self.wait("the program's window", self.main_window)
        return self.main_window()


class WebKitGTK(Browser):
    """WebKitGTK's MiniBrowser as Browser is a Chromium, driven by Selenium
    through WebKitWebDriver, on an Xvfb display of its own (the X server,
    the driver and the browser under `timeout`, ended by their pids). Its
    language is its C library locale's; its device pixel ratio GTK's
    scale, a whole number; a saved file arrives in the XDG download folder,
    which DOWNLOADS becomes. It has no touch and no insertText, and its
    driver has no console log."""

    def __init__(self, lang="en-US", size=(1400, 1000), dpr=1.0, touch=False,
                 permissions=(), downloads=None):
        if touch or permissions or dpr != int(dpr):
            raise ValueError("WebKitGTK here has no touch emulation, no permissions, and whole "
                             "ratios alone")
        from selenium import webdriver
        from selenium.webdriver.webkitgtk.options import Options
        from selenium.webdriver.webkitgtk.service import Service

        self.dpr = dpr
        self.folder = tempfile.mkdtemp(prefix="spirala-webkitgtk.")
        self.service = None
        self.display = self.start_display((int(size[0] * dpr), int(size[1] * dpr)))
        home = os.path.join(self.folder, "home")
        config = os.path.join(home, ".config")
        os.makedirs(config)
        if downloads:
            with open(os.path.join(config, "user-dirs.dirs"), "w") as f:
                f.write(f'XDG_DOWNLOAD_DIR="{os.path.abspath(downloads)}"\n')
        # The page's language is the C library's locale's, LC_ALL's: a locale
        # that exists (LOCPATH may name where; otherwise it is English).
        environment = {**os.environ, "DISPLAY": self.display, "HOME": home,
                       "XDG_CONFIG_HOME": config, "LC_ALL": lang.replace("-", "_") + ".UTF-8",
                       "GDK_SCALE": str(int(dpr)), "NO_AT_BRIDGE": "1", "GTK_A11Y": "none"}
        options = Options()
        options.binary_location = wrapped(self.folder, "MiniBrowser", minibrowser())
        options.add_argument("--automation")
        self.service = Service(wrapped(self.folder, "WebKitWebDriver", "/usr/bin/WebKitWebDriver"),
                               service_args=["--host=127.0.0.1"], env=environment)
        try:
            self.driver = webdriver.WebKitGTK(service=self.service, options=options)
            self.driver.set_window_rect(0, 0, size[0], size[1])
        except Exception:
            self.close()
            raise

    def start_display(self, size):
        """An Xvfb of SIZE (device pixels) on a free display number, its own
        choice (-displayfd)."""
        read, write = os.pipe()
        self.xvfb = subprocess.Popen(
            ["timeout", f"{PROCESS_LIMIT_S:g}", "Xvfb", "-displayfd", str(write), "-nolisten",
             "tcp", "-screen", "0", f"{size[0]}x{size[1]}x24"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as f:
            number = f.readline().strip()
        if not number:
            end(self.xvfb)
            raise RuntimeError("Xvfb did not start")
        return ":" + number

    def close(self):
        try:
            if getattr(self, "driver", None):
                self.driver.quit()
        finally:
            process = getattr(self.service, "process", None)
            if process:
                end(process)
            end(self.xvfb)
            shutil.rmtree(self.folder, ignore_errors=True)

    def js(self, script, *arguments):
        # WebKitWebDriver now and then answers a script whose result is a
        # plain value with "Could not parse script result" (seen once, on
        # the first read of a pixel after the program's first frame); such
        # a script is run again, a few times at most.
        from selenium.common.exceptions import WebDriverException

        for attempt in range(3):
            try:
                return self.driver.execute_script(script, *arguments)
            except WebDriverException as error:
                if "Could not parse script result" not in str(error) or attempt == 2:
                    raise
                time.sleep(0.2)

    def screenshot(self, path):
        self.driver.save_screenshot(path)

    def tap(self, window, x, y):
        raise NotImplementedError("WebKitWebDriver has no touch")

    def insert_text(self, text):
        raise NotImplementedError("WebKitWebDriver has no insertText")


def minibrowser():
    """WebKitGTK's MiniBrowser, in the library folder of this system's
    architecture."""
    import glob

    found = sorted(glob.glob("/usr/lib/*/webkit2gtk-4.1/MiniBrowser"))
    if not found:
        raise RuntimeError("no WebKitGTK MiniBrowser (/usr/lib/*/webkit2gtk-4.1/MiniBrowser)")
    return found[0]


# The engines by name, each a Browser with the same methods.
ENGINES = {"chromium": Browser, "firefox": Firefox, "webkitgtk": WebKitGTK}


def main():
    if len(sys.argv) not in (3, 4) or sys.argv[1] != "serve":
        print("usage: browser.py serve FOLDER [PORT]", file=sys.stderr)
        return 2
    server = Server(sys.argv[2], int(sys.argv[3]) if len(sys.argv) == 4 else 8000, log=True)
    print(f"open {server.url} (Ctrl+C ends it)", flush=True)
    try:
        server.thread.join()
    except KeyboardInterrupt:
        pass
    finally:
        server.close()
    return 0


if __name__ == "__main__":
    sys.exit(main())
