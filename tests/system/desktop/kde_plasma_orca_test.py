# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca in a real, headless KDE Plasma session (KWin drawn into an Xvfb
window, whose keyboard is KWin's) beside the installed program started
from its desktop entry: the walk of tests/system/harness/orca_speech.py by keys, and
what Orca speaks at each step read back from its debug log.
Usage: kde_plasma_orca_test.py <folder with the .deb>
(run by real_desktop_session.sh, on a session bus of its own)"""

import os
import sys

from desktop_test_support import PICTURES, launch, unpack_package, unpacked_folder
from kde_plasma_test import PROCESSES, SCREEN, start_plasma, window_rect
from orca_speech import Orca, run_walk


def main():
    entry = unpack_package(sys.argv[1], unpacked_folder())
    # Orca asks the X server of the session for its keyboard's modifiers.
    screen = start_plasma(xwayland=True)
    # Plasma has no autostart entry of Orca's: it is started by name, as
    # from Plasma's accessibility settings, and switches the screen reader
    # on itself.
    orca = Orca(["orca", "--replace"],
                lambda command, env: PROCESSES.start(command, "orca.log", env=env), PICTURES)
    app, _ = launch(entry, PROCESSES, window_rect)
    # Keys go to the window under the pointer: KWin's.
    screen.xdotool("mousemove", str(SCREEN[0] // 2), str(SCREEN[1] // 2))
    # Alt alone does not enter the menu bar in Plasma, with Breeze: About
    # and How to Use open by their access keys there.
    run_walk(orca, app, screen.key, screen.type, os.path.join(PICTURES, "spoken.txt"),
             menu_by_alt=False)
    print("PASS")


PROCESSES.run(main)
