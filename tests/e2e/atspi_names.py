#!/usr/bin/python3
"""Reads the program's accessible objects over AT-SPI, as a screen reader does. An object is
given as ROLE|NAME|DESCRIPTION (an empty part matches anything).

atspi_names.py OBJECT...
    checks that the program's tree holds every object given; prints what is missing and
    exits 1 if anything is.
atspi_names.py --focus OBJECT COMMAND...
    runs COMMAND (keys for the program) and listens, as a screen reader does, for the object
    that takes the focus next; exits 1 unless it is the object given."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def find_app():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name and app.name.startswith("Velmora"):
            return app
    return None


def wait_app():
    for _ in range(100):
        app = find_app()
        if app is not None:
            return app
        time.sleep(0.1)
    print("the program does not appear on the accessibility bus")
    return None


def describe(node):
    return (node.getRoleName(), node.name or "", node.description or "")


def matches(want, got):
    role, name, description = (want.split("|") + ["", ""])[:3]
    r, n, d = got
    return (not role or r == role) and (not name or n == name) and (not description or d == description)


def walk(node, found):
    try:
        found.append(describe(node))
        children = [node.getChildAtIndex(i) for i in range(node.childCount)]
    except Exception:  # an object gone while we read it
        return
    for child in children:
        if child is not None:
            walk(child, found)


def names(expected):
    app = wait_app()
    if app is None:
        return 1
    found = []
    walk(app, found)
    missing = [want for want in expected if not any(matches(want, f) for f in found)]
    for want in missing:
        print("missing: " + want)
    if missing:
        print("seen (first 40): " + "; ".join("|".join(f) for f in found[:40]))
    return 1 if missing else 0


def focus(expected, command):
    if wait_app() is None:
        return 1
    state = {"sent": False, "got": None}

    def on_focus(event):
        # Only a gain of focus after the keys counts; the loss of it by the place before is
        # an event of its own.
        if not state["sent"] or event.detail1 != 1 or state["got"] is not None:
            return
        try:
            state["got"] = describe(event.source)
        except Exception:  # an object gone while we read it
            state["got"] = ("gone", "", "")
        pyatspi.Registry.stop()

    def stop():
        pyatspi.Registry.stop()
        return False

    def send():
        try:
            subprocess.run(command, check=True)
        finally:  # keys that could not be sent end the wait as well
            state["sent"] = True
            GLib.timeout_add_seconds(5, stop)
        return False

    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    # The program learns over the bus that someone listens, and only then sends its events.
    GLib.timeout_add(1000, send)
    pyatspi.Registry.start()
    got = state["got"]
    if got is None:
        print("nothing took the focus after: " + " ".join(command))
        return 1
    if not matches(expected, got):
        print("the focus went to " + "|".join(got) + ", not " + expected)
        return 1
    return 0


if __name__ == "__main__":
    if len(sys.argv) > 3 and sys.argv[1] == "--focus":
        sys.exit(focus(sys.argv[2], sys.argv[3:]))
    sys.exit(names(sys.argv[1:]))
