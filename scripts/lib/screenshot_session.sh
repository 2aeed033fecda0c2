#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Inside a desktop session of scripts/screenshots: starts the program,
# decodes the sample by keys and takes the pictures of its windows.
# Usage: screenshot_session.sh <program> light|dark <folder>
set -euo pipefail
program=$1 scheme=$2 out=$3
source "$(dirname "$0")/../../tests/program_test_support.sh"
suffix=$([[ $scheme == dark ]] && echo -dark || true)
use_work_folder
window_named() { xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true; }

"$program" &
pid=$!
wait_until 30 "the main window" eval '[[ -n "$(window_named "^Koriva CW Decoder")" ]]'
main=$(window_named "^Koriva CW Decoder")
# The sample typed and decoded by keys; the details window below opens only
# on a field that decodes.
read_sample
xdotool windowfocus --sync "$main"
xdotool type --delay 40 "$sample_line"
xdotool key --delay 200 Tab space
sleep 1 # a repaint of what the keys changed; nothing tells when it is on the screen
import -window "$main" "$work/main.png"
mv "$work/main.png" "$out/screenshot$suffix.png"
echo "$out/screenshot$suffix.png"

xdotool key --delay 200 Tab Tab space
wait_until 30 "the Data1 Details window" eval '[[ -n "$(window_named "^Data1 Details")" ]]'
sleep 1
import -window "$(window_named "^Data1 Details")" "$work/details.png"
mv "$work/details.png" "$out/screenshot-details$suffix.png"
echo "$out/screenshot-details$suffix.png"

# The About and How to Use boxes, from the menu bar by keys.
[[ $scheme == light ]] || exit 0
xdotool key --delay 300 Escape
wait_until 10 "the Data1 Details window to close" eval '[[ -z "$(window_named "^Data1 Details")" ]]'
# box <keys after Alt> <title> <name in the file's>. The first Alt after a
# window closed is sometimes lost: up to three tries, each from Escape.
box() {
    local try
    for try in 1 2 3; do
        xdotool windowfocus --sync "$main"
        xdotool key --delay 500 Escape alt $1
        for _ in $(seq 1 50); do
            [[ -z "$(window_named "^$2\$")" ]] || break 2
            sleep 0.2
        done
    done
    [[ -n "$(window_named "^$2\$")" ]] || fail "the $2 box did not open from the menu bar"
    sleep 1
    import -window "$(window_named "^$2\$")" "$work/box.png"
    mv "$work/box.png" "$out/screenshot-$3.png"
    echo "$out/screenshot-$3.png"
    xdotool key Escape
    wait_until 10 "the $2 box to close" eval '[[ -z "$(window_named "^$2\$")" ]]'
}
box Return About about
box "Right Return" "How to Use" how-to-use
