#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""Runs the start-up programs alternately and prints the median ratios of
wall time and peak resident memory, decoder against baseline. An optional
third program is a second baseline (the same window with a line of text),
reported the same way, to tell the toolkit's font start-up from our own."""
import os
import statistics
import subprocess
import sys
import time

def run(program):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    start = time.perf_counter()
    process = subprocess.Popen([program], env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{program} failed with status {status}")
    return wall, usage.ru_maxrss  # seconds, KiB

def compare(decoder, baseline, pairs, name):
    run(decoder), run(baseline)  # warm the file cache
    times, memory = [], []
    for i in range(pairs):
        # Alternate which one goes first, so drift hits both alike.
        order = [(decoder, 0), (baseline, 1)] if i % 2 == 0 else [(baseline, 1), (decoder, 0)]
        results = [None, None]
        for program, slot in order:
            results[slot] = run(program)
        times.append(results[0][0] / results[1][0])
        memory.append(results[0][1] / results[1][1])
        print(f"pair {i + 1:2}: decoder {results[0][0] * 1000:6.1f} ms {results[0][1] / 1024:6.1f} MiB,"
              f" {name} {results[1][0] * 1000:6.1f} ms {results[1][1] / 1024:6.1f} MiB")
    print(f"against {name}: start-up wall time median ratio {statistics.median(times):.3f}"
          f" (target <= 1.15), peak resident memory median ratio"
          f" {statistics.median(memory):.3f} (target <= 1.15), {pairs} pairs")

def main():
    decoder, baseline = sys.argv[1], sys.argv[2]
    pairs = int(sys.argv[3]) if len(sys.argv) > 3 else 20
    compare(decoder, baseline, pairs, "baseline")
    if len(sys.argv) > 4:
        compare(decoder, sys.argv[4], pairs, "baseline with text")

if __name__ == "__main__":
    main()
