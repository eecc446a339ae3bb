#!/usr/bin/python3
"""Reads the running program through the AT-SPI bus as a screen reader does: waits for its main
window, presses Tab once from the name field and reports the name and role of what then has
the focus.

    atspi_tab.py <window title> <expected name>

Exit 0: the focused field has the expected name; 77: the AT-SPI bus cannot be reached (the
test is skipped); anything else: a failure, with what was found.
"""
import subprocess
import sys
import time

import pyatspi

TITLE, EXPECTED = sys.argv[1], sys.argv[2]


def wait_for(what, find, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        found = find()
        if found is not None:
            return found
        time.sleep(0.2)
    sys.exit(f"FAIL: {what} not found within {seconds} s")


def frames():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None:
            continue
        for frame in app:
            if frame is not None:
                yield frame


def main_window():
    for frame in frames():
        if frame.name == TITLE:
            return frame
    return None


def focused(node, depth=0):
    if node is None or depth > 12:
        return None
    if node.getState().contains(pyatspi.STATE_FOCUSED):
        return node
    for child in node:
        hit = focused(child, depth + 1)
        if hit is not None:
            return hit
    return None


def main():
    try:
        pyatspi.Registry.getDesktop(0).childCount
    except Exception as error:  # the bus itself is not there
        print(f"SKIP: the AT-SPI bus cannot be reached: {error}")
        return 77
    window = wait_for(f'the window "{TITLE}" on the AT-SPI bus', main_window)
    # The name field has the focus at start (the first tab stop).
    start = wait_for("the focused name field", lambda: focused(window))
    print(f"at start: {start.name!r} ({start.getRoleName()})")
    subprocess.run(["xdotool", "key", "Tab"], check=True)

    def moved():
        now = focused(window)
        return now if now is not None and now != start else None

    after = wait_for("a new focus after Tab", moved, seconds=10)
    value = ""
    try:
        value = after.queryText().getText(0, -1)
    except NotImplementedError:
        pass
    print(f"after Tab: {after.name!r} ({after.getRoleName()}) text {value!r}")
    if after.name != EXPECTED:
        print(f"FAIL: expected the name {EXPECTED!r}")
        return 1
    labels = [r for r in after.getRelationSet()
              if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
    if not labels or labels[0].getTarget(0).name != EXPECTED:
        print("FAIL: the field is not labelled by its label")
        return 1
    return 0


sys.exit(main())
