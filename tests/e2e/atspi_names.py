#!/usr/bin/python3
"""Reads the program's accessible objects over AT-SPI, as a screen reader does. An object is
given as ROLE|NAME|DESCRIPTION (an empty part matches anything).

atspi_names.py OBJECT...
    checks that the program's tree holds every object given; prints what is missing and
    exits 1 if anything is.
atspi_names.py --focus OBJECT COMMAND...
    runs COMMAND (keys for the program) and listens, as a screen reader does, for the object
    that takes the focus next; exits 1 unless it is the object given.
atspi_names.py --table
    checks that the card places are one table of 8 rows and 13 columns: each place a table
    cell without children at the column and row its description names, each row headed by
    its place of the ace column, and no label of a place (a suit sign) anywhere in the tree;
    prints what is wrong and exits 1 if anything is."""
import re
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


SUIT_SIGNS = set("\u2660\u2663\u2665\u2666")
PLACE_AT = re.compile(r"^(?:kolom|column) (\d+), (?:rij|row) (\d+)(?:, |$)")
HEADER_AT = re.compile(r"^(?:aaskolom|ace column), (?:rij|row) (\d+)$")


def table():
    app = wait_app()
    if app is None:
        return 1
    nodes = []

    def collect(node, parent_role):
        try:
            role = node.getRoleName()
            nodes.append((node, role, parent_role, node.name or ""))
            children = [node.getChildAtIndex(i) for i in range(node.childCount)]
        except Exception:  # an object gone while we read it
            return
        for child in children:
            if child is not None:
                collect(child, role)

    collect(app, "")
    wrong = []
    tables = [n for n, role, _, _ in nodes if role == "table"]
    if len(tables) != 1:
        print("%d tables, not one" % len(tables))
        return 1
    grid = tables[0].queryTable()
    if (grid.nRows, grid.nColumns) != (8, 13):
        wrong.append("the table has %d rows and %d columns" % (grid.nRows, grid.nColumns))
    for row in range(grid.nRows):
        header = grid.getRowHeader(row)
        got = describe(header) if header is not None else ("none", "", "")
        m = HEADER_AT.match(got[2])
        if got[0] != "table row header" or not m or int(m.group(1)) != row + 1:
            wrong.append("row %d is headed by %s" % (row + 1, "|".join(got)))
        for col in range(grid.nColumns):
            cell = grid.getAccessibleAt(row, col)
            got = describe(cell) if cell is not None else ("none", "", "")
            m = PLACE_AT.match(got[2])
            if got[0] != "table cell" or not m or (int(m.group(1)), int(m.group(2))) != (col + 1, row + 1):
                wrong.append("at column %d, row %d: %s" % (col + 1, row + 1, "|".join(got)))
            elif cell.childCount != 0:
                wrong.append("%s has %d children" % ("|".join(got), cell.childCount))
            else:
                # As a screen reader asks for a cell's column and row: by its index.
                index = cell.getIndexInParent()
                if (grid.getRowAtIndex(index), grid.getColumnAtIndex(index)) != (row, col):
                    wrong.append("%s at index %d is told at row %d, column %d" % (
                        "|".join(got), index, grid.getRowAtIndex(index) + 1,
                        grid.getColumnAtIndex(index) + 1))
    for _, role, parent_role, name in nodes:
        if parent_role in ("table cell", "table row header") or SUIT_SIGNS & set(name):
            wrong.append("a %s named %r in the tree, below a %s" % (role, name, parent_role))
    for w in wrong[:20]:
        print(w)
    return 1 if wrong else 0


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
    if len(sys.argv) == 2 and sys.argv[1] == "--table":
        sys.exit(table())
    if len(sys.argv) > 3 and sys.argv[1] == "--focus":
        sys.exit(focus(sys.argv[2], sys.argv[3:]))
    sys.exit(names(sys.argv[1:]))
