# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""Quitting on Wayland never hangs. Qt's teardown there can meet a race:
its thread that reads the Wayland connection stops with a read that the
main thread prepared for it still open, and then waits, or makes another
thread wait, forever. The race's window is widened on purpose: a preloaded
shim holds Qt's Wayland event threads for a while each time they wake, as a
starved thread is held. Each program is started and ended by Ctrl+Q a few
times, and a process still there after its window went counts as hung:
- the stock program (the main window as the program builds it, ended by
  Qt's own teardown) must hang in one of up to STOCK_RUNS runs, or this
  machine cannot show that the mend works (it is quit until it hangs once:
  it mostly hangs in three or four of four quits, but once in none);
- the program must end, with exit status 0, in every run.
Usage: quit_race_test.py <shim.so> <stock program> <program> [emulator]
(in a session: tests/system/harness/wayland_session.sh 1920x1080 1 ...); a cross build's
programs run through the emulator, which hands LD_PRELOAD on to them."""

import json
import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "harness"))
from program_test_support import check, fail, wait_until, wtype_keys  # noqa: E402

# Held so, the stock program hangs in most quits.
STOCK_RUNS = 12
RUNS = 12
HOLD_MS = "100"
# A quit takes well under a second once the window is gone (a few under
# the emulator); a hang is for ever.
QUIT_SECONDS = 5
EMULATED_QUIT_SECONDS = 20


def windows_of(pid):
    """The sway windows of the process: (mapped, focused) or None."""
    tree = subprocess.run(["swaymsg", "-t", "get_tree"], capture_output=True, text=True)
    if tree.returncode != 0:
        return None
    found = []

    def walk(node):
        if node.get("pid") == pid:
            found.append(node.get("focused", False))
        for child in node.get("nodes", []) + node.get("floating_nodes", []):
            walk(child)

    walk(json.loads(tree.stdout))
    return (bool(found), any(found))


def quit_once(shim, program, emulator):
    """Starts the program, ends it by Ctrl+Q; returns (hung, exit status)."""
    env = dict(os.environ, LD_PRELOAD=shim, KORIVA_HOLD_MS=HOLD_MS)
    process = subprocess.Popen(emulator + [program], env=env, stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    wait_until(60 if emulator else 20, f"{program} to have the keyboard",
               lambda: (windows_of(process.pid) or (False, False))[1])
    # Ctrl+Q until the window goes: a key pressed before the program has
    # taken the keyboard's focus is lost, and that is not the race.
    for _ in range(5):
        wtype_keys("ctrl+q")
        if wait_until(3, "the window to go", lambda: not (windows_of(process.pid) or (True,))[0],
                      fail_after=False):
            break
    else:
        process.kill()
        fail(f"{program} kept its window after five Ctrl+Q")
    # The window gone, the process must follow.
    try:
        status = process.wait(EMULATED_QUIT_SECONDS if emulator else QUIT_SECONDS)
        hung = False
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()
        status, hung = None, True
    return hung, status


def runs_of(shim, program, runs, emulator):
    results = [quit_once(shim, program, emulator) for _ in range(runs)]
    hangs = sum(1 for hung, _ in results if hung)
    print(f"{os.path.basename(program)}: {runs} quits, {hangs} hung, exit statuses "
          f"{sorted(set(str(status) for _, status in results))}")
    return results, hangs


def stock_hangs(shim, stock, emulator):
    """Quits the stock program until it hangs once, at most STOCK_RUNS
    times; whether it hung."""
    for run in range(1, STOCK_RUNS + 1):
        hung, _ = quit_once(shim, stock, emulator)
        if hung:
            print(f"{os.path.basename(stock)}: hung at quit {run} of at most {STOCK_RUNS}")
            return True
    print(f"{os.path.basename(stock)}: {STOCK_RUNS} quits, none hung")
    return False


def main():
    shim, stock, program = sys.argv[1:4]
    emulator = sys.argv[4:5]
    check(stock_hangs(shim, stock, emulator), "the stock program hung in no quit: the race was "
          "not widened here, so the program's quits prove nothing")
    results, hangs = runs_of(shim, program, RUNS, emulator)
    check(hangs == 0, f"the program hung at quit in {hangs} of {RUNS} runs")
    check(all(status == 0 for _, status in results),
          "the program did not end with exit status 0 on Ctrl+Q")
    print("PASS")


if __name__ == "__main__":
    start = time.monotonic()
    main()
    print(f"in {time.monotonic() - start:.0f} s")
