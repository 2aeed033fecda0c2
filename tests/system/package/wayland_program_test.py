# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""The packaged program on a Wayland desktop, as Debian's and Raspberry Pi
OS's start by default: a headless session at 150 %, in sway, whose windows
float as on GNOME or KDE, or in labwc, Raspberry Pi OS's compositor. The
program is started with its desktop entry's Exec line and runs natively on
Wayland; its whole window, the compositor's title bar included, must be on
the output. The sample line is typed with a virtual keyboard, decoded, the
table copied with Ctrl+C and read back from the Wayland clipboard; a
details window opens and Escape closes it; About opens from the menu bar,
by keys; Ctrl+Q ends the program. Another architecture's program runs
through its emulator.
Usage: wayland_program_test.py <folder with the .deb> [emulator...]
(in a session: tests/system/harness/wayland_session.sh [--labwc] 1920x1080 1.5 ...)"""

import glob
import json
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from program_test_support import (check, fail, find_deb, read_sample, wait_until,  # noqa: E402
                                  wtype_keys, wtype_text)

TITLE = os.environ["KORIVA_WINDOW_TITLE"]
LABWC = os.environ.get("KORIVA_COMPOSITOR") == "labwc"


def run(*command):
    return subprocess.run(command, capture_output=True, text=True)


# Where the compositor has the window of that title: in sway its rectangle
# and its title bar's top; labwc tells only whether it is there and active.
def sway_window(name):
    tree = run("swaymsg", "-t", "get_tree")
    if tree.returncode != 0:
        return None

    def walk(node):
        if node.get("name") == name and node.get("pid"):
            return node
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            found = walk(child)
            if found:
                return found
        return None

    return walk(json.loads(tree.stdout))


def has_window(name, focused=False):
    if LABWC:
        match = ["title:" + name] + (["state:active"] if focused else [])
        return run("wlrctl", "toplevel", "find", *match).returncode == 0
    node = sway_window(name)
    return node is not None and (not focused or node.get("focused", False))


def wait_for_focus(name):
    wait_until(20, f"the window {name!r} to have the keyboard",
               lambda: has_window(name, focused=True))


def wait_for_no_window(name):
    wait_until(10, f"the window {name!r} to close", lambda: not has_window(name))


def drawn_box(path, scale):
    """The box around all that is not the black ground of a screenshot
    (PPM), title bars included, in the output's logical pixels."""
    data = open(path, "rb").read()
    fields, pos = [], 0
    while len(fields) < 4:  # P6, width, height, maximum
        while data[pos:pos + 1].isspace():
            pos += 1
        end = pos
        while not data[end:end + 1].isspace():
            end += 1
        fields.append(data[pos:end])
        pos = end
    width, height = int(fields[1]), int(fields[2])
    pixels = memoryview(data)[pos + 1:]
    row_bytes = width * 3
    # Rows and columns with more than a pointer's worth of drawn pixels.
    rows = [y for y in range(height)
            if sum(1 for b in pixels[y * row_bytes:(y + 1) * row_bytes:3] if b > 8) > 40]
    columns = [x for x in range(width)
               if sum(1 for y in range(0, height, 2) if pixels[y * row_bytes + x * 3] > 8) > 40]
    if not rows or not columns:
        return None
    return (round(columns[0] / scale), round(rows[0] / scale),
            round((columns[-1] + 1 - columns[0]) / scale),
            round((rows[-1] + 1 - rows[0]) / scale))


def check_whole_window_on_output(work):
    if LABWC:
        text = run("wlr-randr").stdout
        width, height = map(int, re.search(r"(\d+)x(\d+) px[^\n]*current", text).groups())
        scale = float(re.search(r"Scale: ([\d.]+)", text).group(1))
        output_width, output_height = round(width / scale), round(height / scale)
        shot = os.path.join(work, "screen.ppm")

        # The same box twice in a row: the window is drawn and stays.
        last = [None]

        def settled_box():
            subprocess.run(["grim", "-t", "ppm", shot], check=True)
            box, before = drawn_box(shot, scale), last[0]
            last[0] = box
            return box if box is not None and box == before else None

        x, y, w, h = wait_until(20, "the window to be drawn", settled_box, interval=0.5)
        print(f"at scale {scale} the window, title bar included, is drawn at {x},{y}, "
              f"{w} x {h}, on an output of {output_width} x {output_height}")
        # A window cut by an edge of the output is drawn up to that edge.
        check(x > 0 and y > 0 and x + w < output_width and y + h < output_height,
              "the window, title bar included, is not all on the output")
    else:
        node = sway_window(TITLE)
        r, deco = node["rect"], node["deco_rect"]
        top = r["y"] - deco["height"]
        output = json.loads(run("swaymsg", "-t", "get_outputs").stdout)[0]
        output_width, output_height = output["rect"]["width"], output["rect"]["height"]
        print(f"at scale {output['scale']} the window is {r['width']} x {r['height']} at "
              f"{r['x']},{r['y']}, title bar from y = {top}, "
              f"on an output of {output_width} x {output_height}")
        check(top >= 0 and r["x"] >= 0 and r["x"] + r["width"] <= output_width
              and r["y"] + r["height"] <= output_height,
              "the window, title bar included, is not all on the output")


def main():
    folder, emulator = sys.argv[1], sys.argv[2:]
    sample_line, sample_rows = read_sample()
    expected = "\n".join("\t".join(row) for row in sample_rows)
    deb = find_deb(folder)
    work = tempfile.mkdtemp()
    program = None
    try:
        root = os.path.join(work, "root")
        subprocess.run(["dpkg-deb", "-x", deb, root], check=True)
        entry = glob.glob(os.path.join(root, "usr/share/applications/*.desktop"))[0]
        exec_line = next(line[len("Exec="):] for line in open(entry, encoding="utf-8")
                         if line.startswith("Exec="))
        command = shlex.split(exec_line)
        # The package's program, found as the desktop finds it; an emulator
        # needs its path.
        found = shutil.which(command[0], path=os.path.join(root, "usr/bin"))
        check(found is not None, "the Exec line's program is not in the package")
        log = open(os.path.join(work, "program.log"), "w")
        program = subprocess.Popen(emulator + [found] + command[1:], stdout=log,
                                   stderr=subprocess.STDOUT,
                                   env=dict(os.environ, QT_QPA_PLATFORM="wayland"))

        def started():
            if program.poll() is not None:
                fail("the program ended before its window came up:\n"
                     + open(log.name).read())
            return has_window(TITLE, focused=True)

        wait_until(120, "the main window to come up with the keyboard", started)
        check_whole_window_on_output(work)

        wtype_text(sample_line, delay_ms=40)
        wtype_keys("Tab", "Return", "Tab", "ctrl+a", "ctrl+c")
        pasted = [""]

        def clipboard_holds_rows():
            pasted[0] = run("wl-paste", "-n").stdout.rstrip("\n")
            return pasted[0] == expected

        if not wait_until(10, "the sample's rows on the clipboard", clipboard_holds_rows,
                          fail_after=False):
            fail(f"the clipboard holds {pasted[0]!r}")
        print("typed, decoded and copied: the clipboard holds the sample's rows")

        # From the table, Tab reaches Data1 Details.
        wtype_keys("Tab", "Return")
        wait_for_focus("Data1 Details")
        wtype_keys("Escape")
        wait_for_no_window("Data1 Details")
        wait_for_focus(TITLE)
        print("Data1 Details opened and Escape closed it")

        # Alt enters the menu bar, Return takes its first command, About;
        # Return answers the box. Qt enters the bar only after the Alt key's
        # release has been handled, which a program under an emulator may
        # not have done when the next key comes: then Escape leaves the
        # bar, and the keys are pressed again, as a user would.
        for _ in range(3):
            wtype_keys("Alt_L", "Return", gap_ms=500)
            if wait_until(10, "About", lambda: has_window("About", focused=True),
                          fail_after=False):
                break
            wtype_keys("Escape")
        else:
            fail("About did not open from the menu bar by keys")
        wtype_keys("Return")
        wait_for_no_window("About")
        wait_for_focus(TITLE)
        print("About opened from the menu bar by keys and Return closed it")

        wtype_keys("ctrl+q")
        try:
            status = program.wait(timeout=10)
        except subprocess.TimeoutExpired:
            fail("the program did not end on Ctrl+Q")
        check(status == 0, f"the program ended with status {status}")
        print("Ctrl+Q ended it")
    finally:
        if program is not None and program.poll() is None:
            program.kill()
            program.wait()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    main()
