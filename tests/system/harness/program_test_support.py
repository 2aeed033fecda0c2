# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""What the Python tests share: the sample line and its rows from the file
CTest names, the package a package test made, failing with a message, waiting for a condition with a time
limit, handling GLib's events meanwhile, walking an AT-SPI tree, and keys pressed as each kind
of session takes them: on X11 through xdotool, on Wayland with a virtual keyboard (wtype)."""

import glob
import os
import subprocess
import sys
import time


def fail(message):
    print("FAIL:", message, file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)


def read_sample():
    """The sample line and the rows it decodes to, as (label, value)."""
    with open(os.environ["KORIVA_SAMPLE"], encoding="utf-8") as f:
        lines = [line.rstrip("\n") for line in f if not line.startswith("#")]
    return lines[0], [tuple(line.split("\t")) for line in lines[1:]]


# A line whose first group is not hex, and the one row it decodes to.
BAD_LINE = "KORIVA QZ2KVA QZ2KVB ZZ7D8059XXB5A3E6"
BAD_ROW = ("Error", "invalid literal for base-16 integer: 'ZZ'")
# What the status line says before the reason when a Details button opens
# nothing.
DETAILS_REFUSAL_LEAD = "The text in the field does not decode: "


def find_deb(folder):
    """The one program package (not its debug symbols) that a package
    test made in `folder`."""
    debs = glob.glob(os.path.join(folder, "koriva-cw-decoder_*.deb"))
    check(len(debs) == 1, f"expected one .deb in {folder}, found {len(debs)}")
    return debs[0]


def threads(pid):
    """Each thread of process `pid`: its name, its state (R running, S
    asleep, D waiting on a disk) and the kernel call it sleeps in: whether
    a process that answers nothing is busy or waits, and on what."""
    told = []
    try:
        tasks = sorted(os.listdir(f"/proc/{pid}/task"), key=int)
    except OSError as error:
        return str(error)
    for task in tasks:
        try:
            with open(f"/proc/{pid}/task/{task}/stat", encoding="utf-8") as f:
                stat = f.read()
            with open(f"/proc/{pid}/task/{task}/wchan", encoding="utf-8") as f:
                wchan = f.read() or "-"
        except OSError:
            continue  # it ended meanwhile
        name, state = stat[stat.index("(") + 1:stat.rindex(")")], stat[stat.rindex(")") + 2]
        told.append(f"{name} {state} {wchan}")
    return ", ".join(told)


def wait_until(seconds, what, probe, interval=0.2, fail_after=True, why=None):
    """Calls probe until it returns something true, and returns that; after
    `seconds` fails, naming what it waited for and what why() tells (or
    returns None)."""
    end = time.monotonic() + seconds
    while True:
        found = probe()
        if found:
            return found
        if time.monotonic() >= end:
            if fail_after:
                fail(f"waited {seconds} s for {what}" + (f"; {why()}" if why else ""))
            return None
        time.sleep(interval)


def pump(seconds=0.3):
    """Handles GLib's pending events (D-Bus signals, AT-SPI events) for
    `seconds`."""
    from gi.repository import GLib  # only the tests that listen need it

    end = time.monotonic() + seconds
    context = GLib.MainContext.default()
    while time.monotonic() < end:
        while context.pending():
            context.iteration(False)
        time.sleep(0.01)


def walk(obj):
    """An AT-SPI object and all below it, depth first."""
    yield obj
    for i in range(obj.childCount):
        child = obj.getChildAtIndex(i)
        if child is not None:
            yield from walk(child)


def application(window=None):
    """The program's application on the AT-SPI bus, by its name, or None;
    with `window`, only once it shows a window of that name. One that ends
    while it is asked counts as gone."""
    import pyatspi  # only the tests that read the bus have it
    from gi.repository import GLib

    desktop = pyatspi.Registry.getDesktop(0)
    for i in range(desktop.childCount):
        try:
            app = desktop.getChildAtIndex(i)
            if app is None or app.name != "koriva-cw-decoder":
                continue
            if window is None or any(
                    c is not None and c.name == window for c in
                    (app.getChildAtIndex(j) for j in range(app.childCount))):
                return app
        except GLib.Error:
            continue
    return None


def wtype_keys(*names, gap_ms=60):
    """Presses keys named as xdotool names them ("Tab", "ctrl+a") with a
    virtual keyboard, each held modifier released after its key."""
    command = ["wtype"]
    for name in names:
        *modifiers, key = name.split("+")
        for m in modifiers:
            command += ["-M", m]
        command += ["-k", key]
        for m in reversed(modifiers):
            command += ["-m", m]
        command += ["-s", str(gap_ms)]
    subprocess.run(command, check=True)


def xdotool_keys(*names, gap_ms=60, hold_ms=0, env=None):
    """Presses keys named as xdotool names them ("Tab", "ctrl+a") on the
    X display of `env` (this process's unless given), each held `hold_ms`
    when told (Alt let go at once does not reach Qt's menu bar under KWin)
    and followed by `gap_ms`."""
    if hold_ms:
        steps = []
        for name in names:
            steps += ["keydown", name, "sleep", str(hold_ms / 1000), "keyup", name,
                      "sleep", str(gap_ms / 1000)]
        subprocess.run(["xdotool", *steps], env=env, check=True)
    else:
        subprocess.run(["xdotool", "key", "--delay", str(gap_ms), *names], env=env, check=True)


def xdotool_text(text, delay_ms=20, env=None):
    subprocess.run(["xdotool", "type", "--delay", str(delay_ms), "--", text], env=env,
                   check=True)


def wtype_text(text, delay_ms=20):
    subprocess.run(["wtype", "-d", str(delay_ms), "--", text], check=True)
