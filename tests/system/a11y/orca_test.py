# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""Orca itself beside the program on X11, with a window manager: the walk
of tests/system/harness/orca_speech.py by keys (xdotool), and what Orca speaks at each
step read back from its debug log.
Usage: orca_test.py <program> <Qt version> <folder for its log and transcript>
(run by run_atspi_test.sh)"""

import os
import signal
import subprocess
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from orca_speech import Orca, run_walk  # noqa: E402
from program_test_support import (application, check, fail, threads, wait_until,  # noqa: E402
                                  xdotool_keys, xdotool_text)


def press(*names):
    xdotool_keys(*names, gap_ms=150)


def type_text(text):
    xdotool_text(text, delay_ms=60)


def main():
    program, folder = sys.argv[1], sys.argv[3]
    os.makedirs(folder, exist_ok=True)
    started = []

    def start(command, env):
        # A process group of its own, so that what Orca starts (its
        # speech server) ends with it.
        process = subprocess.Popen(command, env=env, stdin=subprocess.DEVNULL,
                                   stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                   start_new_session=True)
        started.append(process)
        return process

    # Without a desktop, Orca is started as a user starts it from a terminal.
    orca = Orca(["orca", "--replace"], start, folder)
    proc = subprocess.Popen([program])
    try:
        app = wait_until(30, "the program on the AT-SPI bus", application,
                         why=lambda: f"its threads: {threads(proc.pid)}")
        run_walk(orca, app, press, type_text, os.path.join(folder, "spoken.txt"))
        press("ctrl+q")
        try:
            proc.wait(timeout=10)
        except subprocess.TimeoutExpired:
            fail("Ctrl+Q did not end the program")
        check(proc.returncode == 0, f"the program ended with status {proc.returncode}")
        print("PASS")
    finally:
        if proc.poll() is None:
            proc.kill()
        for process in started:
            try:
                os.killpg(process.pid, signal.SIGTERM)
            except ProcessLookupError:
                pass
            try:
                process.wait(5)
            except subprocess.TimeoutExpired:
                os.killpg(process.pid, signal.SIGKILL)
                process.wait()


if __name__ == "__main__":
    main()
