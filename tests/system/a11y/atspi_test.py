# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""Drives the decoder through the real AT-SPI bus, as a screen reader does:
reads its accessible tree, types and presses keys (xdotool on X11, wtype on
Wayland), and checks the focus events, the announcement after Decode and
the tables' cells.
Usage: atspi_test.py <program> <Qt version> [emulator...]
(run by run_atspi_test.sh)"""

import os
import subprocess
import sys
import time

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from program_test_support import (application, check, fail, pump, read_sample, walk,  # noqa: E402
                                  wtype_keys, wtype_text, xdotool_keys, xdotool_text)

# From the build, through CTest.
TITLE = os.environ["KORIVA_WINDOW_TITLE"]


SAMPLE_LINE, SAMPLE = read_sample()
SAMPLE_FRAME = SAMPLE_LINE[-16:]

focus_events = []
announcements = []
events_seen = 0

# Role names as at-spi2-core 2.46 (Debian 12) gives them; later releases
# name some of them differently.
ROLE_NAMES = {"button": "push button"}


def role(obj):
    name = obj.getRoleName()
    return ROLE_NAMES.get(name, name)


def on_focus(event):
    global events_seen
    events_seen += 1
    if event.detail1:
        focus_events.append((role(event.source), event.source.name))


def on_showing(event):
    global events_seen
    events_seen += 1
    # What Qt 6.4 announces with: a notification that appears.
    if event.detail1 and role(event.source) == "notification":
        announcements.append(("notification", event.source.name))


def on_announcement(event):
    global events_seen
    events_seen += 1
    # Qt 6.8 and later: an announcement proper, with its text.
    announcements.append(("announcement", str(event.any_data)))


def settle(least=0.6, quiet=0.4, most=8.0):
    """Pumps events until none has come for `quiet` seconds: a loaded
    machine delivers them late."""
    start = time.monotonic()
    seen, last_change = events_seen, start
    while True:
        pump(0.1)
        now = time.monotonic()
        if events_seen != seen:
            seen, last_change = events_seen, now
        if now - start >= most or (now - start >= least and now - last_change >= quiet):
            return


# Keys as a user presses them: on X11 through xdotool, on Wayland through a
# virtual keyboard (wtype); names as xdotool takes them ("shift+Tab").
ON_WAYLAND = os.environ.get("QT_QPA_PLATFORM") == "wayland"


def type_text(text):
    if ON_WAYLAND:
        wtype_text(text)
    else:
        xdotool_text(text)
    settle()


def keys(*names):
    if ON_WAYLAND:
        wtype_keys(*names)
    else:
        xdotool_keys(*names)
    settle()


def children(obj):
    return [obj.getChildAtIndex(i) for i in range(obj.childCount)]


def find(root, wanted, name=None):
    for obj in walk(root):
        if role(obj) == wanted and (name is None or obj.name == name):
            return obj
    return None


def wait_for(what, seconds=10.0):
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        found = what()
        if found:
            return found
        pump(0.1)
    return None


def table_cells(table):
    t = table.queryTable()
    return [(t.getAccessibleAt(r, 0).name, t.getAccessibleAt(r, 1).name)
            for r in range(t.nRows)]


def check_table(table, name, rows):
    check(table is not None, f"no table named {name!r}")
    t = table.queryTable()
    check(t.nColumns == 2, f"{name}: {t.nColumns} columns")
    check(t.nRows == rows, f"{name}: {t.nRows} rows, not {rows}")
    # The header cells are the table's own children, rows or not; Qt 6.4's
    # getColumnHeader goes through a cell, so it answers only with rows.
    headers = [c.name for c in children(table) if role(c) == "table column header"]
    check(headers == ["Parameter", "Value"], f"{name}: column header cells {headers}")
    described = [t.getColumnDescription(c) for c in range(2)]
    check(described == ["Parameter", "Value"], f"{name}: column descriptions {described}")
    if rows:
        headers = [t.getColumnHeader(c).name for c in range(2)]
        check(headers == ["Parameter", "Value"], f"{name}: column headers {headers}")


def last_focus():
    return focus_events[-1] if focus_events else None


def main():
    program = sys.argv[1]
    # How the outcome of a Decode reaches screen readers: Qt 6.8 has an
    # announcement call; before it, the program shows a notification.
    qt = tuple(int(part) for part in sys.argv[2].split(".")[:2])
    kind = "announcement" if qt >= (6, 8) else "notification"
    pyatspi.Registry.registerEventListener(on_focus, "object:state-changed:focused")
    pyatspi.Registry.registerEventListener(on_showing, "object:state-changed:showing")
    pyatspi.Registry.registerEventListener(on_announcement, "object:announcement")
    # Another architecture's program starts through its emulator.
    proc = subprocess.Popen(sys.argv[3:] + [program])
    try:
        app = wait_for(application)
        check(app is not None, "the program did not appear on the bus")
        frame = wait_for(lambda: find(app, "frame", TITLE))
        check(frame is not None, "no frame with the window title")
        pump(1.0)

        # At start: names, roles, and the focus in the field.
        field = find(frame, "text")
        check(field is not None and field.name == "Enter HEX Value:",
              f"the field is named {field and field.name!r}")
        check(wait_for(lambda: field.getState().contains(pyatspi.STATE_FOCUSED)),
              f"focus is not in the field; focus events: {focus_events}")
        check(find(frame, "image") is not None and find(frame, "image").name,
              "the picture has no name")
        check(find(frame, "menu bar") is not None and find(frame, "menu bar").name,
              "the menu bar has no name")
        website = find(frame, "menu item", "QX7RNB")
        check(website is not None and "web page" in website.description,
              f"the QX7RNB command says {website and website.description!r}")
        check(find(frame, "scroll pane") is None or not find(frame, "scroll pane")
              .getState().contains(pyatspi.STATE_FOCUSABLE), "the scroll area takes focus")
        table = find(frame, "table", "Decoded telemetry")
        check_table(table, "Decoded telemetry", 0)
        print("start: focus in", repr(field.name), "; table with headers, empty")

        # Each command's access key, as a screen reader reads it, with the
        # names as shown (no access key mark in them).
        for role_name, name, key in [("menu item", "About", "Alt+A"), ("menu item", "How to Use", "Alt+H"),
                                ("menu item", "QX7RNB", "Alt+Q"), ("push button", "Decode", "Alt+D"),
                                ("push button", "Data1 Details", "Alt+1"),
                                ("push button", "Data2 Details", "Alt+2"),
                                ("push button", "Data3 Details", "Alt+3")]:
            command = find(frame, role_name, name)
            check(command is not None, f"no {role_name} named {name!r}")
            binding = command.queryAction().getKeyBinding(0)
            check(binding == key,
                  f"the {role_name} {name!r} tells the key {binding!r}, not {key!r}")
        print("access keys: About Alt+A, How to Use Alt+H, QX7RNB Alt+Q, Decode Alt+D, "
              "Data1 to Data3 Details Alt+1 to Alt+3")

        # Type a beacon line, Tab to Decode, press Return.
        type_text(SAMPLE_LINE)
        keys("Tab")
        check(last_focus() == ("push button", "Decode"), f"Tab went to {last_focus()}")
        announcements.clear()
        keys("Return")
        check_table(table, "Decoded telemetry", 8)
        cells = table_cells(table)
        check(cells == SAMPLE, f"the table holds {cells}")
        check(announcements == [(kind, "8 rows decoded")],
              f"announcements after Decode: {announcements}")
        check(last_focus() == ("push button", "Decode"), f"Decode moved the focus: {last_focus()}")
        print("Decode: 8 rows through the Table interface; announced", announcements[0])

        # Into the table: its first row, then Down to the second.
        focus_events.clear()
        keys("Tab")
        check(last_focus() == ("table cell", SAMPLE[0][0]), f"Tab into the table: {focus_events}")
        keys("Down")
        check(last_focus() == ("table cell", SAMPLE[1][0]), f"Down in the table: {last_focus()}")
        print("table: entered on", repr(SAMPLE[0][0]), ", Down to", repr(SAMPLE[1][0]))

        # Round the whole Tab cycle.
        cycle = [("push button", "Data1 Details"), ("push button", "Data2 Details"),
                 ("push button", "Data3 Details"), ("text", "Enter HEX Value:"),
                 ("push button", "Decode")]
        for expected in cycle:
            keys("Tab")
            check(last_focus() == expected, f"Tab went to {last_focus()}, not {expected}")
        keys("Tab")
        check(last_focus() is not None and last_focus()[0] == "table cell",
              f"Tab went to {last_focus()}, not into the table")
        print("Tab cycle:", " -> ".join(n for (_, n) in cycle), "-> table")

        # A failed decode is announced with its message.
        keys("shift+Tab", "shift+Tab", "ctrl+a", "BackSpace", "Tab")
        announcements.clear()
        keys("Return")
        check(announcements == [(kind, "Check your HEX")],
              f"announcements after a bad Decode: {announcements}")
        keys("Return")
        check(announcements == [(kind, "Check your HEX")] * 2,
              f"the same outcome twice: {announcements}")
        print("bad Decode announced", announcements[0], "(again on the next press)")

        # A detail window: a dialog named by its title, with its rows.
        keys("shift+Tab")
        type_text(SAMPLE_FRAME)
        keys("Tab", "Tab", "Tab", "Tab")
        check(last_focus() == ("push button", "Data2 Details"), f"focus on {last_focus()}")
        keys("Return")
        dialog = wait_for(lambda: find(app, "dialog", "Data2 Details"))
        check(dialog is not None, "no dialog named 'Data2 Details'")
        details_table = find(dialog, "table")
        check(details_table is not None and details_table.name != dialog.name,
              "the dialog's table repeats the dialog's name")
        check_table(details_table, details_table.name, details_table.queryTable().nRows)
        rows = table_cells(details_table)
        check([v for (_, v) in rows] == ["5", "12", "On"], f"detail rows {rows}")
        check(last_focus() == ("table cell", rows[0][0]), f"focus in the dialog: {last_focus()}")
        print("Data2 Details: dialog with", rows)
        keys("Escape")
        check(wait_for(lambda: find(app, "dialog") is None), "Escape did not close the dialog")
        check(last_focus() == ("push button", "Data2 Details"), f"focus after Escape: {last_focus()}")
        print("Escape closed the dialog; focus back on Data2 Details")

        # Alt and Return while a screen reader is slow to answer keys, as
        # on a busy machine: Qt's bridge holds each key until the answer
        # and then hands the program a copy, which comes after Alt was let
        # go. Alt must still reach the menu bar, and Return the command.
        def slow_answer(_event):
            time.sleep(0.3)
            return False

        pyatspi.Registry.registerKeystrokeListener(slow_answer, mask=0)
        focus_events.clear()
        keys("Alt_L")
        check(wait_for(lambda: last_focus() == ("menu item", "About")),
              f"Alt with a slow key listener: focus events {focus_events}")
        keys("Return")
        box = wait_for(lambda: find(app, "alert", "About") or find(app, "dialog"))
        check(box is not None and box.name == "About",
              f"Return on the menu bar opened {box and box.name!r}, not About")
        keys("Return")
        check(wait_for(lambda: find(app, "alert") is None), "Return did not close About")
        pyatspi.Registry.deregisterKeystrokeListener(slow_answer, mask=0)
        check(last_focus() == ("push button", "Data2 Details"), f"focus after About: {last_focus()}")
        print("Alt, Return with a key listener slow to answer: About; closed, back on Data2 Details")

        keys("ctrl+q")
        try:
            proc.wait(timeout=5)
        except subprocess.TimeoutExpired:
            fail("Ctrl+Q did not end the program")
        print("Ctrl+Q ended the program")
    finally:
        if proc.poll() is None:
            proc.kill()


if __name__ == "__main__":
    main()
