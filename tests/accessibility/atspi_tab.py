#!/usr/bin/python3
"""Reads the running program through the AT-SPI bus as a screen reader does: waits for its main
window, presses Tab once from the name field and checks the name, the label and the text of
what then has the focus; then Tab on to the expiry date picker, which must give its date as
text, also after the date is changed with the arrow key.

    atspi_tab.py <window title> <expected name>

Exit 0: the focused field has the expected name; 77: the AT-SPI bus cannot be reached (the
test is skipped); anything else: a failure, with what was found.
"""
import re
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
    # The keys go to the window that has the X input focus: make sure it is the program's.
    subprocess.run(["xdotool", "search", "--sync", "--name", TITLE, "windowactivate", "--sync"],
                   check=True, timeout=30)
    # The name field has the focus at start (the first tab stop).
    start = wait_for("the focused name field", lambda: focused(window))
    print(f"at start: {start.name!r} ({start.getRoleName()})")
    bid = press_tab(window, 1, EXPECTED)
    if not announced(bid, EXPECTED):
        return 1
    # ask, share price, strike, shares per warrant, rate, dividend: the expiry date comes next.
    expiry = press_tab(window, 7, "満期日")
    if not announced(expiry, "満期日"):
        return 1
    date = text_of(expiry)
    if not re.fullmatch(r"\d{4}/\d{2}/\d{2}", date):
        print(f"FAIL: the date picker gives {date!r}, not its date")
        return 1
    subprocess.run(["xdotool", "key", "Up"], check=True)
    wait_for("the new date in the picker's text",
             lambda: True if text_of(expiry) not in ("", date) else None, seconds=10)
    print(f"after Up: {text_of(expiry)!r}")
    return 0


def text_of(node):
    try:
        return node.queryText().getText(0, -1)
    except NotImplementedError:
        return ""


def press_tab(window, times, name):
    """Presses Tab and waits (the keys reach the program in their own time) until the focus is
    on a field of that name; returns whatever has the focus then."""
    subprocess.run(["xdotool", "key", "--delay", "100"] + ["Tab"] * times, check=True)
    end = time.time() + 10
    now = focused(window)
    while time.time() < end and (now is None or now.name != name):
        time.sleep(0.2)
        now = focused(window)
    if now is None:
        sys.exit("FAIL: nothing has the focus after Tab")
    return now


def announced(node, name):
    """Whether the node bears the name and is labelled by a label of that text."""
    print(f"focus: {node.name!r} ({node.getRoleName()}) text {text_of(node)!r}")
    if node.name != name:
        print(f"FAIL: expected the name {name!r}")
        return False
    labels = [r for r in node.getRelationSet()
              if r.getRelationType() == pyatspi.RELATION_LABELLED_BY]
    if not labels or labels[0].getTarget(0).name != name:
        print(f"FAIL: {name!r} is not labelled by its label")
        return False
    return True


sys.exit(main())
