#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The program in a headless Chromium as a user meets it: one scenario a
run, from the table at the end, which is the one list of them.

  page_test.py SCENARIO PAGE_DIR OUTPUT_DIR [LINUX_BUILD REFERENCE_DIR]
  page_test.py --list alone|linux

PAGE_DIR is the page's folder as built (index.html, spirala.js, ...). The
scenarios that compare with the Linux program need LINUX_BUILD (its
pixelcheck) and REFERENCE_DIR, which linux_reference.sh filled. Screens and
files the scenario looked at stay in OUTPUT_DIR. --list prints the
scenarios that need nothing besides (alone) or those that compare with the
Linux program (linux) as a CMake list, for tests/web/CMakeLists.txt."""

import hashlib
import os
import shutil
import subprocess
import sys
import time

from selenium.webdriver.common.keys import Keys

HERE = os.path.dirname(os.path.abspath(__file__))
TOP = os.path.join(HERE, "..", "..", "..")
sys.path.insert(0, os.path.dirname(HERE))
from browser import Browser, Server  # noqa: E402

TITLE = "Fermatova spirála"

# The form's places, in the client area's CSS pixels (ui/form/unit1.ui:
# the group box at 32,144 holds the fields and OK).
ANGLE_FIELD = (32 + 216 + 48, 144 + 64 + 14)
COEFFICIENT_FIELD = (32 + 240 + 36, 144 + 118 + 14)
OK_BUTTON = (32 + 240 + 37, 144 + 168 + 12)
QUIT_BUTTON = (280 + 48, 416 + 16)
NEW_INPUT_BUTTON = (32 + 24 + 64, 144 + 168 + 12)
SURFACE = (416, 32, 561, 577)
# Where the vertical axis runs on the surface, at 96 dpi: x = 280, y 10 to 566.
AXIS_PIXEL = (280, 20)
YELLOW = "ffff00"
MEBIBYTE = 1 << 20


def expected_curve(dpi):
    """The finished curve's last pixel at DPI, as the Linux tests expect it."""
    script = os.path.join(HERE, "..", "..", "e2e", "expected_curve.sh")
    out = subprocess.run(["bash", "-c", f'. "$0"; curve_density {dpi}; echo "$curve_last_pixel"',
                          script], check=True, capture_output=True, text=True).stdout
    place, colour = out.strip().split("=")
    x, y = place.split(",")
    return int(x), int(y), colour


class Run:
    def __init__(self, page_dir, output_dir, linux_build=None, reference_dir=None):
        self.page_dir = page_dir
        self.output_dir = output_dir
        self.linux_build = linux_build
        self.reference_dir = reference_dir
        self.server = Server(page_dir)
        self.browsers = []

    def browser(self, **options):
        browser = Browser(**options)
        self.browsers.append(browser)
        return browser

    def close(self):
        for browser in self.browsers:
            browser.close()
        self.server.close()

    def out(self, name):
        return os.path.join(self.output_dir, name)

    def pixelcheck(self, *arguments):
        """The Linux build's pixelcheck: whether the expectations hold."""
        result = subprocess.run([os.path.join(self.linux_build, "bin", "pixelcheck"),
                                 *map(str, arguments)], capture_output=True, text=True,
                                env={**os.environ, "QT_QPA_PLATFORM": "offscreen"})
        return result.returncode == 0, result.stdout + result.stderr


def surface_area(dpr):
    """The drawing surface in the main canvas, device pixels."""
    x, y, w, h = SURFACE
    return int(x * dpr), int(y * dpr), int(w * dpr), int(h * dpr)


def loaded(browser, url):
    window = browser.load(url)
    check(browser.js("return document.title") == TITLE,
          f"the page's title is {browser.js('return document.title')!r}")
    browser.wait("the notice going away",
                 lambda: browser.js("return document.getElementById('notice').hidden"), 30)
    return window


def check(condition, message):
    if not condition:
        raise AssertionError(message)


def colours(browser, window, xs, ys):
    return {browser.pixel(window, x, y) for x in xs for y in ys}


def other_windows(browser):
    return browser.windows()[1:]


def enter_curve(browser, window, angle="5000", coefficient="100"):
    """The values typed as a user types them, then OK clicked."""
    browser.click(window, *ANGLE_FIELD)
    browser.keys(angle, Keys.TAB, Keys.TAB, Keys.TAB, coefficient)
    browser.click(window, *OK_BUTTON)


def wait_until_curve_finished(browser, window, dpi):
    """The curve's last pixel shows and two reads 0.1 s apart are the same."""
    x0, y0, w, h = surface_area(dpi / 96)
    x, y, colour = expected_curve(dpi)
    last = [None]

    def finished():
        if browser.pixel(window, x0 + x, y0 + y) != colour:
            return False
        now = browser.digest(window, x0, y0, w, h)
        same = now == last[0]
        last[0] = now
        return same
    browser.wait(f"the curve's last pixel ({x},{y}={colour}) on a still surface", finished, 60)


# The scenarios.

def page_loads(run):
    browser = run.browser()
    window = loaded(browser, run.server.url)
    check(window["width"] == 995 and window["height"] == 670,
          f"the program's window is {window['width']}x{window['height']} CSS pixels")
    # Painted: the first label's line (8,41 in the form) shows its letters.
    check(len(colours(browser, window, range(8, 391, 2), (49,))) > 2,
          "the program's canvas does not show the form's first label")
    browser.screenshot(run.out("page.png"))


def curve_as_linux(dpr):
    def scenario(run):
        dpi = round(96 * dpr)
        browser = run.browser(dpr=dpr)
        window = loaded(browser, run.server.url)
        check(abs(window["deviceWidth"] - 995 * dpr) < 1,
              f"at {dpr} the canvas has {window['deviceWidth']} device pixels across for 995 "
              "CSS pixels: it is drawn at another scale and stretched")
        enter_curve(browser, window)
        wait_until_curve_finished(browser, window, dpi)
        area = surface_area(dpr)
        drawn = run.out(f"surface-{dpi}.png")
        browser.save_area(window, area, drawn)
        with open(os.path.join(run.reference_dir, f"linux-{dpi}.surface")) as f:
            linux_x, linux_y, _, _ = f.read().split()
        same, report = run.pixelcheck(drawn, 0, 0, "--same",
                                      os.path.join(run.reference_dir, f"linux-{dpi}.png"),
                                      linux_x, linux_y, area[2], area[3])
        check(same, f"at {dpr} the surface differs from the Linux program's ({drawn}): {report}")
        # As seen: the page shows the canvas's pixels one to one.
        seen = run.out(f"page-{dpi}.png")
        browser.screenshot(seen)
        left = round((window["left"] + SURFACE[0]) * dpr)
        top = round((window["top"] + SURFACE[1]) * dpr)
        same, report = run.pixelcheck(seen, left, top, "--same", drawn, 0, 0, area[2], area[3])
        check(same, f"at {dpr} the page does not show the surface crisp ({seen}): {report}")
    return scenario


def error_box(run):
    browser = run.browser()
    window = loaded(browser, run.server.url)
    check(not other_windows(browser), "a window besides the main one before the error")
    enter_curve(browser, window, angle="abc")
    boxes = browser.wait("the error message box", lambda: other_windows(browser), 10)
    box = boxes[0]
    browser.screenshot(run.out("error-box.png"))
    # The box lies over the main window and is painted: its middle is not
    # the page's background, and not one colour.
    check(window["left"] <= box["left"] and box["left"] + box["width"] <= window["left"] + 995,
          "the error box does not lie over the program's window")
    painted = colours(browser, box, range(0, box["deviceWidth"], 5),
                      range(0, box["deviceHeight"], 5))
    check(len(painted) > 2, f"the error box is not painted: {painted}")
    # A click on the window that the box blocks (on Konec) does nothing, and
    # Enter still answers the box.
    browser.click(window, *QUIT_BUTTON)
    time.sleep(1)
    check(len(other_windows(browser)) == 1 and browser.js(
        "return document.getElementById('notice').hidden"),
        "a click on the window behind the error box opened a window or ended the program")
    browser.keys(Keys.ENTER)
    browser.wait("the error box closing on Enter (OK)", lambda: not other_windows(browser), 10)


def quit_and_again(run):
    browser = run.browser()
    window = loaded(browser, run.server.url)
    browser.click(window, *QUIT_BUTTON)
    browser.wait("the question before quitting", lambda: other_windows(browser), 10)
    browser.screenshot(run.out("quit-question.png"))
    browser.keys(Keys.ESCAPE)
    browser.wait("the question closing on Esc", lambda: not other_windows(browser), 10)
    time.sleep(1)
    check(browser.main_window() and browser.js(
        "return document.getElementById('notice').hidden"), "the program ended after Esc")
    browser.click(window, *QUIT_BUTTON)
    browser.wait("the question before quitting, again", lambda: other_windows(browser), 10)
    browser.keys(Keys.ENTER)
    browser.wait("the page's notice after Yes (Enter)", lambda: browser.js(
        "return !document.getElementById('notice').hidden"), 10)
    message = browser.js("return document.getElementById('message').textContent")
    check(message == "Program byl ukončen.", f"after Yes the page says {message!r}")
    check(not browser.windows(), "the program's window is still there after Yes")
    browser.screenshot(run.out("quit-ended.png"))
    link = browser.js("const a = document.querySelector('#again a');"
                      "return a && !document.getElementById('again').hidden ? a.textContent : null")
    check(link == "Spustit znovu", f"after Yes the page offers {link!r}")
    browser.js("document.querySelector('#again a').click()")
    window = browser.wait("the program starting again", browser.main_window, 30)
    browser.wait("the notice going away after starting again",
                 lambda: browser.js("return document.getElementById('notice').hidden"), 30)


def save_png(how, dpr):
    def scenario(run):
        dpi = round(96 * dpr)
        downloads = os.path.abspath(run.out(f"downloads-{dpi}"))
        os.makedirs(downloads, exist_ok=True)
        for name in os.listdir(downloads):
            os.remove(os.path.join(downloads, name))
        browser = run.browser(dpr=dpr, downloads=downloads)
        window = loaded(browser, run.server.url)
        enter_curve(browser, window)
        wait_until_curve_finished(browser, window, dpi)
        if how == "menu":
            browser.right_click(window, SURFACE[0] + 200, SURFACE[1] + 150)
            menu = browser.wait("the picture's menu", lambda: other_windows(browser), 10)[0]
            browser.screenshot(run.out(f"picture-menu-{dpi}.png"))
            # The middle one of its three entries, "Stáhnout obrázek PNG".
            browser.click(menu, 40, menu["height"] / 2)
        else:
            browser.chord(Keys.CONTROL, "s")
        path = os.path.join(downloads, "spirala.png")
        browser.wait("the download spirala.png", lambda: os.path.exists(path) and not [
            n for n in os.listdir(downloads) if n.endswith(".crdownload")], 20)
        linux = os.path.join(run.reference_dir, f"linux-{dpi}-saved.png")
        with open(path, "rb") as a, open(linux, "rb") as b:
            web_bytes, linux_bytes = a.read(), b.read()
        # The PNG's header: its size; pHYs: its density.
        check(web_bytes[16:24] == linux_bytes[16:24], f"{path} is not of the Linux picture's size")
        phys = [data[data.find(b"pHYs"):data.find(b"pHYs") + 13] for data in (web_bytes,
                                                                              linux_bytes)]
        check(phys[0] == phys[1], f"{path}'s density {phys[0]!r} is not the Linux one's {phys[1]!r}")
        width = int.from_bytes(web_bytes[16:20], "big")
        height = int.from_bytes(web_bytes[20:24], "big")
        same, report = run.pixelcheck(path, 0, 0, "--same", linux, 0, 0, width, height)
        check(same, f"{path} differs from the Linux program's picture: {report}")
        print(f"{how} at {dpr}: spirala.png {width}x{height}, {len(web_bytes)} bytes, the Linux "
              f"program's {len(linux_bytes)}: "
              + ("the same bytes" if web_bytes == linux_bytes else "the same pixels, other bytes"))
    return scenario


def one_box_answered(browser, what):
    """One box opens and stays alone; Enter closes it, and the page goes on."""
    boxes = browser.wait(what, lambda: other_windows(browser), 30)
    time.sleep(1)
    check(len(other_windows(browser)) == 1, f"{what}: {len(other_windows(browser))} boxes at once")
    check(boxes[0]["left"] >= 0, f"{what}: the box lies off the page")
    browser.keys(Keys.ENTER)
    browser.wait(f"{what} closing on Enter", lambda: not other_windows(browser), 30)


def hostile_input(run):
    """What the fields take, pasted, beyond every range and outside every
    number's letters: each OK gives one box, Enter answers it, and the page
    draws the recommended curve after them all."""
    browser = run.browser()
    window = loaded(browser, run.server.url)
    rows = [("a mebibyte of digits", "1" * MEBIBYTE, "100"),
            ("a mebibyte of letters", "x" * MEBIBYTE, "100"),
            ("a mebibyte of letters as the coefficient", "5000", "x" * MEBIBYTE),
            ("an angle beyond the double range", "1e400", "100"),
            ("emoji", "\U0001F600\u00e1\u0301", "100")]
    for what, angle, coefficient in rows:
        browser.click(window, *NEW_INPUT_BUTTON)
        browser.click(window, *ANGLE_FIELD)
        browser.insert_text(angle)
        browser.click(window, *COEFFICIENT_FIELD)
        browser.insert_text(coefficient)
        started = time.monotonic()
        browser.click(window, *OK_BUTTON)
        one_box_answered(browser, f"the box after OK with {what}")
        print(f"{what}: one box, answered, {time.monotonic() - started:.1f} s after OK")
    browser.click(window, *NEW_INPUT_BUTTON)
    enter_curve(browser, window)
    wait_until_curve_finished(browser, window, 96)


def curve_behind_dialogs(run):
    """The curve grows on behind the quit question and the error report,
    and Esc and Enter answer them as on the desktop."""
    browser = run.browser()
    window = loaded(browser, run.server.url)
    enter_curve(browser, window)
    area = surface_area(1.0)
    browser.wait("the axes", lambda: browser.pixel(
        window, area[0] + AXIS_PIXEL[0], area[1] + AXIS_PIXEL[1]) == YELLOW, 10)

    def grows_behind(what):
        before = browser.digest(window, *area)
        browser.wait(f"the curve growing behind {what}",
                     lambda: browser.digest(window, *area) != before, 10)

    browser.click(window, *QUIT_BUTTON)
    browser.wait("the question before quitting", lambda: other_windows(browser), 10)
    grows_behind("the question")
    browser.keys(Keys.ESCAPE)
    browser.wait("the question closing on Esc", lambda: not other_windows(browser), 10)
    browser.click(window, *ANGLE_FIELD)
    browser.chord(Keys.CONTROL, "a")
    browser.insert_text("1e400")
    browser.click(window, *OK_BUTTON)
    browser.wait("the error report", lambda: other_windows(browser), 10)
    grows_behind("the error report")
    browser.keys(Keys.ENTER)
    browser.wait("the error report closing on Enter", lambda: not other_windows(browser), 10)
    wait_until_curve_finished(browser, window, 96)


def keys_from_the_start(run):
    """The page starts with the focus in the angle field, as the desktop
    does: the curve entered with keys alone, OK pressed by Enter."""
    browser = run.browser()
    window = loaded(browser, run.server.url)
    browser.keys("5000", Keys.TAB, Keys.TAB, Keys.TAB, "100")
    browser.chord(Keys.SHIFT, Keys.TAB)
    browser.chord(Keys.SHIFT, Keys.TAB)
    browser.keys(Keys.ENTER)
    area = surface_area(1.0)
    browser.wait("the axes after OK pressed by Enter", lambda: browser.pixel(
        window, area[0] + AXIS_PIXEL[0], area[1] + AXIS_PIXEL[1]) == YELLOW, 10)
    wait_until_curve_finished(browser, window, 96)


def field_menu(browser, url, name):
    window = loaded(browser, url)
    browser.right_click(window, *ANGLE_FIELD)
    menu = browser.wait("the field's context menu", lambda: other_windows(browser), 10)[0]
    browser.screenshot(name)
    return browser.js("""const [c] = arguments; return c.toDataURL('image/png');""",
                      menu["canvas"]), menu["width"]


def qt_texts_czech(run):
    czech, czech_width = field_menu(run.browser(lang="cs-CZ"), run.server.url,
                                    run.out("field-menu-cs.png"))
    english, english_width = field_menu(run.browser(lang="en-US"), run.server.url,
                                        run.out("field-menu-en.png"))
    check(czech != english, "the field's menu under a Czech browser is drawn as under an "
          "English one: Qt's own texts are not translated")
    print(f"the field's menu: {czech_width} CSS pixels wide in Czech, {english_width} in English")


# Kept for the next start: the page's files (scripts/web-package) but the
# service worker, which keeps them.
WORKER = "service-worker.js"
PAGE_FILES = subprocess.run([os.path.join(TOP, "scripts", "web-package"), "--list", "page"],
                            check=True, capture_output=True, text=True).stdout.split()
KEPT_FILES = [name for name in PAGE_FILES if name != WORKER]

# What the page's service worker keeps: each cache of the page's folder
# with the SHA-256 of each file in it, by the file's name in the folder.
KEPT_JS = """
return (async () => {
  const hex = async bytes => Array.from(new Uint8Array(await crypto.subtle.digest("SHA-256", bytes)),
                                        byte => byte.toString(16).padStart(2, "0")).join("");
  const folder = new URL(".", location.href).href;
  const registration = await navigator.serviceWorker.getRegistration();
  const kept = {};
  for (const name of await caches.keys()) {
    const cache = await caches.open(name);
    kept[name] = {};
    for (const request of await cache.keys()) {
      const response = await cache.match(request);
      kept[name][request.url.slice(folder.length)] = await hex(await response.arrayBuffer());
    }
  }
  return { active: registration?.active?.state ?? null, kept };
})();
"""

# Puts other bytes in the place of the kept copies of a file, arguments[0].
DAMAGE_JS = """
return (async () => {
  for (const name of await caches.keys())
    await (await caches.open(name)).put(new URL(arguments[0], location.href).href,
                                        new Response("not the program"));
})();
"""

# An update of the page's service worker, now: the new worker's state once
# it has settled ("redundant" for one that failed to install), or "none"
# where the server's worker is the active one. An update that the browser
# began itself and that has ended meanwhile is asked for once more.
UPDATE_JS = """
return (async () => {
  const registration = await navigator.serviceWorker.getRegistration();
  let failure = "";
  for (let attempt = 0; attempt < 3; attempt++) {
    try { await registration.update(); } catch (error) { failure = " (" + error + ")"; }
    const worker = registration.installing || registration.waiting;
    if (!worker) continue;
    while (!["redundant", "activated"].includes(worker.state))
      await new Promise(settled => worker.addEventListener("statechange", settled, { once: true }));
    return worker.state;
  }
  return "none" + failure;
})();
"""


def digests(folder):
    def sha256(name):
        with open(os.path.join(folder, name), "rb") as f:
            return hashlib.sha256(f.read()).hexdigest()
    return {name: sha256(name) for name in KEPT_FILES}


def kept(browser):
    return browser.js(KEPT_JS)


def kept_whole(browser, folder, what):
    """Waits until the one version kept is FOLDER's, all of it, and active."""
    wanted = digests(folder)

    def whole():
        state = kept(browser)
        return state["active"] == "activated" and list(state["kept"].values()) == [wanted]
    browser.wait(what, whole, 60)


def page_version(browser):
    return browser.js("return document.querySelector('meta[name=spirala-test-version]')"
                      "?.content ?? null")


def new_version(run, name, stale=()):
    """The page's folder as a new version NAME, in the output folder: its
    page and Qt's loader changed, its service worker written anew; then
    the files STALE put back as they were, as a server half way through an
    upload has them."""
    folder = run.out(name)
    shutil.rmtree(folder, ignore_errors=True)
    os.makedirs(folder)
    for file in PAGE_FILES:
        shutil.copy2(os.path.join(run.page_dir, file), folder)
    with open(os.path.join(folder, "index.html"), "r+", encoding="utf-8") as f:
        page = f.read().replace("<head>", f'<head><meta name="spirala-test-version" '
                                f'content="{name}">', 1)
        f.seek(0)
        f.write(page)
    with open(os.path.join(folder, "qtloader.js"), "a") as f:
        f.write(f"\n// version {name}\n")
    subprocess.run(["cmake", f"-DFOLDER={folder}",
                    f"-DIN={os.path.join(TOP, 'app', 'web', WORKER + '.in')}",
                    "-P", os.path.join(TOP, "cmake", "WebServiceWorker.cmake")], check=True)
    for file in stale:
        shutil.copy2(os.path.join(run.page_dir, file), folder)
    return folder


def serve(run, folder):
    """The run's server stopped, and FOLDER served in its place."""
    port = run.server.port
    run.server.close()
    run.server = Server(folder, port)


def server_gone(browser, run):
    """The run's server stopped, and the browser's HTTP cache emptied: only
    the service worker's kept files are left."""
    run.server.close()
    browser.cdp("Network.clearBrowserCache")


def installable(run):
    browser = run.browser()
    loaded(browser, run.server.url)
    kept_whole(browser, run.page_dir, "the page's files kept")
    manifest = browser.cdp("Page.getAppManifest")
    check(not manifest.get("errors"), f"the manifest's errors: {manifest.get('errors')}")
    errors = browser.cdp("Page.getInstallabilityErrors")["installabilityErrors"]
    check(not errors, f"Chromium finds the page not installable: {errors}")


def offline(run):
    """After a first visit, the page starts and draws with the server gone."""
    browser = run.browser()
    loaded(browser, run.server.url)
    kept_whole(browser, run.page_dir, "the page's files kept")
    server_gone(browser, run)
    window = loaded(browser, run.server.url)
    enter_curve(browser, window)
    wait_until_curve_finished(browser, window, 96)


def update(run):
    """A new version replaces the kept one whole, once all of it is on the
    server; while half of it is, the kept one stays as it was."""
    browser = run.browser()
    loaded(browser, run.server.url)
    kept_whole(browser, run.page_dir, "the first version kept")
    serve(run, new_version(run, "half", stale=("qtloader.js",)))
    loaded(browser, run.server.url)
    check(page_version(browser) is None, "the kept page did not start while the server had half "
          f"of another version: it is {page_version(browser)}")
    state = browser.js(UPDATE_JS)
    check(state == "redundant", f"a worker whose files the server has only half of is {state}")
    kept_whole(browser, run.page_dir, "the first version still kept whole")
    second = new_version(run, "2")
    serve(run, second)
    loaded(browser, run.server.url)
    kept_whole(browser, second, "the second version kept, the first gone")
    loaded(browser, run.server.url)
    check(page_version(browser) == "2", f"the page after the update is {page_version(browser)}")


def damaged(run):
    """A damaged kept file is fetched anew, and the page starts."""
    browser = run.browser()
    loaded(browser, run.server.url)
    kept_whole(browser, run.page_dir, "the page's files kept")
    browser.js(DAMAGE_JS, "spirala.wasm")
    loaded(browser, run.server.url)
    kept_whole(browser, run.page_dir, "the damaged file mended")


SCENARIOS = {
    "page": (page_loads, False),
    "curve-1": (curve_as_linux(1.0), True),
    "curve-1.5": (curve_as_linux(1.5), True),
    "curve-2": (curve_as_linux(2.0), True),
    "error": (error_box, False),
    "quit": (quit_and_again, False),
    "save-menu-1": (save_png("menu", 1.0), True),
    "save-ctrl-s-2": (save_png("ctrl+s", 2.0), True),
    "czech": (qt_texts_czech, False),
    "hostile": (hostile_input, False),
    "behind-dialogs": (curve_behind_dialogs, False),
    "keys": (keys_from_the_start, False),
    "installable": (installable, False),
    "offline": (offline, False),
    "update": (update, False),
    "damaged": (damaged, False),
}


def main():
    if len(sys.argv) == 3 and sys.argv[1] == "--list" and sys.argv[2] in ("alone", "linux"):
        print(";".join(name for name, (_, needs_linux) in SCENARIOS.items()
                       if needs_linux == (sys.argv[2] == "linux")))
        return 0
    if len(sys.argv) not in (4, 6) or sys.argv[1] not in SCENARIOS:
        name = os.path.basename(sys.argv[0])
        print(f"usage: {name} {{{','.join(SCENARIOS)}}} PAGE_DIR OUTPUT_DIR "
              f"[LINUX_BUILD REFERENCE_DIR]\n       {name} --list alone|linux", file=sys.stderr)
        return 2
    scenario, needs_linux = SCENARIOS[sys.argv[1]]
    if needs_linux and len(sys.argv) != 6:
        print(f"{sys.argv[1]} compares with the Linux program: give LINUX_BUILD and "
              "REFERENCE_DIR", file=sys.stderr)
        return 2
    os.makedirs(sys.argv[3], exist_ok=True)
    run = Run(*sys.argv[2:])
    try:
        scenario(run)
    except AssertionError as failure:
        print(f"FAIL: {sys.argv[1]}: {failure}", file=sys.stderr)
        return 1
    finally:
        run.close()
    print(f"PASS: {sys.argv[1]}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
