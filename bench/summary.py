#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints each benchmark figure as a ratio against its baseline from the same
run, with its target. Arguments: the JSON files written by decode_bench and
picture_bench (--benchmark_out)."""
import json
import sys

def times(path):
    with open(path) as f:
        data = json.load(f)
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    return {b["name"].split("/")[0]: b["real_time"] * scale[b["time_unit"]]
            for b in data["benchmarks"]}

def main():
    t = {}
    for path in sys.argv[1:]:
        t.update(times(path))
    rows = [
        ("decode the sample beacon line", t["decode_sample_line"] * 1e6, "us",
         t["decode_sample_line"] / t["baseline_sample_line_printf"],
         "strtol + snprintf", "<= 1 us", t["decode_sample_line"] <= 1e-6),
        ("decode a 1 MB paste", t["decode_megabyte_paste"] * 1e6, "us",
         t["decode_megabyte_paste"] / t["baseline_megabyte_copy"],
         "one copy of the paste", "-", True),
        ("12 MP JPEG to 300x300 (start-up path)", t["load_start_picture"] * 1e3, "ms",
         t["load_start_picture"] / t["baseline_full_decode"],
         "plain full-size decode", "<= 0.5x",
         t["load_start_picture"] / t["baseline_full_decode"] <= 0.5),
        ("12 MP JPEG: full decode + full Lanczos", t["full_decode_then_lanczos"] * 1e3, "ms",
         t["full_decode_then_lanczos"] / t["baseline_full_decode"],
         "plain full-size decode", "-", True),
    ]
    print(f"{'figure':42} {'value':>12} {'ratio':>8}  {'baseline':24} {'target':>9}")
    for name, value, unit, ratio, baseline, target, ok in rows:
        mark = "" if ok else "  MISSED"
        print(f"{name:42} {value:9.3f} {unit:2} {ratio:7.3f}x  {baseline:24} {target:>9}{mark}")

if __name__ == "__main__":
    main()
