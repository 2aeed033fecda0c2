#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""Start-up wall time and peak resident memory of several programs, measured
side by side: warm-up runs of each, then rounds in which every program runs
once, the order rotating and reversing from round to round so that each
program holds each place in the order equally often. Whichever program runs
first in a round pays more on some machines; so each program's median is
taken per place in the order, and a ratio is the geometric mean over the
places of the ratios of those medians.

Arguments: [--rounds N] [--warmups N] [--platform NAME] (Qt's platform:
offscreen unless told) then LABEL=PROGRAM[,ARGUMENT...] for
each program, then COMPARISONS: each A/B prints A's figures against B's;
A/B:TIME:MEMORY also the largest ratios wanted of each (- for none), and
MISSED beside a ratio above its target."""
import argparse
import math
import os
import statistics
import subprocess
import sys
import time


def run(command, platform):
    env = dict(os.environ, QT_QPA_PLATFORM=platform)
    start = time.perf_counter()
    process = subprocess.Popen(command, env=env,
                               stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    _, status, usage = os.wait4(process.pid, 0)
    wall = time.perf_counter() - start
    if status != 0:
        sys.exit(f"{' '.join(command)} failed with status {status}")
    return wall, usage.ru_maxrss  # seconds, KiB


def orders(count, rounds):
    """Rotations of the programs, each followed by its reverse."""
    base = list(range(count))
    for r in range(rounds):
        shift = (r // 2) % count
        order = base[shift:] + base[:shift]
        yield order if r % 2 == 0 else order[::-1]


def ratio(samples, a, b, figure):
    """Geometric mean over places of median(a at place) / median(b at place)."""
    logs = []
    for place in samples[a]:
        logs.append(math.log(statistics.median(samples[a][place][figure]) /
                             statistics.median(samples[b][place][figure])))
    return math.exp(sum(logs) / len(logs))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--rounds", type=int, default=40)
    parser.add_argument("--warmups", type=int, default=3)
    parser.add_argument("--platform", default="offscreen")
    parser.add_argument("items", nargs="+")
    args = parser.parse_args()
    programs = [item.split("=", 1) for item in args.items if "=" in item]
    comparisons = []
    for item in args.items:
        if "=" not in item:
            pair, *targets = item.split(":")
            targets = [None if t in ("", "-") else float(t) for t in targets + ["-", "-"]][:2]
            comparisons.append((*pair.split("/"), *targets))
    labels = [label for label, _ in programs]
    commands = [command.split(",") for _, command in programs]
    count = len(programs)

    for _ in range(args.warmups):
        for command in commands:
            run(command, args.platform)
    # samples[program][place] = ([wall, ...], [memory, ...])
    samples = [{place: ([], []) for place in range(count)} for _ in range(count)]
    for order in orders(count, args.rounds):
        for place, program in enumerate(order):
            wall, memory = run(commands[program], args.platform)
            samples[program][place][0].append(wall)
            samples[program][place][1].append(memory)

    print(f"{args.rounds} rounds of {count} programs after {args.warmups} warm-up runs each;"
          " medians per place in the order:")
    for program, label in enumerate(labels):
        walls = " ".join(f"{statistics.median(samples[program][p][0]) * 1000:6.1f}"
                         for p in range(count))
        memory = statistics.median(m for p in range(count) for m in samples[program][p][1])
        print(f"  {label:22} wall ms by place: {walls}   peak memory {memory / 1024:6.1f} MiB")
    def shown(value, target):
        if target is None:
            return f"{value:.3f}"
        return f"{value:.3f} (target <= {target:.2f}{'' if value <= target else ', MISSED'})"

    for a, b, time_target, memory_target in comparisons:
        ia, ib = labels.index(a), labels.index(b)
        print(f"{a} against {b}: start-up wall time ratio"
              f" {shown(ratio(samples, ia, ib, 0), time_target)},"
              f" peak resident memory ratio {shown(ratio(samples, ia, ib, 1), memory_target)}")


if __name__ == "__main__":
    main()
