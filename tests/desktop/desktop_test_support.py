# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the real desktops' tests share: the packaged program unpacked and
found as the desktop finds it, the processes they start and end, and the
program read as a screen reader reads it (AT-SPI)."""

import atexit
import glob
import os
import shutil
import signal
import subprocess
import sys
import tempfile

from gi.repository import GLib

import pyatspi

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
from program_test_support import check, wait_until  # noqa: E402

PICTURES = os.environ["KORIVA_PICTURES"]
TITLE = os.environ["KORIVA_WINDOW_TITLE"]
BAD_LINE = "KORIVA QZ2KVA QZ2KVB ZZ7D8059XXB5A3E6"
BAD_ROW = ("Error", "invalid literal for base-16 integer: 'ZZ'")


class Processes:
    """What a test starts, with its output in a log beside the pictures,
    and the program's processes, found by their AT-SPI application; all
    ended by end_all, the last first: asked, then made to end."""

    def __init__(self):
        self.started = []
        self.program_pids = []

    def start(self, command, log, **options):
        process = subprocess.Popen(command, stdin=subprocess.DEVNULL,
                                   stdout=open(os.path.join(PICTURES, log), "w"),
                                   stderr=subprocess.STDOUT, **options)
        self.started.append(process)
        return process

    def quit_program(self):
        for pid in self.program_pids:
            try:
                os.kill(pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
        self.program_pids.clear()

    def end_all(self):
        self.quit_program()
        for process in reversed(self.started):
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()


def unpack_package(folder, into):
    """The one .deb in `folder` unpacked into `into`, its program and icon
    found as the desktop finds them; returns its desktop entry."""
    debs = glob.glob(os.path.join(folder, "*.deb"))
    check(len(debs) == 1, f"expected one .deb in {folder}, found {len(debs)}")
    subprocess.run(["dpkg-deb", "-x", debs[0], into], check=True)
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
    """The program's application on the AT-SPI bus, or None; one that ends
    while it is asked counts as gone."""
    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        try:
            app = desktop.getChildAtIndex(i)
            if app is not None and any(
                    c is not None and c.name == TITLE for c in
                    (app.getChildAtIndex(j) for j in range(app.childCount))):
                return app
        except GLib.Error:
            continue
    return None


def wait_for_program(processes):
    """The program's AT-SPI application once it is there; its process is
    one the test ends."""
    app = wait_until(60, "the program on the AT-SPI bus", program_app)
    processes.program_pids.append(app.get_process_id())
    return app


def quit_program(processes):
    processes.quit_program()
    wait_until(20, "the program to end", lambda: program_app() is None)


def walk(obj):
    yield obj
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def find(app, role, name=None):
    for obj in walk(app):
        if obj.getRoleName() == role and (name is None or obj.name == name):
            return obj
    return None


def table_rows(app):
    table = find(app, "table", "Decoded telemetry")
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


def scroll_bar(app):
    """The window's scroll bar: the one with something to scroll."""
    for obj in walk(app):
        if obj.getRoleName() == "scroll bar":
            value = obj.queryValue()
            if value.maximumValue > 0:
                return value
    return None


def mean_lightness(path, crop):
    """Mean lightness (0 to 1) of a part of a picture, as ImageMagick's
    geometry gives it (WxH+X+Y)."""
    # Alpha off: ImageMagick 7 would count the alpha channel in the mean.
    out = subprocess.run(["convert", path, "-alpha", "off", "-crop", crop, "-colorspace", "Gray",
                          "-format", "%[fx:mean]", "info:"],
                         check=True, capture_output=True, text=True).stdout
    return float(out)
