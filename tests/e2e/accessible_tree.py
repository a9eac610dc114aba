#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Reads the running program's accessible tree over AT-SPI, as a screen
reader does, and drives it the same way.

Run inside a D-Bus session (dbus-run-session) on an X display. Starts the
accessibility bus and the program, prints the tree, checks the frame, the two
named fields, the three buttons and the drawing surface, then types the
recommended values through the fields' text interface, presses OK and follows
the drawing's description to its end, and quits through Konec and Yes.
Every process it starts it ends by its id.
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


def walk(node, depth=0, into=None):
    """Every node below node, printed, as (role, name, node)."""
    into = [] if into is None else into
    if node is None:
        return into
    role, name = node.getRoleName(), node.name
    print("  " * depth + f"{role} \"{name}\"" +
          (f" — {node.description}" if node.description else ""))
    into.append((role, name, node))
    for child in node:
        walk(child, depth + 1, into)
    return into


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
                        if child is not None and child.getRoleName() == "frame":
                            return application
            return None

        application = until(10, program_frame, "the program's frame did not appear on the bus")
        nodes = walk(application)

        def find(role, name):
            found = [node for r, n, node in nodes if r == role and n == name]
            if len(found) != 1:
                fail(f"expected one {role} \"{name}\", found {len(found)}")
            return found[0]

        find("frame", "Fermatova spirála")
        angle = find("text", ANGLE_FIELD)
        coefficient = find("text", COEFFICIENT_FIELD)
        ok = find("push button", "OK")
        find("push button", "Nové zadání")
        konec = find("push button", "Konec")
        surface = [node for r, n, node in nodes if n == SURFACE]
        if len(surface) != 1:
            fail(f"expected one drawing surface \"{SURFACE}\", found {len(surface)}")
        surface = surface[0]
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
        yes = [node for r, n, node in walk(dialog) if r == "push button" and n == "Yes"]
        if len(yes) != 1:
            fail("the dialog \"Confirm\" has no one button Yes")
        yes[0].queryAction().doAction(0)
        until(10, lambda: app.poll() is not None, "the program did not end after Yes")
        if app.returncode != 0:
            fail(f"the program ended with status {app.returncode}")
        print("PASS: the accessible tree names every control, and a screen reader can draw"
              " the curve, follow it and quit")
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
