#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# The committed icons are renderings of the SVG that they are made from:
# tools/render_icons, run again, gives the same pictures, each image of
# the Windows icon too (within what another release of the renderer may
# move: 1 % of the pixels by more than 5 %).
# Usage: icons_test.sh <source folder>
set -euo pipefail
source=$1
source "$(dirname "$0")/../harness/program_test_support.sh"
use_work_folder
PYTHONDONTWRITEBYTECODE=1 "$source/tools/render_icons" "$work/made" || fail "tools/render_icons failed"
# differing COMMITTED MADE: how many pixels differ by more than 5 %, as
# a share of them all in per mille; fails if the two are not the same size.
differing() {
    local size pixels
    size=$(identify -format '%wx%h' "$1")
    [[ "$size" == "$(identify -format '%wx%h' "$2")" ]] || fail "$1 is $size, its rendering is not"
    pixels=$(compare -metric AE -fuzz 5% "$1" "$2" null: 2>&1 || true)
    echo $((${pixels%%.*} * 1000 / (${size%x*} * ${size#*x})))
}
check_picture() { # check_picture WHAT COMMITTED MADE
    local share
    share=$(differing "$2" "$3")
    echo "$1: $share per mille of its pixels differ from the rendering"
    ((share <= 10)) || fail "$1 is not what tools/render_icons makes of the SVG: run it again"
}
for png in koriva-cw-decoder.png koriva-cw-decoder-64.png; do
    check_picture "linux/$png" "$source/resources/linux/$png" "$work/made/linux/$png"
done
ico=windows/koriva-cw-decoder.ico
count=$(identify "$source/resources/$ico" | wc -l)
[[ "$count" -eq "$(identify "$work/made/$ico" | wc -l)" ]] ||
    fail "$ico has $count images, its rendering another number"
for ((i = 0; i < count; i++)); do
    convert "$source/resources/$ico[$i]" "$work/committed-$i.png"
    convert "$work/made/$ico[$i]" "$work/made-$i.png"
    check_picture "$ico, image $i ($(identify -format '%wx%h' "$work/committed-$i.png"))" \
        "$work/committed-$i.png" "$work/made-$i.png"
done
