# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the real desktops' tests share: the session bus, the packaged
program unpacked and found as the desktop finds it, the processes they
start and end, and the program read as a screen reader reads it
(AT-SPI)."""

import atexit
import glob
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile

import gi

gi.require_version("Gio", "2.0")
from gi.repository import Gio, GLib  # noqa: E402

import pyatspi  # noqa: E402

# The tests beside this file find what all the program's tests share.
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from program_test_support import (BAD_LINE, BAD_ROW, application, check, find_deb,  # noqa: E402
                                  pump, wait_until, walk)
from screen_text import missing_texts  # noqa: E402

PICTURES = os.environ["KORIVA_PICTURES"]
SHELL_SUPPORT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness",
                             "program_test_support.sh")
TITLE = os.environ["KORIVA_WINDOW_TITLE"]
BUS = Gio.bus_get_sync(Gio.BusType.SESSION)
# How long a key the tests press is held, and the pause after it: Alt
# pressed and let go at once does not take Qt's menu bar (the Orca tests'
# About step fails so).
KEY_HOLD = 0.05
KEY_GAP = 0.1


def call(name, path, interface, method, args=None):
    """A D-Bus call on the session bus; its answer, unpacked."""
    return BUS.call_sync(name, path, interface, method, args, None, Gio.DBusCallFlags.NONE,
                         10000, None).unpack()


def has_name(name):
    return call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "NameHasOwner", GLib.Variant("(s)", (name,)))[0]


class Processes:
    """What a test starts, with its output in a log beside the pictures,
    and the program's processes, found by their AT-SPI application; all
    ended by end_all, the last first: asked, then made to end."""

    def __init__(self):
        self.started = []
        self.program_pids = []
        self.adopted = []

    def start(self, command, log, **options):
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL,
                                   stdout=open(os.path.join(PICTURES, log), "w"),
                                   stderr=subprocess.STDOUT, **options)
        self.started.append(process)
        return process

    def adopt(self, pid):
        """A process started otherwise (by D-Bus), ended by end_all."""
        self.adopted.append(pid)

    def quit_program(self):
        for pid in self.program_pids:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        self.program_pids.clear()

    def run(self, main):
        """Runs the test, then ends all it started, however it ends."""
        try:
            main()
        finally:
            self.end_all()

    def end_all(self):
        self.quit_program()
        self.program_pids = self.adopted
        self.quit_program()
        for process in reversed(self.started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def start_x_server(processes, size=(1280, 1024)):
    """An X server of the test's own, started as every test starts one
    (program_test_support.sh's start_x_server: the display it picks and
    tells, a key of its own), its log and key in a folder beside the
    pictures; ended by end_all. Returns its DISPLAY and XAUTHORITY."""
    folder = tempfile.mkdtemp(prefix="x-server-", dir=PICTURES)
    told = subprocess.run(
        ["bash", "-c", 'source "$0" && X_SCREEN=$2 start_x_server "$1" setsid &&'
         ' echo "$x_server $DISPLAY $XAUTHORITY"', SHELL_SUPPORT, folder, "%dx%d" % size],
        check=True, capture_output=True, text=True).stdout.split()
    check(len(told) == 3, f"start_x_server told {told}")
    processes.adopt(int(told[0]))
    return told[1], told[2]


def x_display_of(pid):
    """The X display, as its number, that a desktop's process reserved for
    X11 programs: the lowest of those whose lock file holds that process
    (GNOME Shell locks a second one for its own use); never another X
    server on the machine. None while there is none."""
    ours = []
    for name in os.listdir("/tmp"):
        number = re.fullmatch(r"\.X(\d+)-lock", name)
        if not number:
            continue
        try:
            with open(os.path.join("/tmp", name)) as lock:
                if int(lock.read().strip() or 0) == pid:
                    ours.append(int(number[1]))
        except (OSError, ValueError):
            continue
    return str(min(ours)) if ours else None


def unpack_package(folder, into):
    """The one .deb in `folder` unpacked into `into`, its program and icon
    found as the desktop finds them; returns its desktop entry."""
    subprocess.run(["dpkg-deb", "-x", find_deb(folder), into], check=True)
    entries = glob.glob(os.path.join(into, "usr/share/applications/*.desktop"))
    check(len(entries) == 1, "the package holds no desktop entry")
    os.environ["PATH"] = os.path.join(into, "usr/bin") + ":" + os.environ["PATH"]
    os.environ["XDG_DATA_DIRS"] = os.path.join(into, "usr/share") + ":/usr/share"
    return entries[0]


def unpacked_folder():
    """A folder for the package, deleted when the test ends."""
    folder = tempfile.mkdtemp()
    atexit.register(shutil.rmtree, folder, True)
    return folder


def program_app():
    """The program's application on the AT-SPI bus once its main window is
    there, or None."""
    return application(TITLE)


def wait_for_program(processes):
    """The program's AT-SPI application once it is there; its process is
    one the test ends."""
    app = wait_until(60, "the program on the AT-SPI bus", program_app)
    processes.program_pids.append(app.get_process_id())
    return app


def launch(entry, processes, window_rect, shown=None):
    """The program started from its desktop entry, as a dock, app grid or
    launcher starts it; its AT-SPI application and its window on the
    screen (window_rect() asks the desktop), once the program has fitted
    it to the screen. `shown` is called when the window is there."""
    check(Gio.DesktopAppInfo.new_from_filename(entry).launch([], None),
          "the desktop entry did not launch")
    app = wait_for_program(processes)
    seen = [wait_until(30, "the program's window on the screen", window_rect)]
    if shown:
        shown()

    def settled():
        pump(0.5)
        seen.append(window_rect())
        return seen[-1] == seen[-2] and seen[-1]

    return app, wait_until(10, "the window's size to settle", settled)


def quit_program(processes):
    processes.quit_program()
    wait_until(20, "the program to end", lambda: program_app() is None)


def find(app, role, name=None):
    for obj in walk(app):
        if obj.getRoleName() == role and (name is None or obj.name == name):
            return obj
    return None


def table_rows(app, name="Decoded telemetry"):
    table = find(app, "table", name)
    if table is None:
        return []
    t = table.queryTable()
    return [tuple(t.getAccessibleAt(r, c).name for c in range(2)) for r in range(t.nRows)]


def status_line(app):
    bar = find(app, "status bar")
    if bar is None:
        return ""
    # Qt 6.4 gives the line the role of a notification, later Qt a label's.
    return " ".join(o.name for o in walk(bar)
                    if o.getRoleName() in ("label", "notification") and o.name)


def check_bad_line(keyboard, app):
    """From Decode, a bad line typed in place of the field's text and
    decoded by keys (`keyboard` has the desktop's key and type): the error
    row, the error in the status line, and the program still there."""
    keyboard.key("shift+Tab", "shift+Tab", "shift+Tab", "ctrl+a")
    keyboard.type(BAD_LINE)
    keyboard.key("Tab", "space")
    wait_until(10, "the error row", lambda: table_rows(app) == [BAD_ROW])
    check(status_line(app) == BAD_ROW[1], f"status line after the bad line: {status_line(app)!r}")


def scroll_bar(app):
    """The window's scroll bar: the one with something to scroll."""
    for obj in walk(app):
        if obj.getRoleName() == "scroll bar":
            value = obj.queryValue()
            if value.maximumValue > 0:
                return value
    return None


def extents(obj):
    """Where an object is, within its window."""
    e = obj.queryComponent().getExtents(pyatspi.WINDOW_COORDS)
    return e.x, e.y, e.width, e.height


def inside(inner, outer):
    x, y, w, h = inner
    ox, oy, ow, oh = outer
    return x >= ox and y >= oy and x + w <= ox + ow and y + h <= oy + oh


def horizontal_bars(window):
    """The horizontal scroll bars that show in a window and have something
    to scroll, as (extents, range)."""
    bars = [(extents(o), o.queryValue().maximumValue) for o in walk(window)
            if o.getRoleName() == "scroll bar" and o.getState().contains(pyatspi.STATE_SHOWING)]
    # A horizontal bar is wider than high.
    return [b for b in bars if b[0][2] > b[0][3] and b[1] > 0]


def cut_cells(table):
    """The cells of a table that are not whole within it (Qt's AT-SPI
    tables show no scroll bars, but a cut cell reaches past the table)."""
    t = table.queryTable()
    cells = (t.getAccessibleAt(r, c) for r in range(t.nRows) for c in range(t.nColumns))
    return [(cell.name, extents(cell)) for cell in cells
            if not inside(extents(cell), extents(table))]


def button(app, name):
    # Debian 12's AT-SPI names the role "push button", 13's "button".
    return find(app, "button", name) or find(app, "push button", name)


def first_window_layout(app):
    """What the main window shows: its size, its horizontal scroll bars,
    and which of the field, Decode, the table and the Details buttons are
    not whole within the scrolled area's view."""
    window = app.getChildAtIndex(0)
    field = find(app, "text")
    check(field is not None, "no text field")
    # The scrolled area's view: the field's nearest ancestor that fills.
    view = field.parent
    while view is not None and view.getRoleName() != "filler":
        view = view.parent
    check(view is not None, "no scrolled area")
    parts = [field, button(app, "Decode"), find(app, "table", "Decoded telemetry")] + [
        button(app, f"Data{n} Details") for n in (1, 2, 3)]
    check(all(p is not None for p in parts), "a part of the window is missing")
    hidden = [p.name or p.getRoleName() for p in parts if not inside(extents(p), extents(view))]
    return extents(window)[2:], horizontal_bars(window), hidden


def check_first_window(app, scale):
    """The main window as the program opens it: no horizontal scroll bar;
    at 100 % on a 1920 x 1080 screen also at least 430 x 780, with all
    it holds in view. (On a smaller screen it is cut, and scrolls.)"""
    size, horizontal, hidden = first_window_layout(app)
    print(f"  at {scale:.0%}: content {size[0]}x{size[1]}, horizontal scroll bars {horizontal},"
          f" out of view {hidden}")
    check(not horizontal, f"at {scale:.0%} a horizontal scroll bar shows: {horizontal}")
    if scale == 1:
        check(size[0] >= 430 and size[1] >= 780, f"the window's content is only {size}")
        check(not hidden, f"not in view at start: {hidden}")


def check_read_whole(picture, rect, rows, what, scale=1):
    """Every label and value of the rows read whole with OCR, as a person
    reads them, in the window at rect (logical pixels) of a picture."""
    texts = [text for row in rows for text in row]
    missing, read = missing_texts(picture, [v * scale for v in rect], texts)
    print(f"  {what}: {len(texts) - len(missing)} of {len(texts)} labels and values read whole")
    check(not missing, f"{what}: not read whole on the screen: {missing}; OCR read {read!r}")


def check_details_read_whole(app, picture, window_rect, what):
    """Data1 Details, just opened: every label and value of its rows read
    whole with OCR in picture() of the screen, where window_rect(title)
    finds it. Returns the dialog and the picture's path."""
    dialog = wait_until(10, "the Data1 Details window",
                        lambda: find(app, "dialog", "Data1 Details"))
    pump(0.5)
    path = picture()
    check_read_whole(path, window_rect("Data1 Details"),
                     table_rows(dialog, "Meaning of the bits"), what)
    return dialog, path


def note_window(picture, rect, scale=1):
    """Where the window is in a picture, in its pixels (rect in logical
    ones), in windows.txt beside it: scripts/screenshots cuts it out."""
    with open(os.path.join(PICTURES, "windows.txt"), "a", encoding="utf-8") as f:
        f.write(" ".join([os.path.basename(picture)] + [str(round(v * scale)) for v in rect])
                + "\n")


def check_scheme_switches(picture, lightness, to_dark, to_light):
    """Light, dark while the program runs, light again, as pictures of the
    screen show its window: picture(name) takes one and returns its path,
    lightness(path, band) measures the window's "title" bar or "ground"
    in it (0 to 1), to_dark() and to_light() switch the desktop. Waits up
    to 10 s for each switch to show, then checks both bands; returns the
    light and the dark picture."""
    def after_switch(name, turned):
        path = None
        for _ in range(20):
            pump(0.5)
            path = picture(name)
            if turned(lightness(path, "ground")):
                break
        return path

    light = picture("light")
    to_dark()
    dark = after_switch("dark", lambda v: v < 0.3)
    to_light()
    again = after_switch("light-again", lambda v: v > 0.7)
    seen = {name: (round(lightness(p, "title"), 2), round(lightness(p, "ground"), 2))
            for name, p in (("light", light), ("dark", dark), ("light again", again))}
    print("lightness (title bar, ground):", seen)
    for name in ("light", "light again"):
        check(min(seen[name]) > 0.7, f"{name}: the window is not light: {seen[name]}")
    check(max(seen["dark"]) < 0.3, f"dark: the window is not dark: {seen['dark']}")
    return light, dark


def changed_pixels(before, after, crop):
    """How many pixels of a part of two pictures (WxH+X+Y) differ by more
    than a little noise."""
    out = subprocess.run(["compare", "-metric", "AE", "-fuzz", "10%",
                          "(", before, "-crop", crop, "+repage", ")",
                          "(", after, "-crop", crop, "+repage", ")", "null:"],
                         capture_output=True, text=True).stderr
    return int(float(out.split()[0]))


def mean_lightness(path, crop):
    """Mean lightness (0 to 1) of a part of a picture, as ImageMagick's
    geometry gives it (WxH+X+Y)."""
    # Alpha off: ImageMagick 7 would count the alpha channel in the mean.
    out = subprocess.run(["convert", path, "-alpha", "off", "-crop", crop, "-colorspace", "Gray",
                          "-format", "%[fx:mean]", "info:"],
                         check=True, capture_output=True, text=True).stdout
    return float(out)
