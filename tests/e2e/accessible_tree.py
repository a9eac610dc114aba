#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads the running program's accessible tree over AT-SPI, as a screen
reader does, and drives it the same way.

Run inside a D-Bus session (dbus-run-session) on an X display. Starts the
accessibility bus and the program, prints the tree, checks the frame, the two
named fields, the three buttons and the drawing, an image, and that the way
from the frame down to each of them passes only named levels, each the
parent of the next; then types the recommended values through the fields'
text interface, presses OK and follows the drawing's description to its end,
and quits through Konec and Yes. Every process it starts it ends by its id.

Roles are compared as pyatspi's constants: their names differ between
releases (a push button is "push button" with Qt 6.4, "button" with 6.8).
Usage: accessible_tree.py PROGRAM
"""
import os
import re
import subprocess
import sys
import time

ANGLE_FIELD = "Zadejte uhel pootočení spirály fi ve stupních [5000]"
COEFFICIENT_FIELD = "Zadejte a [100]"
SURFACE = "Kreslicí plocha"
EMPTY = "Prázdná plocha, zatím nic nenakresleno."
DRAWING = re.compile(r"^Kreslí se spirála: dosaženo (\d+) % úhlu\.$")
FINISHED = "Spirála je nakreslena."


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def until(seconds, condition, what):
    deadline = time.monotonic() + seconds
    while True:
        result = condition()
        if result:
            return result
        if time.monotonic() > deadline:
            fail(f"{what} within {seconds} s")
        time.sleep(0.05)


def bus_ready():
    return subprocess.run(
        ["dbus-send", "--session", "--print-reply", "--dest=org.a11y.Bus",
         "/org/a11y/bus", "org.a11y.Bus.GetAddress"],
        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL).returncode == 0


def walk(node, above=(), into=None):
    """Every node below node, printed, as (role, name, node, the nodes
    above it from the top down)."""
    into = [] if into is None else into
    if node is None:
        return into
    role, name = node.getRole(), node.name
    print("  " * len(above) + f"{node.getRoleName()} \"{name}\"" +
          (f" — {node.description}" if node.description else ""))
    into.append((role, name, node, above))
    for child in node:
        walk(child, above + (node,), into)
    return into


def check_way_down(frame, node, above):
    """Between the frame and node only named levels, each the parent of the
    one below it, as a screen reader going up from node finds them."""
    way = above[above.index(frame):] + (node,)
    for upper, lower in zip(way, way[1:]):
        if lower.parent != upper:
            fail(f"\"{lower.name}\" is a child of \"{upper.name}\", whereas its parent is"
                 f" \"{lower.parent.name if lower.parent else None}\"")
        if upper is not frame and not upper.name:
            fail(f"an unnamed {upper.getRoleName()} stands between the frame and"
                 f" \"{node.name}\"")


def main():
    program = sys.argv[1]
    launcher = subprocess.Popen(["/usr/libexec/at-spi-bus-launcher", "--launch-immediately"])
    app = None
    try:
        until(10, bus_ready, "the accessibility bus did not start")
        import pyatspi  # connects to the bus, so only once it runs

        environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
        app = subprocess.Popen([program], env=environment)

        def program_frame():
            for application in pyatspi.Registry.getDesktop(0):
                if application is not None and application.name == "spirala":
                    for child in application:
                        if child is not None and child.getRole() == pyatspi.ROLE_FRAME:
                            return application
            return None

        application = until(10, program_frame, "the program's frame did not appear on the bus")
        nodes = walk(application)

        def find(role, name):
            found = [(node, above) for r, n, node, above in nodes if r == role and n == name]
            if len(found) != 1:
                fail(f"expected one {str(role)} \"{name}\", found {len(found)}")
            return found[0]

        frame, _ = find(pyatspi.ROLE_FRAME, "Fermatova spirála")
        controls = {name: find(role, name) for role, name in (
            (pyatspi.ROLE_TEXT, ANGLE_FIELD),
            (pyatspi.ROLE_TEXT, COEFFICIENT_FIELD),
            (pyatspi.ROLE_PUSH_BUTTON, "OK"),
            (pyatspi.ROLE_PUSH_BUTTON, "Nové zadání"),
            (pyatspi.ROLE_PUSH_BUTTON, "Konec"),
            (pyatspi.ROLE_IMAGE, SURFACE))}
        for node, above in controls.values():
            check_way_down(frame, node, above)
        angle, coefficient, ok, konec, surface = (controls[name][0] for name in (
            ANGLE_FIELD, COEFFICIENT_FIELD, "OK", "Konec", SURFACE))
        if surface.description != EMPTY:
            fail(f"the empty surface is described as \"{surface.description}\"")

        angle.queryEditableText().setTextContents("5000")
        coefficient.queryEditableText().setTextContents("100")
        ok.queryAction().doAction(0)
        heard = []

        def finished():
            text = surface.description
            if not heard or heard[-1] != text:
                heard.append(text)
            return text == FINISHED

        until(30, finished, "the surface was not described as finished")
        shares = [int(DRAWING.match(text).group(1)) for text in heard if DRAWING.match(text)]
        print("the drawing's description went: " + " | ".join(heard))
        if len(shares) < 2 or shares != sorted(shares):
            fail("the description did not follow a rising share of the angle: " + str(heard))

        konec.queryAction().doAction(0)

        def confirm_dialog():
            for child in application:
                if child is not None and child.name == "Confirm":
                    return child
            return None

        dialog = until(10, confirm_dialog, "no dialog \"Confirm\" appeared after Konec")
        yes = [node for r, n, node, _ in walk(dialog)
               if r == pyatspi.ROLE_PUSH_BUTTON and n == "Yes"]
        if len(yes) != 1:
            fail("the dialog \"Confirm\" has no one button Yes")
        yes[0].queryAction().doAction(0)
        until(10, lambda: app.poll() is not None, "the program did not end after Yes")
        if app.returncode != 0:
            fail(f"the program ended with status {app.returncode}")
        print("PASS: from the frame to every control the accessible tree has only named"
              " levels, the drawing is an image, and a screen reader can draw the curve,"
              " follow it and quit")
    finally:
        # Asked to end, the launcher ends the accessibility bus it started.
        for process in (app, launcher):
            if process is not None and process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


main()
