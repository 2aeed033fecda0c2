# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca in a real, headless GNOME Shell, started as GNOME starts it, beside
the installed program started from its desktop entry: the walk of
tests/system/harness/orca_speech.py by keys through mutter's RemoteDesktop, and what Orca
speaks at each step read back from its debug log.
Usage: gnome_shell_orca_test.py <folder with the .deb>
(run by real_desktop_session.sh, on a session bus of its own)"""

import os
import shlex
import subprocess
import sys

from desktop_test_support import PICTURES, launch, unpack_package, unpacked_folder
from gi.repository import Gio
from gnome_shell_test import PROCESSES, bring_forward, desktop_devices, start_shell, window_rect
from orca_speech import Orca, run_walk
from program_test_support import check

AUTOSTART = "/etc/xdg/autostart/orca-autostart.desktop"


def orca_as_gnome_starts_it():
    """The screen reader switched on in GNOME's settings, and its command
    as the session starts it: from its autostart entry, whose condition
    is that setting."""
    subprocess.run(["gsettings", "set", "org.gnome.desktop.a11y.applications",
                    "screen-reader-enabled", "true"], check=True)
    entry = Gio.DesktopAppInfo.new_from_filename(AUTOSTART)
    check(entry is not None, f"no autostart entry {AUTOSTART}")
    check("screen-reader-enabled" in (entry.get_string("AutostartCondition") or ""),
          "Orca's autostart entry does not follow GNOME's screen reader setting")
    return shlex.split(entry.get_commandline())


def main():
    entry = unpack_package(sys.argv[1], unpacked_folder())
    start_shell()
    keyboard = desktop_devices()
    orca = Orca(orca_as_gnome_starts_it(),
                lambda command, env: PROCESSES.start(command, "orca.log", env=env), PICTURES)
    app, _ = launch(entry, PROCESSES, window_rect, bring_forward)
    run_walk(orca, app, keyboard.key, keyboard.type, os.path.join(PICTURES, "spoken.txt"))
    print("PASS")


PROCESSES.run(main)
