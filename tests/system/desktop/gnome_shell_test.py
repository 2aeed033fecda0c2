# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""The installed program in a real, headless GNOME Shell, as a GNOME user
meets it: started from its desktop entry, typed into through mutter's
RemoteDesktop (keys as a remote user's), its rows read back as a screen
reader reads them (AT-SPI), a bad line answered with the error row and the
status line, and turned dark and light again through GNOME's own portal
while it runs, title bar included, as a ScreenCast picture shows it.
Usage: gnome_shell_test.py <folder with the .deb>
(run by real_desktop_session.sh, on a session bus of its own)"""

import json
import math
import os
import re
import signal
import subprocess
import sys
import time

from desktop_test_support import (BUS, KEY_GAP, KEY_HOLD, PICTURES, TITLE, Processes,
                                  button, call, changed_pixels, check_bad_line,
                                  check_details_read_whole, check_first_window, check_read_whole,
                                  check_scheme_switches,
                                  cut_cells, find,
                                  has_name, launch, mean_lightness, note_window, program_app,
                                  quit_program, scroll_bar, start_x_server, status_line,
                                  table_rows, unpack_package, unpacked_folder, x_display_of)
from gi.repository import Gio, GLib
from program_test_support import check, fail, pump, read_sample, threads, wait_until

import pyatspi

SAMPLE_LINE, SAMPLE = read_sample()
MUTTER = "org.gnome.Mutter"
PROCESSES = Processes()




class RemoteDesktop:
    """Keys (as keysyms) and the pointer, through a RemoteDesktop session,
    with a ScreenCast stream of the monitor, which pointer positions are
    given on (a new monitor configuration ends the streams), or without
    one, whose keyboard and pointer outlast such a change."""

    def __init__(self, stream=True):
        rd, sc = MUTTER + ".RemoteDesktop", MUTTER + ".ScreenCast"
        self.path = call(rd, "/org/gnome/Mutter/RemoteDesktop", rd, "CreateSession")[0]
        if not stream:
            call(rd, self.path, rd + ".Session", "Start")
            return
        session_id = call(rd, self.path, "org.freedesktop.DBus.Properties", "Get",
                          GLib.Variant("(ss)", (rd + ".Session", "SessionId")))[0]
        cast = call(sc, "/org/gnome/Mutter/ScreenCast", sc, "CreateSession", GLib.Variant(
            "(a{sv})", ({"remote-desktop-session-id": GLib.Variant("s", session_id)},)))[0]
        self.stream = call(sc, cast, sc + ".Session", "RecordMonitor", GLib.Variant(
            "(sa{sv})", (monitor()[0], {"cursor-mode": GLib.Variant("u", 0)})))[0]
        added = []
        BUS.signal_subscribe(sc, sc + ".Stream", "PipeWireStreamAdded", self.stream, None,
                             Gio.DBusSignalFlags.NONE, lambda *a: added.append(True))
        call(rd, self.path, rd + ".Session", "Start")
        end = time.monotonic() + 10
        while not added and time.monotonic() < end:
            pump(0.1)
        check(added, "the RemoteDesktop session's stream did not start")

    def notify(self, method, signature, *args):
        call(MUTTER + ".RemoteDesktop", self.path, MUTTER + ".RemoteDesktop.Session", method,
             GLib.Variant(signature, args))

    def keysym(self, keysym, pressed):
        self.notify("NotifyKeyboardKeysym", "(ub)", keysym, pressed)

    def key(self, *names):
        """Keys as xdotool names them: "Tab", "ctrl+a", "alt"."""
        for name in names:
            *modifiers, key = name.split("+")
            syms = [KEYSYMS.get(m, 0) for m in modifiers] + [KEYSYMS.get(key) or ord(key)]
            for sym in syms:
                self.keysym(sym, True)
            time.sleep(KEY_HOLD)
            for sym in reversed(syms):
                self.keysym(sym, False)
            time.sleep(KEY_GAP)

    def type(self, text):
        for char in text:
            sym = ord(char)
            shifted = char.isupper()
            if shifted:
                self.keysym(KEYSYMS["shift"], True)
            self.keysym(sym, True)
            self.keysym(sym, False)
            if shifted:
                self.keysym(KEYSYMS["shift"], False)
            time.sleep(0.02)

    def wheel_down(self, x, y):
        """One notch of the wheel with the pointer at (x, y), in the
        stream's pixels, once the shell has the pointer on the program's
        window."""
        self.notify("NotifyPointerMotionAbsolute", "(sdd)", self.stream, float(x), float(y))
        wait_until(10, "the pointer on the program's window", window_under_pointer)
        self.notch()

    def notch(self):
        self.notify("NotifyPointerAxisDiscrete", "(ui)", 0, 1)


KEYSYMS = {"Tab": 0xFF09, "Return": 0xFF0D, "Escape": 0xFF1B, "space": 0x20,
           "Home": 0xFF50, "Left": 0xFF51, "Up": 0xFF52, "Right": 0xFF53, "Down": 0xFF54,
           "End": 0xFF57, "shift": 0xFFE1, "ctrl": 0xFFE3, "alt": 0xFFE9}


def display_state():
    dc = MUTTER + ".DisplayConfig"
    return call(dc, "/org/gnome/Mutter/DisplayConfig", dc, "GetCurrentState")


def monitor():
    """The monitor's connector, its mode, and the scales it supports."""
    state = display_state()
    first = state[1][0]
    mode = next(m for m in first[1] if m[6].get("is-current"))
    return first[0][0], mode[0], list(mode[5]), state[0]


def pixels_per_point():
    """How many of the monitor's pixels the shell's own coordinates count
    for one logical pixel: 1, or the scale where GNOME lays the screen
    out in pixels (GNOME 43, without fractional scaling)."""
    state = display_state()
    physical = state[3].get("layout-mode", 1) == 2
    return state[2][0][2] if physical else 1


def set_scale(scale):
    """The monitor at this scale (one it supports: 1.5 may be 1.4999...);
    returns its logical size."""
    connector, mode, scales, serial = monitor()
    value = min(scales, key=lambda s: abs(s - scale))
    check(abs(value - scale) < 0.01, f"the monitor offers no {scale} scale, only {scales}")
    dc = MUTTER + ".DisplayConfig"
    call(dc, "/org/gnome/Mutter/DisplayConfig", dc, "ApplyMonitorsConfig", GLib.Variant(
        "(uua(iiduba(ssa{sv}))a{sv})", (serial, 1, [(0, 0, value, 0, True,
                                                     [(connector, mode, {})])], {})))
    # X11 programs get the scale a moment later, from GNOME's X settings
    # (a whole one: 1.5 gives them 2); one started before keeps the old
    # size in the screen's pixels, and is cut at the new scale.
    dpi = 96 * math.ceil(round(value, 2))
    wait_until(10, f"X11 programs to get {dpi} dpi", lambda: x11_dpi() == dpi)
    return round(1920 / value), round(1080 / value)


def x11_dpi():
    """The dots per inch that X11 programs are given (Xft.dpi), or None."""
    resources = subprocess.run(["xprop", "-root", "RESOURCE_MANAGER"],
                               capture_output=True, text=True).stdout
    found = re.search(r"Xft\.dpi:\\t(\d+)", resources)
    return int(found.group(1)) if found else None


def picture(name):
    """The monitor as mutter's ScreenCast gives it, as a PNG; tried again
    when the stream gives no frame."""
    for _ in range(4):
        path = try_picture(name)
        if path:
            return path
        pump(1)
    fail("ScreenCast gave no picture")


def try_picture(name):
    sc = MUTTER + ".ScreenCast"
    connector = monitor()[0]
    session = call(sc, "/org/gnome/Mutter/ScreenCast", sc, "CreateSession",
                   GLib.Variant("(a{sv})", ({},)))[0]
    stream = call(sc, session, sc + ".Session", "RecordMonitor",
                  GLib.Variant("(sa{sv})", (connector, {"cursor-mode": GLib.Variant("u", 0)})))[0]
    node = []
    BUS.signal_subscribe(sc, sc + ".Stream", "PipeWireStreamAdded", stream, None,
                         Gio.DBusSignalFlags.NONE, lambda *a: node.append(a[5].unpack()[0]))
    call(sc, session, sc + ".Session", "Start")
    end = time.monotonic() + 20
    while not node and time.monotonic() < end:
        pump(0.1)
    path = os.path.join(PICTURES, name + ".png")
    taken = False
    if node:
        grab = subprocess.Popen(
            ["gst-launch-1.0", "-q", "pipewiresrc", f"path={node[0]}", "num-buffers=1", "!",
             "videoconvert", "!", "pngenc", "snapshot=true", "!", "filesink",
             f"location={path}"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # The stream sends a frame when the screen is drawn, and a still
        # screen is not: the shell draws it again until one has come.
        end = time.monotonic() + 30
        while grab.poll() is None and time.monotonic() < end:
            shell_eval("global.stage.queue_redraw(); true")
            pump(0.2)
        if grab.poll() is None:
            grab.kill()
        taken = grab.wait() == 0
    call(sc, session, sc + ".Session", "Stop")
    return path if taken else None


# The shell's pointer: its seat, the actor it delivered its last event to,
# and the window that an actor is part of (GNOME 43 has no stage context).
POINTER_JS = (
    "const seat = global.stage.context ? global.stage.context.get_backend().get_default_seat()"
    " : imports.gi.Clutter.get_default_backend().get_default_seat();"
    " const delivered = global.stage.get_device_actor(seat.get_pointer(), null);"
    " const windowOf = a => { while (a && !a.meta_window) a = a.get_parent();"
    " return a && a.meta_window; };")


def under_pointer():
    """What the shell has under the pointer, where it delivered the
    pointer's last event, and what has the keyboard: where a wheel went."""
    return shell_eval(
        "try { " + POINTER_JS + " const [x, y] = global.get_pointer();"
        " const actor = global.stage.get_actor_at_pos(imports.gi.Clutter.PickMode.REACTIVE, x, y);"
        " const window = windowOf(actor);"
        " const focus = global.display.focus_window;"
        " `the pointer at ${x}, ${y} over ${actor} (${window ? window.get_title() : 'no window'}),"
        " its last event delivered to ${delivered},"
        " the overview ${Main.overview.visible ? 'shown' : 'hidden'},"
        " the keyboard with ${focus ? focus.get_title() : 'nothing'}`;"
        " } catch (e) { `the shell could not tell where the pointer is: ${e}`; }")


def window_under_pointer():
    """What the program's window under the pointer is to the shell, "x11"
    or "wayland", or None where the pointer is elsewhere."""
    kind = shell_eval(
        POINTER_JS + " const window = windowOf(delivered);"
        f" !window || window.get_title() !== {TITLE!r} ? 'elsewhere'"
        " : window.get_client_type() === imports.gi.Meta.WindowClientType.X11 ? 'x11' : 'wayland';")
    return {'"x11"': "x11", '"wayland"': "wayland"}.get(kind)


def shell_eval(script):
    ok, result = call("org.gnome.Shell", "/org/gnome/Shell", "org.gnome.Shell", "Eval",
                      GLib.Variant("(s)", (script,)))
    check(ok, f"the shell could not evaluate {script!r}: {result}")
    return result


def started_up():
    try:
        return shell_eval("Main.layoutManager._startingUp") == "false"
    except GLib.Error:  # its name is taken a moment before its object is there
        return False


def desktop_devices():
    """The desktop's own keyboard and pointer, made before a program or
    Orca starts, as a desktop's are: a program takes a pointer (Qt's on
    Wayland, Xwayland's devices) or a keyboard only once the shell
    announces one, and a notch or a key chord before then goes nowhere.
    The session makes its pointer on its first move and its keyboard on
    its first key."""
    devices = RemoteDesktop(stream=False)
    devices.notify("NotifyPointerMotionRelative", "(dd)", 1.0, 0.0)
    devices.key("shift")
    return devices


def window_rect(title=TITLE):
    """The program's window of that title on the screen, title bar
    included, in logical pixels."""
    found = shell_eval(
        "global.get_window_actors().map(a => a.meta_window)"
        f".filter(w => w.get_title() === {title!r})"
        ".map(w => { const r = w.get_frame_rect(); return [r.x, r.y, r.width, r.height].join(' '); })"
        ".join(';')")
    if not found.strip('"'):
        return None
    factor = pixels_per_point()
    return [round(int(v) / factor) for v in found.strip('"').split(";")[0].split()]


def lightness(path, rect, band):
    """Mean lightness (0 to 1) of a plain band of the window: of its title
    bar between the icon and the title, or of its ground between the last
    Details button and the status line."""
    x, y, w, h = rect
    if band == "title":
        crop = f"40x8+{x + 40}+{y + 8}"
    else:
        crop = f"{w // 2}x8+{x + w // 4}+{y + h - 70}"
    return mean_lightness(path, crop)


def set_scheme(scheme):
    subprocess.run(["gsettings", "set", "org.gnome.desktop.interface", "color-scheme", scheme],
                   check=True)


def bring_forward():
    """GNOME starts in the overview; the program's window is then raised
    and has the keyboard, as after a click on it."""
    shell_eval("Main.overview.hide(); true")
    shell_eval("global.get_window_actors().map(a => a.meta_window)"
               f".filter(w => w.get_title() === {TITLE!r})"
               ".forEach(w => w.activate(global.get_current_time())); true")


def joined_pipewire(wireplumber):
    """Whether WirePlumber is among PipeWire's clients; fails if it ended."""
    check(wireplumber.poll() is None, "WirePlumber ended (wireplumber.log)")
    dump = subprocess.run(["pw-dump"], capture_output=True, text=True)
    if dump.returncode != 0:
        return False
    return any(item.get("type") == "PipeWire:Interface:Client"
               and item.get("info", {}).get("props", {}).get("application.name") == "WirePlumber"
               for item in json.loads(dump.stdout or "[]"))


def shell_major():
    """The major version of the GNOME Shell that the test runs."""
    told = subprocess.run(["gnome-shell", "--version"], capture_output=True, text=True).stdout
    found = re.search(r"GNOME Shell (\d+)\.", told)
    check(found is not None, f"gnome-shell --version says {told!r}")
    return int(found.group(1))


class HungFork:
    """GNOME Shell 43 starts ibus-daemon as it starts, through a child setup
    in JavaScript, which runs in the forked child before the command. A
    lock of GLib's type system that another of the shell's threads held as
    it forked stays held there for ever: the child waits on it, the shell
    on the child's pipe, and its start never ends (2 of 234 starts with
    every CPU busy). GNOME Shell 44 and later set the child up in C.
    release() ends such a child once it has waited 5 s on a lock, still
    the shell and not its command; the shell then goes on as after a
    command that ended at once."""

    def __init__(self, shell):
        self.shell = shell
        self.image = os.readlink(f"/proc/{shell.pid}/exe")
        self.since = {}

    def hung(self, child):
        try:
            with open(f"/proc/{child}/wchan", encoding="utf-8") as f:
                waits = f.read()
            with open(f"/proc/{self.shell.pid}/wchan", encoding="utf-8") as f:
                shell_waits = f.read()
            return (os.readlink(f"/proc/{child}/exe") == self.image and "futex" in waits
                    and "pipe_read" in shell_waits)
        except OSError:  # it ran its command or ended meanwhile
            return False

    def release(self):
        now = time.monotonic()
        for child in children(self.shell.pid):
            if not self.hung(child):
                self.since.pop(child, None)
            elif now - self.since.setdefault(child, now) >= 5:
                os.kill(child, signal.SIGKILL)
                print(f"GNOME Shell's child {child} hung on a lock before it ran its command"
                      " (the shell's child setup in JavaScript); ended it")


def children(pid):
    """The process ids of `pid`'s children."""
    found = []
    for entry in os.listdir("/proc"):
        try:
            with open(f"/proc/{entry}/stat", encoding="utf-8") as f:
                parent = int(f.read().rsplit(")", 1)[1].split()[1])
        except (OSError, ValueError, IndexError):
            continue
        if parent == pid:
            found.append(int(entry))
    return found


def start_shell():
    """GNOME Shell, headless, with what a session of it runs beside it,
    and the variables by which programs find its displays."""
    set_scheme("default")
    subprocess.run(["gsettings", "set", "org.gnome.desktop.interface", "toolkit-accessibility",
                    "true"], check=True)
    # The test's keys are taps, pressed and released by calls of their own.
    # With every CPU busy, a release of Return came 0.6 s late, and the
    # desktop's key repeat (after 0.5 s) made one Return four: the second
    # closed the About box that the first had opened.
    subprocess.run(["gsettings", "set", "org.gnome.desktop.peripherals.keyboard", "repeat", "false"],
                   check=True)
    # The shell's warning that it cannot lock the screen without GNOME's
    # display manager, as already shown once: its notification, gone while
    # a test runs, left objects that Orca 48 holds as dead by Python's hash,
    # which a new object can take over (the Orca test's Details window was
    # then silent, once in five runs).
    shell_data = os.path.join(GLib.get_user_data_dir(), "gnome-shell")
    os.makedirs(shell_data, exist_ok=True)
    open(os.path.join(shell_data, "lock-warning-shown"), "a").close()
    # Another X server on the machine, as a contributor's own desktop has,
    # on a lower number than the shell's: the program must not go there.
    start_x_server(PROCESSES)
    PROCESSES.start(["pipewire"], "pipewire.log")
    # WirePlumber gives up at once when PipeWire does not listen yet, and
    # without it no stream is linked: ScreenCast then gives no picture.
    runtime = os.environ["XDG_RUNTIME_DIR"]
    wait_until(10, "PipeWire to listen",
               lambda: os.path.exists(os.path.join(runtime, "pipewire-0")))
    wireplumber = PROCESSES.start(["wireplumber"], "wireplumber.log")
    wait_until(10, "WirePlumber to join PipeWire", lambda: joined_pipewire(wireplumber))
    major = shell_major()
    # Unsafe mode lets the test ask the shell where the window is. With
    # Xwayland, as GNOME runs it for X11 programs.
    shell = PROCESSES.start(["gnome-shell", "--headless", "--wayland", "--unsafe-mode",
                     "--virtual-monitor", "1920x1080"], "gnome-shell.log")
    hung_fork = HungFork(shell) if major < 44 else None

    def released(probe):
        if hung_fork:
            hung_fork.release()
        return probe()

    wait_until(60, "GNOME Shell's RemoteDesktop and ScreenCast",
               lambda: released(lambda: has_name(MUTTER + ".RemoteDesktop")
                                and has_name(MUTTER + ".ScreenCast") and has_name("org.gnome.Shell")))
    # Its start-up ends later than its names come: with every CPU busy and
    # other desktops starting beside it, once more than 30 s later.
    wait_until(120, "the shell to finish starting", lambda: released(started_up),
               why=lambda: f"its threads: {threads(shell.pid)}")
    # As the dock or the app grid starts it: from its desktop entry.
    os.environ["XDG_SESSION_TYPE"] = "wayland"
    os.environ["WAYLAND_DISPLAY"] = wait_until(
        10, "the shell's Wayland socket",
        lambda: next((n for n in os.listdir(runtime)
                      if n.startswith("wayland-") and not n.endswith(".lock")), None))
    # And Xwayland's display, with its key, as GNOME gives them to programs.
    os.environ["DISPLAY"] = ":" + wait_until(
        10, "Xwayland's display", lambda: x_display_of(shell.pid))
    os.environ["XAUTHORITY"] = os.path.join(runtime, wait_until(
        10, "Xwayland's key", lambda: next(
            (n for n in os.listdir(runtime) if n.startswith(".mutter-Xwaylandauth")), None)))
    # GNOME's settings for X11 programs: their scale, fonts and theme.
    PROCESSES.start(["/usr/libexec/gsd-xsettings"], "gsd-xsettings.log")
    wait_until(20, "GNOME's X settings", lambda: has_name("org.gtk.Settings"))


def main():
    entry = unpack_package(sys.argv[1], unpacked_folder())
    start_shell()
    keyboard = desktop_devices()
    app, rect = launch(entry, PROCESSES, window_rect, bring_forward)
    print("at 100%: window", rect, "on a 1920x1080 monitor")
    x, y, w, h = rect
    check(x >= 0 and y >= 0 and x + w <= 1920 and y + h <= 1080,
          f"at 100 % the window {rect} is not whole on the monitor")
    check_first_window(app, 1)
    # The shell counts the window as its entry's application (the name in
    # the top bar, the icon in the dock), on Wayland and on X11 alike.
    owner = shell_eval("global.get_window_actors().map(a => a.meta_window)"
                       f".filter(w => w.get_title() === {TITLE!r})"
                       ".map(w => Shell.WindowTracker.get_default().get_window_app(w).get_id())"
                       "[0]").strip('"')
    check(owner == os.path.basename(entry), f"the shell counts the window as {owner!r}'s")
    field = find(app, "text")
    check(field is not None, "no text field")
    wait_until(20, "the field to have the keyboard",
               lambda: field.getState().contains(pyatspi.STATE_FOCUSED))

    keyboard.key("ctrl+a")
    keyboard.type(SAMPLE_LINE)
    wait_until(10, "the field to hold the line",
               lambda: field.queryText().getText(0, -1) == SAMPLE_LINE, fail_after=False)
    check(field.queryText().getText(0, -1) == SAMPLE_LINE,
          f"the field holds {field.queryText().getText(0, -1)!r}")
    keyboard.key("Tab", "space")
    rows = wait_until(10, "the decoded rows", lambda: table_rows(app) == SAMPLE and SAMPLE)
    print("decoded:", rows[0], "...", rows[-1])
    check(status_line(app) == f"{len(SAMPLE)} rows decoded", f"status line: {status_line(app)!r}")
    cut = cut_cells(find(app, "table", "Decoded telemetry"))
    check(not cut, f"the table cuts its cells: {cut}")

    # The menu bar by keys: Alt, then Right, and How to Use is drawn as
    # selected (its ground changes, at the window's top); Escape leaves.
    before = picture("gnome-menu-bar")
    keyboard.key("alt", "Right")
    how_to_use = find(app, "menu item", "How to Use")
    wait_until(10, "How to Use to have the keyboard",
               lambda: how_to_use.getState().contains(pyatspi.STATE_FOCUSED))
    selected = picture("gnome-menu-bar-how-to-use")
    x, y, w, _ = rect
    changed = changed_pixels(before, selected, f"{w}x80+{x}+{y}")
    print(f"Alt, Right: How to Use has the keyboard; {changed} pixels of the window's top changed")
    check(changed > 500, f"the menu bar looks the same with How to Use selected ({changed} pixels)")
    keyboard.key("Escape")
    wait_until(10, "the keyboard back on Decode",
               lambda: button(app, "Decode").getState().contains(pyatspi.STATE_FOCUSED))

    # Light, dark while it runs, light again: the window's ground and its
    # title bar, which Qt draws on GNOME, follow.
    light, dark = check_scheme_switches(
        lambda name: picture("gnome-" + name), lambda path, band: lightness(path, rect, band),
        lambda: set_scheme("prefer-dark"), lambda: set_scheme("default"))
    note_window(light, rect)
    note_window(dark, rect)
    check(program_app() is not None, "the program is gone")
    check_read_whole(light, rect, SAMPLE, "the main window")

    # Data1 Details, from Decode by keys: every label and value whole.
    keyboard.key("Tab", "Tab", "space")
    check_details_read_whole(app, lambda: picture("gnome-details"), window_rect, "Data1 Details")
    keyboard.key("Escape")
    wait_until(10, "the details window to close", lambda: find(app, "dialog") is None)

    check_bad_line(keyboard, app)

    # At 150 and 200 %, started again: the whole window, title bar included,
    # on the monitor, as at 100 % above. At 200 % its content is cut, and
    # the wheel over it scrolls it. (GNOME 43 offers 150 % only with an
    # experimental setting.)
    for scale in (1.5, 2.0):
        if not any(abs(s - scale) < 0.01 for s in monitor()[2]):
            print(f"this GNOME offers no {scale:.0%}: {monitor()[2]}")
            continue
        quit_program(PROCESSES)
        width, height = set_scale(scale)
        app, rect = launch(entry, PROCESSES, window_rect, bring_forward)
        x, y, w, h = rect
        print(f"at {scale:.0%}: window {rect} on a {width}x{height} monitor")
        note_window(picture(f"gnome-{scale:.0%}".replace("%", "")), rect, scale)
        check(x >= 0 and y >= 0 and x + w <= width and y + h <= height,
              f"at {scale:.0%} the window {rect} is not whole on the {width}x{height} monitor")
        check_first_window(app, scale)
    bar = wait_until(10, "a scroll bar with something to scroll at 200 %", lambda: scroll_bar(app))
    before = bar.currentValue
    # A new monitor configuration ends the streams: a session made for it.
    pointer = RemoteDesktop()
    pointer.wheel_down((x + w / 2) * scale, (y + h / 2) * scale)

    def scrolled():
        return bar.currentValue > before

    if not wait_until(3, "the content to scroll", scrolled, fail_after=False) \
            and window_under_pointer() == "x11":
        # Xwayland gives a pointer that jumps by its absolute device, and
        # the wheel by its relative one. Qt on X11, at each change of
        # device, reads the wheel's position again from the server, which
        # has by then counted the notch that made the change: that notch
        # does nothing (Qt's). The next, the pointer at rest, counts.
        print("the wheel's first notch, on the pointer's change of device, did nothing;"
              " one more, the pointer at rest")
        pointer.notch()
        wait_until(3, "the content to scroll", scrolled, fail_after=False)
    check(bar.currentValue > before,
          f"the wheel did not scroll: still at {bar.currentValue}; {under_pointer()}")
    print(f"the wheel scrolled the content from {before} to {bar.currentValue}")
    print("PASS")


if __name__ == "__main__":
    PROCESSES.run(main)
