# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""The installed program in a real, headless KDE Plasma session, as a
Plasma user meets it: KWin (drawn into an Xvfb window, whose keyboard and
pointer are KWin's), Plasma's platform theme and Breeze style for Qt, and
Plasma's portal. Started from its desktop entry, typed into, its rows read
back from the clipboard and over AT-SPI, a bad line answered with the
error row and the status line; its first window whole and without a
horizontal scroll bar at 100, 150 and 200 %, the wheel scrolling the cut
content at 200 %, and Breeze Dark and Breeze again while it runs, title
bar included, as pictures of the screen show it.
Usage: kde_plasma_test.py <folder with the .deb>
(run by real_desktop_session.sh, on a session bus of its own)"""

import glob
import json
import os
import re
import subprocess
import sys
import time

from desktop_test_support import (KEY_GAP, KEY_HOLD, PICTURES, TITLE, Processes, call,
                                  check_bad_line,
                                  check_details_read_whole, check_first_window, check_read_whole,
                                  check_scheme_switches,
                                  cut_cells, extents, find, first_window_layout, has_name,
                                  launch, mean_lightness, note_window, start_x_server,
                                  quit_program, scroll_bar, status_line, table_rows,
                                  unpack_package, unpacked_folder, x_display_of)
from gi.repository import GLib
from program_test_support import (check, pump, read_sample, wait_until, xdotool_keys,
                                  xdotool_text)

import pyatspi

SAMPLE_LINE, SAMPLE = read_sample()
PROCESSES = Processes()
SCREEN = (1920, 1080)
SOCKET = "wayland-koriva"
KWIN_LOG = "kwin.log"



def name_owner_pid(name):
    return call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
                "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)))[0]



class Screen:
    """The Xvfb screen that KWin draws into, full size: its pictures, and
    keys and the pointer, which KWin takes from it as from a machine's
    own keyboard and mouse."""

    def __init__(self):
        self.display, self.xauthority = start_x_server(PROCESSES, SCREEN)
        self.env = dict(os.environ, DISPLAY=self.display, XAUTHORITY=self.xauthority)
        self.env.pop("WAYLAND_DISPLAY", None)

    def xdotool(self, *args):
        subprocess.run(["xdotool", *args], env=self.env, check=True)

    def key(self, *names):
        """Keys as xdotool names them, each held a moment."""
        xdotool_keys(*names, gap_ms=KEY_GAP * 1000, hold_ms=KEY_HOLD * 1000, env=self.env)

    def type(self, text):
        xdotool_text(text, delay_ms=30, env=self.env)

    def wheel_down(self, x, y):
        self.xdotool("mousemove", str(round(x)), str(round(y)))
        time.sleep(0.1)
        self.xdotool("click", "5")

    def picture(self, name):
        path = os.path.join(PICTURES, name + ".png")
        subprocess.run(["import", "-window", "root", path], env=self.env, check=True)
        return path


def kwin_script(name, body):
    """Runs a KWin script; returns the lines it printed (prefixed with its
    name, in KWin's log)."""
    path = os.path.join(PICTURES, name + ".js")
    with open(path, "w", encoding="utf-8") as f:
        f.write(body)
    scripting = ("org.kde.KWin", "/Scripting", "org.kde.kwin.Scripting")
    before = len(kwin_lines(name))
    script = call(*scripting, "loadScript", GLib.Variant("(ss)", (path, name)))[0]
    check(script >= 0, f"KWin did not load the script {name}")
    call("org.kde.KWin", f"/Scripting/Script{script}", "org.kde.kwin.Script", "run")
    lines = wait_until(5, f"the script {name}'s output",
                       lambda: kwin_lines(name)[before:] or None)
    call(*scripting, "unloadScript", GLib.Variant("(s)", (name,)))
    return lines


def kwin_lines(name):
    with open(os.path.join(PICTURES, KWIN_LOG), encoding="utf-8", errors="replace") as f:
        return [m.group(1) for m in re.finditer(rf"{name}: (.*)", f.read())]


def window_rect(title=TITLE):
    """The program's window of that title on the screen as KWin places it,
    in the screen's logical pixels, title bar included, or None."""
    found = kwin_script("koriva_window", f"""
        const found = workspace.windowList().filter(w => w.caption === {json.dumps(title)});
        print("koriva_window: " + found.map(w => {{
            const r = w.frameGeometry;
            return [r.x, r.y, r.width, r.height].join(" ");
        }}).join(";"));
        """)[-1]
    return [round(float(v)) for v in found.split(";")[0].split()] if found else None


def outputs():
    return json.loads(subprocess.run(["kscreen-doctor", "-j"], check=True, capture_output=True,
                                     text=True).stdout)["outputs"]


def set_scale(scale):
    """The screen at this scale, as Plasma's display settings set it;
    returns its logical size."""
    name = outputs()[0]["name"]
    subprocess.run(["kscreen-doctor", f"output.{name}.scale.{scale:g}"], check=True,
                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    wait_until(10, f"the screen at {scale:.0%}",
               lambda: abs(outputs()[0]["scale"] - scale) < 0.01)
    return round(SCREEN[0] / scale), round(SCREEN[1] / scale)


def set_font(points):
    """Plasma's general font at that size, as its font settings set it, for
    programs started from then on."""
    path = os.path.join(os.environ.get("XDG_CONFIG_HOME", os.path.expanduser("~/.config")),
                        "kdeglobals")
    lines = open(path, encoding="utf-8").read().splitlines() if os.path.exists(path) else []
    font = f"font=Noto Sans,{points},-1,5,400,0,0,0,0,0,0,0,0,0,0,1"
    lines = [line for line in lines if not line.startswith("font=")]
    if "[General]" not in lines:
        lines.append("[General]")
    lines.insert(lines.index("[General]") + 1, font)
    with open(path, "w", encoding="utf-8") as f:
        f.write("\n".join(lines) + "\n")


def set_scheme(scheme):
    """Plasma's colour scheme, as its settings set it, while programs run."""
    subprocess.run(["plasma-apply-colorscheme", scheme], check=True, stdout=subprocess.DEVNULL)


def portal_scheme():
    """The colour scheme as the desktop portal tells it (0: none, 1: dark,
    2: light)."""
    value = call("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                 "org.freedesktop.portal.Settings", "ReadOne",
                 GLib.Variant("(ss)", ("org.freedesktop.appearance", "color-scheme")))[0]
    return value


def copied_rows():
    """The table's rows as Copy puts them on the clipboard, read with
    wl-paste as any Wayland program reads it."""
    out = subprocess.run(["wl-paste", "--no-newline"], capture_output=True, text=True,
                         timeout=10).stdout
    return [tuple(line.split("\t")) for line in out.splitlines() if line]


def lightness(path, rect, scale, band):
    """Mean lightness (0 to 1) of a plain band of the window, in the
    picture's device pixels: its title bar between the icon and the
    title, or the ground left of the Details buttons."""
    x, y, w, h = (round(v * scale) for v in rect)
    if band == "title":
        crop = (f"{round(50 * scale)}x{round(6 * scale)}+{x + round(35 * scale)}"
                f"+{y + round(10 * scale)}")
    else:
        crop = (f"{round(60 * scale)}x{round(40 * scale)}+{x + round(10 * scale)}"
                f"+{y + h - round(110 * scale)}")
    return mean_lightness(path, crop)


def start_plasma(xwayland=False):
    """KWin drawn into a screen of its own, with Plasma's portal, and the
    variables by which programs find it; with xwayland, also its X server
    for X11 programs, as a Plasma session has it. Returns the screen."""
    screen = Screen()
    runtime = os.environ["XDG_RUNTIME_DIR"]
    # What programs get on Plasma, those that D-Bus starts (the portals)
    # included: KWin's display, not the X server's.
    os.environ["WAYLAND_DISPLAY"] = SOCKET
    os.environ["XDG_SESSION_TYPE"] = "wayland"
    os.environ.pop("DISPLAY", None)
    call("org.freedesktop.DBus", "/org/freedesktop/DBus", "org.freedesktop.DBus",
         "UpdateActivationEnvironment", GLib.Variant(
             "(a{ss})", ({"WAYLAND_DISPLAY": SOCKET, "XDG_SESSION_TYPE": "wayland"},)))
    kwin = PROCESSES.start(["kwin_wayland", "--x11-display", screen.display, "--socket", SOCKET,
                     "--width", str(SCREEN[0]), "--height", str(SCREEN[1]),
                     "--no-lockscreen", "--no-global-shortcuts"] + ["--xwayland"] * xwayland,
                    KWIN_LOG,
                    env=dict(os.environ, DISPLAY=screen.display, XAUTHORITY=screen.xauthority))
    wait_until(60, "KWin's Wayland socket and D-Bus name",
               lambda: os.path.exists(os.path.join(runtime, SOCKET)) and has_name("org.kde.KWin"))
    if xwayland:
        os.environ["DISPLAY"] = ":" + wait_until(
            20, "Xwayland's display", lambda: x_display_of(kwin.pid))
        keys = glob.glob(os.path.join(runtime, "xauth_*"))
        if keys:
            os.environ["XAUTHORITY"] = keys[0]
    # The desktop portal and Plasma's back end of it, started by D-Bus as
    # on a desktop; the test ends them.
    check(portal_scheme() in (0, 2), f"the portal tells the scheme {portal_scheme()}, not light")
    for name in ("org.freedesktop.portal.Desktop", "org.freedesktop.impl.portal.desktop.kde"):
        check(has_name(name), f"{name} is not on the bus")
        PROCESSES.adopt(name_owner_pid(name))
    return screen


def main():
    entry = unpack_package(sys.argv[1], unpacked_folder())
    screen = start_plasma()
    # A screen reader on, as Orca switches it on.
    call("org.a11y.Bus", "/org/a11y/bus", "org.freedesktop.DBus.Properties", "Set",
         GLib.Variant("(ssv)", ("org.a11y.Status", "ScreenReaderEnabled",
                                GLib.Variant("b", True))))

    app, rect = launch(entry, PROCESSES, window_rect)
    print("at 100%: window", rect, "on a 1920x1080 screen")
    x, y, w, h = rect
    check(x >= 0 and y >= 0 and x + w <= SCREEN[0] and y + h <= SCREEN[1],
          f"at 100 % the window {rect} is not whole on the screen")
    check_first_window(app, 1)

    field = find(app, "text")
    wait_until(20, "the field to have the keyboard",
               lambda: field.getState().contains(pyatspi.STATE_FOCUSED))
    # Keys go to the window under the pointer: KWin's.
    screen.xdotool("mousemove", str(SCREEN[0] // 2), str(SCREEN[1] // 2))
    screen.key("ctrl+a")
    screen.type(SAMPLE_LINE)
    wait_until(10, "the typed line", lambda: field.queryText().getText(0, -1) == SAMPLE_LINE)
    screen.key("Tab", "space")
    wait_until(10, "the decoded rows", lambda: table_rows(app) == SAMPLE)
    check(status_line(app) == f"{len(SAMPLE)} rows decoded", f"status line: {status_line(app)!r}")
    cut = cut_cells(find(app, "table", "Decoded telemetry"))
    check(not cut, f"the table cuts its cells: {cut}")
    # Copy, with nothing selected, takes every row.
    screen.key("Tab", "ctrl+c")
    rows = wait_until(10, "the rows on the clipboard",
                      lambda: copied_rows() == SAMPLE and SAMPLE)
    print("copied:", rows[0], "...", rows[-1])
    # Data1 Details: its rows whole, so without a horizontal scroll bar.
    screen.key("Tab", "space")
    dialog, details = check_details_read_whole(
        app, lambda: screen.picture("kde-details"), window_rect, "Data1 Details")
    note_window(details, rect)
    cut = cut_cells(find(dialog, "table"))
    print("Data1 Details:", extents(dialog)[2:], "cells cut:", cut)
    check(not cut, "Data1 Details cuts its cells")
    screen.key("Escape")
    wait_until(10, "the details window to close", lambda: find(app, "dialog") is None)

    # Breeze Dark while it runs, Breeze again: the window's ground and the
    # title bar that KWin draws follow, and the portal tells the scheme.
    def to_dark():
        set_scheme("BreezeDark")
        wait_until(10, "the portal to tell dark", lambda: portal_scheme() == 1)

    light, dark = check_scheme_switches(
        lambda name: screen.picture("kde-" + name),
        lambda path, band: lightness(path, rect, 1, band), to_dark,
        lambda: set_scheme("BreezeLight"))
    note_window(light, rect)
    note_window(dark, rect)
    check_read_whole(light, rect, SAMPLE, "the main window")

    check_bad_line(screen, app)

    # At 150 and 200 %, started again: the whole window on the screen, its
    # content in view but for the height the screen lacks, which scrolls;
    # at 200 % the wheel over it scrolls it.
    for scale in (1.5, 2.0):
        quit_program(PROCESSES)
        width, height = set_scale(scale)
        app, rect = launch(entry, PROCESSES, window_rect)
        x, y, w, h = rect
        print(f"at {scale:.0%}: window {rect} on a {width}x{height} screen")
        note_window(screen.picture(f"kde-{scale:.0%}".replace("%", "")), rect, scale)
        check(x >= 0 and y >= 0 and x + w <= width and y + h <= height,
              f"at {scale:.0%} the window {rect} is not whole on the {width}x{height} screen")
        check_first_window(app, scale)
    bar = wait_until(10, "a scroll bar with something to scroll at 200 %", lambda: scroll_bar(app))
    before = bar.currentValue
    screen.wheel_down((x + w / 2) * scale, (y + h / 2) * scale)
    wait_until(5, "the content to scroll", lambda: bar.currentValue > before)
    print(f"the wheel scrolled the content from {before} to {bar.currentValue}")

    # Larger text, as Plasma's font settings give it (13 pt for its 10):
    # started again, every label and value whole on the screen.
    quit_program(PROCESSES)
    set_scale(1)
    set_font(13)
    app, rect = launch(entry, PROCESSES, window_rect)
    size, horizontal, hidden = first_window_layout(app)
    print(f"at 13 pt: window {rect}, content {size[0]}x{size[1]}, horizontal scroll bars "
          f"{horizontal}, out of view {hidden}")
    check(not horizontal, f"at 13 pt a horizontal scroll bar shows: {horizontal}")
    field = find(app, "text")
    wait_until(20, "the field to have the keyboard",
               lambda: field.getState().contains(pyatspi.STATE_FOCUSED))
    screen.type(SAMPLE_LINE)
    wait_until(10, "the typed line", lambda: field.queryText().getText(0, -1) == SAMPLE_LINE)
    screen.key("Tab", "space")
    wait_until(10, "the decoded rows", lambda: table_rows(app) == SAMPLE)
    pump(0.5)
    large = screen.picture("kde-13pt")
    note_window(large, rect)
    check_read_whole(large, rect, SAMPLE, "the main window at 13 pt")
    screen.key("Tab", "Tab", "space")
    check_details_read_whole(app, lambda: screen.picture("kde-13pt-details"), window_rect,
                             "Data1 Details at 13 pt")
    print("PASS")


if __name__ == "__main__":
    PROCESSES.run(main)
