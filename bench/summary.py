#!/usr/bin/env python3
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
"""Prints each benchmark figure as a ratio against its baseline from the same
run (decoding by CPU time, the 12 MP picture paired in one loop), with its
target. Arguments: the JSON files written by decode_bench and
picture_bench (--benchmark_out)."""
import json
import sys

def figures(path):
    """Each benchmark's wall and CPU seconds an iteration, and its counters."""
    with open(path) as f:
        data = json.load(f)
    scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}
    return {b["name"].split("/")[0]: {
                "wall": b["real_time"] * scale[b["time_unit"]],
                "cpu": b["cpu_time"] * scale[b["time_unit"]],
                **{k: v for k, v in b.items() if k == "ratio"}}
            for b in data["benchmarks"]}

def main():
    f = {}
    for path in sys.argv[1:]:
        f.update(figures(path))
    decode = f["decode_sample_line"]["cpu"] / f["baseline_sample_line_printf"]["cpu"]
    paired = f["start_path_against_full_decode"]["ratio"]
    # A 4000 x 3000 photo is reduced inside the JPEG decoder by 1/2 only:
    # 1/4 would leave 750 rows, less than the three times 300 that keep the
    # resampled picture within a few levels of a full-size one. So the path
    # is a decode at half size and a Lanczos from 2000 x 1500, about 0.6 of
    # a full decode.
    rows = [
        # name, value, unit, ratio, baseline, target, met
        ("decode the sample beacon line (CPU)", f["decode_sample_line"]["cpu"] * 1e6, "us",
         decode, "strtol + snprintf (CPU)", "<= 1.6x", decode <= 1.6),
        ("decode a 1 MB paste", f["decode_megabyte_paste"]["wall"] * 1e6, "us",
         f["decode_megabyte_paste"]["wall"] / f["baseline_megabyte_copy"]["wall"],
         "one copy of the paste", "-", True),
        ("12 MP JPEG to 300x300, paired", f["start_path_against_full_decode"]["wall"] * 1e3, "ms",
         paired, "plain full-size decode", "<= 0.65x", paired <= 0.65),
        ("12 MP JPEG to 300x300, alone", f["load_start_picture"]["wall"] * 1e3, "ms",
         f["load_start_picture"]["wall"] / f["baseline_full_decode"]["wall"],
         "plain full-size decode", "-", True),
        ("12 MP JPEG: full decode + full Lanczos", f["full_decode_then_lanczos"]["wall"] * 1e3,
         "ms", f["full_decode_then_lanczos"]["wall"] / f["baseline_full_decode"]["wall"],
         "plain full-size decode", "-", True),
    ]
    print(f"{'figure':42} {'value':>12} {'ratio':>8}  {'baseline':24} {'target':>9}")
    for name, value, unit, ratio, baseline, target, ok in rows:
        mark = "" if ok else "  MISSED"
        print(f"{name:42} {value:9.3f} {unit:2} {ratio:7.3f}x  {baseline:24} {target:>9}{mark}")

if __name__ == "__main__":
    main()
