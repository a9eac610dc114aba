#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The program in a browser as a user meets it: one scenario a run, from
the table at the end, which is the one list of them and of the engines
each runs in.

  page_test.py [--engine ENGINE] SCENARIO PAGE_DIR OUTPUT_DIR [LINUX_BUILD REFERENCE_DIR]
  page_test.py --list alone|linux [ENGINE]

PAGE_DIR is the page's folder as built (index.html, spirala.js, ...). The
scenarios that compare with the Linux program need LINUX_BUILD (its
pixelcheck) and REFERENCE_DIR, which linux_reference.sh filled. Screens and
files the scenario looked at stay in OUTPUT_DIR. --list prints the
scenarios that need nothing besides (alone) or those that compare with the
Linux program (linux) as a CMake list, for tests/web/CMakeLists.txt, of
those that run in ENGINE. ENGINE: chromium (unless given), firefox,
webkitgtk (browser.ENGINES). Where the engine shows the page's console
(Firefox), a scenario also fails on an error there."""

import base64
import fractions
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
from browser import ENGINES, Server  # noqa: E402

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
    """The finished curve's last pixel at DPI, as the Linux tests expect it;
    DPI may be a fraction, where a page is zoomed to one (153.6 at 1.6)."""
    dpi = fractions.Fraction(dpi).limit_denominator(1000)
    dpi = f"{dpi.numerator}/{dpi.denominator}"
    script = os.path.join(HERE, "..", "..", "e2e", "expected_curve.sh")
    out = subprocess.run(["bash", "-c", f'. "$0"; curve_density {dpi}; echo "$curve_last_pixel"',
                          script], check=True, capture_output=True, text=True).stdout
    place, colour = out.strip().split("=")
    x, y = place.split(",")
    return int(x), int(y), colour


class Run:
    def __init__(self, engine, page_dir, output_dir, linux_build=None, reference_dir=None):
        self.engine = engine
        self.page_dir = page_dir
        self.output_dir = output_dir
        self.linux_build = linux_build
        self.reference_dir = reference_dir
        self.server = Server(page_dir)
        self.browsers = []

    def browser(self, **options):
        started = time.monotonic()
        browser = ENGINES[self.engine](**options)
        print(f"{self.engine} started in {time.monotonic() - started:.2f} s")
        self.browsers.append(browser)
        return browser

    def console_errors(self):
        """The errors on the consoles of the browsers that show theirs."""
        return [message for browser in self.browsers if hasattr(browser, "console")
                for message in browser.console()
                if message.startswith(("error:", "pageerror:"))]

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
    """The drawing surface in the main canvas, device pixels: its origin on
    the device pixel nearest its logical place, where Qt paints it."""
    x, y, w, h = SURFACE
    return round(x * dpr), round(y * dpr), int(w * dpr), int(h * dpr)


def loaded(browser, url):
    started = time.monotonic()
    window = browser.load(url)
    shown = time.monotonic() - started
    check(browser.js("return document.title") == TITLE,
          f"the page's title is {browser.js('return document.title')!r}")
    browser.wait("the notice going away",
                 lambda: browser.js("return document.getElementById('notice').hidden"), 30)
    print(f"the program's window {shown:.2f} s after the page was asked for, its notice gone "
          f"after {time.monotonic() - started:.2f} s")
    return window


# How many pixels of a canvas's area are dark (below half in red).
DARK_JS = """
const [canvas, x, y, w, h] = arguments;
const d = canvas.getContext('2d').getImageData(x, y, w, h).data;
let dark = 0;
for (let i = 0; i < d.length; i += 4) if (d[i] < 128) dark++;
return dark;
"""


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
    # Painted: the first label's line (8,41 in the form) shows its letters,
    # those that reach below the line too: the descenders of "popisující
    # pohyb" (rows 53 to 55), which the label's edge cuts, where a page
    # that drops a glyph cut by a widget's edge shows none.
    check(len(colours(browser, window, range(8, 391, 2), (49,))) > 2,
          "the program's canvas does not show the form's first label")
    descenders = browser.js(DARK_JS, window["canvas"], 8, 53, 383, 3)
    check(descenders >= 6, f"the first label's descenders (p, j, y) are missing: "
          f"{descenders} dark pixels below its line")
    browser.screenshot(run.out("page.png"))


def curve_as_linux(dpr):
    def scenario(run):
        dpi = round(96 * dpr)
        browser = run.browser(dpr=dpr)
        window = loaded(browser, run.server.url)
        # The screen is the form's size, rounded up to whole device pixels.
        check(window["width"] >= 995 and window["deviceWidth"] == window["width"] * dpr,
              f"at {dpr} the canvas has {window['deviceWidth']} device pixels across for "
              f"{window['width']} CSS pixels: it is drawn at another scale and stretched")
        started = time.monotonic()
        enter_curve(browser, window)
        wait_until_curve_finished(browser, window, dpi)
        print(f"the curve finished {time.monotonic() - started:.2f} s after the values were "
              "entered")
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
        # Chromium's unfinished download ends in .crdownload, Firefox's in .part.
        browser.wait("the download spirala.png", lambda: os.path.exists(path) and not [
            n for n in os.listdir(downloads) if n.endswith((".crdownload", ".part"))], 20)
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


# The element with the page's focus, through its shadow roots.
FOCUSED_JS = """
let e = document.activeElement;
while (e && e.shadowRoot && e.shadowRoot.activeElement) e = e.shadowRoot.activeElement;
"""


def focused_editable(browser):
    """Whether the page's focus is on an element that takes text: the one
    that brings up a phone's keyboard."""
    return browser.js(FOCUSED_JS + """
return !!e && (e.isContentEditable || e.tagName === 'TEXTAREA' ||
               (e.tagName === 'INPUT' && ['text', 'search', 'number', ''].includes(e.type)));
""")


def tap_focuses(browser, window, field, what):
    """A tap on FIELD gives the focus to an element that takes text, which
    the page's own focus (on that element from the start) is first taken
    from."""
    browser.js(FOCUSED_JS + "if (e) e.blur();")
    check(not focused_editable(browser), f"an element that takes text still focused before {what}")
    browser.tap(window, *field)
    browser.wait(f"an element that takes text focused by {what}",
                 lambda: focused_editable(browser), 10)


def taps(run):
    """A finger's taps at a tablet's size in landscape (1180x820, where the
    whole form shows): a tap on a field focuses an element that takes text,
    the text sent to it reaches the fields, a tap on OK draws the curve."""
    browser = run.browser(size=(1180, 820))
    window = loaded(browser, run.server.url)
    tap_focuses(browser, window, COEFFICIENT_FIELD, "the tap on the coefficient field")
    browser.insert_text("100")
    tap_focuses(browser, window, ANGLE_FIELD, "the tap on the angle field")
    browser.insert_text("5000")
    browser.tap(window, *OK_BUTTON)
    wait_until_curve_finished(browser, window, 96)
    check(not other_windows(browser), "a box besides the curve after the taps")
    browser.screenshot(run.out("taps.png"))


# Devices with touch screens: their pages' sizes (CSS pixels) and ratios.
TABLET_PORTRAIT = ((768, 1024), 2.0)
TABLET_TALL = ((820, 1180), 2.0)
PHONE_PORTRAIT = ((412, 915), 2.625)
PHONE_LANDSCAPE = ((915, 412), 2.625)

# How the page shows the main window: its canvas's place in the page as
# seen, in device pixels, and the ratio the program draws at.
SEEN_JS = """
const [canvas] = arguments;
const r = canvas.getBoundingClientRect();
const v = window.visualViewport;
const ratio = devicePixelRatio * v.scale;
return {ratio, x: (r.left - v.offsetLeft) * ratio, y: (r.top - v.offsetTop) * ratio,
        width: r.width * ratio, height: r.height * ratio, deviceWidth: canvas.width,
        deviceHeight: canvas.height, viewWidth: v.width * ratio, viewHeight: v.height * ratio};
"""

# What a screenshot (a PNG data URL) shows where the canvas lies, against the
# canvas's own pixels: how many of the pixels in view differ, and how many of
# the canvas's pixels in AREA (x, y, w, h) are none of the picture's white,
# black and yellow.
COMPARE_JS = """
const [url, canvas, x, y, area, done] = arguments;
const image = new Image();
image.onload = () => {
  const w = Math.min(canvas.width, image.width - x), h = Math.min(canvas.height, image.height - y);
  const shot = document.createElement('canvas');
  shot.width = w; shot.height = h;
  const g = shot.getContext('2d');
  g.drawImage(image, x, y, w, h, 0, 0, w, h);
  const seen = g.getImageData(0, 0, w, h).data;
  const own = canvas.getContext('2d').getImageData(0, 0, w, h).data;
  let differ = 0;
  for (let i = 0; i < seen.length; i += 4)
    if (seen[i] !== own[i] || seen[i + 1] !== own[i + 1] || seen[i + 2] !== own[i + 2]) differ++;
  let grey = 0;
  if (area) {
    const d = canvas.getContext('2d').getImageData(...area).data;
    for (let i = 0; i < d.length; i += 4) {
      const white = d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 255;
      const black = d[i] === 0 && d[i + 1] === 0 && d[i + 2] === 0;
      const yellow = d[i] === 255 && d[i + 1] === 255 && d[i + 2] === 0;
      if (!white && !black && !yellow) grey++;
    }
  }
  done({differ, inView: w * h, grey});
};
image.onerror = () => done(null);
image.src = url;
"""


def seen(browser, window):
    return browser.js(SEEN_JS, window["canvas"])


def check_crisp(run, browser, name, surface=True):
    """The page shows the main window's canvas pixel for pixel, on whole
    device pixels, at the ratio the program draws at; with SURFACE, the
    drawing surface there (the form unscrolled) holds only white, black and
    yellow: no grey from resampling."""
    window = browser.main_window()
    place = seen(browser, window)
    ratio = place["ratio"]
    check(all(abs(place[k] - round(place[k])) < 0.01 for k in ("x", "y", "width", "height")),
          f"{name}: the canvas lies off whole device pixels: {place}")
    check(abs(place["width"] - place["deviceWidth"]) < 0.01
          and abs(place["height"] - place["deviceHeight"]) < 0.01,
          f"{name}: the canvas's {place['deviceWidth']}x{place['deviceHeight']} pixels are "
          f"shown on {place['width']:g}x{place['height']:g} device pixels: resampled")
    path = run.out(f"{name}.png")
    area = None
    if surface:
        # Two device pixels in from each edge, where a fractional ratio
        # leaves the edge's pixels partly the form's.
        x, y, w, h = SURFACE
        area = [int(x * ratio) + 2, int(y * ratio) + 2, int(w * ratio) - 4, int(h * ratio) - 4]
    # A field's cursor may blink between the screenshot and the read of the
    # canvas: a few tries, of which resampling spoils every one.
    for _ in range(4):
        browser.screenshot(path)
        with open(path, "rb") as f:
            url = "data:image/png;base64," + base64.b64encode(f.read()).decode()
        result = browser.driver.execute_async_script(COMPARE_JS, url, window["canvas"],
                                                     round(max(place["x"], 0)),
                                                     round(max(place["y"], 0)), area)
        check(result is not None, f"{name}: the screenshot did not load")
        if result["differ"] == 0:
            break
    check(result["differ"] == 0, f"{name}: {result['differ']} of the {result['inView']} pixels "
          f"in view differ from the canvas's ({path})")
    check(result["grey"] == 0, f"{name}: {result['grey']} pixels of the surface are neither "
          f"white, black nor yellow at ratio {ratio:g} ({path})")
    return ratio


def wait_until_unchanged(browser, window, area, what, seconds):
    """AREA (device pixels) of WINDOW unchanged over a second, within
    SECONDS."""
    last = [None, 0]

    def unchanged():
        now = browser.digest(window, *area)
        if now != last[0]:
            last[0], last[1] = now, time.monotonic()
            return False
        return time.monotonic() - last[1] > 1.0
    browser.wait(what, unchanged, seconds)


def wait_until_still(browser, window):
    """The curve drawn to its end at whatever ratio the page chose: its
    axes and black on the surface, unchanged over a second (the curve
    takes five). At a ratio of whole dpi the finished curve's own last
    pixel is known (wait_until_curve_finished); the canvas draws every
    ratio by the same rules, which the fractional window tests check."""
    ratio = seen(browser, window)["ratio"]
    wait_until_unchanged(browser, window, surface_area(ratio), "the curve drawn to its end", 60)
    # The surface's origin lies on the device pixel next to its logical
    # place where the ratio makes that fractional.
    x = round((SURFACE[0] + AXIS_PIXEL[0]) * ratio)
    y = round((SURFACE[1] + AXIS_PIXEL[1]) * ratio)
    found = colours(browser, window, range(x - 1, x + 2), (y,))
    check(YELLOW in found, f"the finished surface's vertical axis is {sorted(found)}")


def whole_form_in_view(browser, window):
    place = seen(browser, window)
    return (place["x"] >= 0 and place["y"] >= 0
            and place["x"] + 995 * place["ratio"] <= place["viewWidth"] + 0.01
            and place["y"] + 670 * place["ratio"] <= place["viewHeight"] + 0.01
            and window["width"] >= 995 and window["height"] >= 670)


def tap_curve(browser, window):
    """The recommended curve entered as on a phone: a tap on each field,
    the text its keyboard puts in, a tap on OK."""
    browser.tap(window, *ANGLE_FIELD)
    browser.wait("an editable element focused by the tap on the field",
                 lambda: focused_editable(browser), 10)
    browser.insert_text("5000")
    browser.tap(window, *COEFFICIENT_FIELD)
    browser.insert_text("100")
    browser.tap(window, *OK_BUTTON)


def touch_tablet(device):
    (size, dpr) = device

    def scenario(run):
        browser = run.browser(size=size, dpr=dpr, touch=True)
        window = loaded(browser, run.server.url)
        try:
            window = browser.wait("the whole form in view, without scrolling",
                                  lambda: whole_form_in_view(browser, browser.main_window())
                                  and browser.main_window(), 10)
        except AssertionError as failure:
            raise AssertionError(f"{failure}: {seen(browser, browser.main_window())}, "
                                 f"{browser.main_window()}") from None
        tap_curve(browser, window)
        wait_until_curve_finished(browser, window, 96 * seen(browser, window)["ratio"])
        ratio = check_crisp(run, browser, f"tablet-{size[0]}x{size[1]}")
        print(f"{size[0]}x{size[1]} at {dpr:g}: the page zoomed to {ratio / dpr:g}, "
              f"the program drawing at {ratio:g}")
    return scenario


def touch_phone(device):
    (size, dpr) = device

    def scenario(run):
        browser = run.browser(size=size, dpr=dpr, touch=True)
        window = loaded(browser, run.server.url)
        check(window["left"] >= 0 and window["top"] >= 0
              and window["width"] <= size[0] and window["height"] <= size[1],
              f"the program's screen {window} is not within the {size} page")
        # The form at full size from its top-left corner: the first label's
        # line and the group box's left edge where the form has them.
        ratio = seen(browser, window)["ratio"]

        def first_label():
            return browser.digest(window, *(round(v * ratio) for v in (8, 41, 120, 16)))
        unscrolled = first_label()
        check(len(colours(browser, window, range(round(8 * ratio), round(120 * ratio), 2),
                          (round(49 * ratio),))) > 2,
              "the form's first label is not at its place: the form starts scrolled")
        # A tap outside every control, then the values by taps.
        browser.tap(window, 200, 110)
        tap_curve(browser, window)
        time.sleep(1)
        browser.screenshot(run.out("tapped.png"))
        check(not other_windows(browser), "the taps' values were refused")
        if window["width"] > SURFACE[0] + 100:
            # Where the page shows part of the surface: the curve comes, crisp,
            # and a long press on the surface opens the drawing's menu.
            wait_until_still(browser, window)
            check_crisp(run, browser, f"phone-{size[0]}x{size[1]}", surface=False)
            browser.long_press(window, SURFACE[0] + 60, SURFACE[1] + 60)
            browser.wait("the drawing's menu after a long press",
                         lambda: other_windows(browser), 10)
            browser.screenshot(run.out("menu.png"))
            browser.keys(Keys.ESCAPE)
            browser.wait("the menu closing on Esc", lambda: not other_windows(browser), 10)
        # Two fingers, a pinch (which may scroll the form by its first
        # finger): nothing opens.
        browser.two_fingers(window, (150, 110), (250, 110))
        browser.two_fingers(window, (150, 110), (250, 110), spread=60)
        time.sleep(0.5)
        check(not other_windows(browser), "a tap, two fingers or a pinch opened a window")
        # Swipes to the left and up bring the rest of the form into view.
        for _ in range(3):
            browser.swipe(window, (window["width"] - 40, window["height"] - 60), (40, 60))
            time.sleep(0.5)
        check(first_label() != unscrolled, "a swipe does not scroll the form")
        wait_until_unchanged(browser, window, (0, 0, window["deviceWidth"], window["deviceHeight"]),
                             "the form still after the swipes", 30)
        check_crisp(run, browser, f"phone-{size[0]}x{size[1]}-swiped", surface=False)
    return scenario


def turned_and_zoomed(run):
    """A tablet turned while the curve draws, and a desktop's page zoomed
    from 50 % to 300 % while it draws: the form refits without a restart,
    the picture stays whole and crisp, the curve finishes right."""
    (size, dpr) = TABLET_PORTRAIT
    tablet = run.browser(size=size, dpr=dpr, touch=True)
    desktop = run.browser(size=(1200, 800))
    for browser, steps in ((tablet, (((size[1], size[0]), dpr, True), (size, dpr, True))),
                           (desktop, (((2400, 1600), 0.5, False), ((400, 267), 3.0, False),
                                      ((1200, 800), 1.0, False)))):
        window = loaded(browser, run.server.url)
        if browser is tablet:
            tap_curve(browser, window)
        else:
            enter_curve(browser, window)
        area = surface_area(seen(browser, window)["ratio"])
        browser.wait("the axes", lambda: YELLOW in colours(
            browser, browser.main_window(), range(area[0], area[0] + area[2], 3),
            (area[1] + area[3] // 2,)), 10)
        for (width, height), ratio, mobile in steps:
            browser.cdp("Emulation.setDeviceMetricsOverride", {
                "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": mobile})
            time.sleep(0.5)
        browser.wait("the whole form in view again", lambda: whole_form_in_view(
            browser, browser.main_window()), 10)
        wait_until_still(browser, browser.main_window())
        check_crisp(run, browser, "turned" if browser is tablet else "zoomed")


def crisp_at_ratios(run):
    """At each ratio on a page larger than the form: the curve as crisp on
    the screen as the canvas holds it."""
    for dpr in (1.0, 1.5, 2.0, 2.625, 3.0):
        browser = run.browser(size=(1200, 800), dpr=dpr)
        window = loaded(browser, run.server.url)
        enter_curve(browser, window)
        wait_until_curve_finished(browser, window, round(96 * dpr))
        check_crisp(run, browser, f"ratio-{dpr:g}")
        browser.close()
        run.browsers.remove(browser)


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


# Each scenario's function, whether it compares with the Linux program, and
# the engines it runs in (Chromium alone where none are named): in Firefox
# and WebKitGTK, what shows the page starting, drawing, answering and saving
# there; the rest concern the program itself, the same in every engine.
EVERY_ENGINE = ("chromium", "firefox", "webkitgtk")
SCENARIOS = {
    "page": (page_loads, False, EVERY_ENGINE),
    "curve-1": (curve_as_linux(1.0), True, EVERY_ENGINE),
    "curve-1.5": (curve_as_linux(1.5), True),
    "curve-2": (curve_as_linux(2.0), True),
    "error": (error_box, False, EVERY_ENGINE),
    "quit": (quit_and_again, False, EVERY_ENGINE),
    "save-menu-1": (save_png("menu", 1.0), True, ("chromium", "firefox")),
    "save-ctrl-s-2": (save_png("ctrl+s", 2.0), True, ("chromium", "webkitgtk")),
    "czech": (qt_texts_czech, False, EVERY_ENGINE),
    "hostile": (hostile_input, False),
    "behind-dialogs": (curve_behind_dialogs, False),
    "keys": (keys_from_the_start, False),
    "crisp": (crisp_at_ratios, False),
    "tablet-768": (touch_tablet(TABLET_PORTRAIT), False),
    "tablet-820": (touch_tablet(TABLET_TALL), False),
    "phone-portrait": (touch_phone(PHONE_PORTRAIT), False),
    "phone-landscape": (touch_phone(PHONE_LANDSCAPE), False),
    "turned": (turned_and_zoomed, False),
    "taps": (taps, False, ("firefox",)),
    "installable": (installable, False),
    "offline": (offline, False),
    "update": (update, False),
    "damaged": (damaged, False),
}


def engines(row):
    return row[2] if len(row) > 2 else ("chromium",)


def main():
    arguments = sys.argv[1:]
    if len(arguments) in (2, 3) and arguments[0] == "--list" and arguments[1] in ("alone",
                                                                                 "linux"):
        engine = arguments[2] if len(arguments) == 3 else "chromium"
        print(";".join(name for name, row in SCENARIOS.items()
                       if row[1] == (arguments[1] == "linux") and engine in engines(row)))
        return 0
    engine = "chromium"
    if len(arguments) >= 2 and arguments[0] == "--engine" and arguments[1] in ENGINES:
        engine = arguments[1]
        arguments = arguments[2:]
    if len(arguments) not in (3, 5) or arguments[0] not in SCENARIOS:
        name = os.path.basename(sys.argv[0])
        print(f"usage: {name} [--engine {{{','.join(ENGINES)}}}] {{{','.join(SCENARIOS)}}} "
              f"PAGE_DIR OUTPUT_DIR [LINUX_BUILD REFERENCE_DIR]\n"
              f"       {name} --list alone|linux [ENGINE]", file=sys.stderr)
        return 2
    scenario, needs_linux = SCENARIOS[arguments[0]][:2]
    if needs_linux and len(arguments) != 5:
        print(f"{arguments[0]} compares with the Linux program: give LINUX_BUILD and "
              "REFERENCE_DIR", file=sys.stderr)
        return 2
    os.makedirs(arguments[2], exist_ok=True)
    run = Run(engine, *arguments[1:])
    try:
        scenario(run)
        errors = run.console_errors()
        check(not errors, "errors on the page's console: " + "; ".join(errors))
    except AssertionError as failure:
        print(f"FAIL: {arguments[0]} in {engine}: {failure}", file=sys.stderr)
        return 1
    finally:
        run.close()
    print(f"PASS: {arguments[0]} in {engine}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
