#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Inside a desktop session of scripts/screenshots: starts the program,
# decodes the sample by keys and takes the pictures of its Data1 Details
# window and, when light, of its About and How to Use boxes.
# Usage: screenshot_session.sh <program> light|dark <folder>
set -euo pipefail
program=$1 scheme=$2 out=$3
source "$(dirname "$0")/../../tests/system/harness/program_test_support.sh"
suffix=$([[ $scheme == dark ]] && echo -dark || true)
use_work_folder
closed() { [[ -z "$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null || true)" ]]; }

"$program" &
pid=$!
main=$(wait_for_window "Koriva CW Decoder.*" 150) || fail "the main window did not appear"
# The sample typed and decoded by keys; the details window below opens only
# on a field that decodes.
read_sample
xdotool windowfocus --sync "$main"
xdotool type --delay 40 "$sample_line"
xdotool key --delay 200 Tab space
xdotool key --delay 200 Tab Tab space
details=$(wait_for_window "Data1 Details" 150) || fail "the Data1 Details window did not open"
sleep 1
import -window "$details" "$work/details.png"
mv "$work/details.png" "$out/screenshot-details$suffix.png"
echo "$out/screenshot-details$suffix.png"

# The About and How to Use boxes, from the menu bar by keys.
[[ $scheme == light ]] || exit 0
xdotool key --delay 300 Escape
wait_until 10 "the Data1 Details window to close" closed "Data1 Details"
# box <keys after Alt> <title> <name in the file's>. The first Alt after a
# window closed is sometimes lost: up to three tries, each from Escape.
box() {
    local try window=""
    for try in 1 2 3; do
        xdotool windowfocus --sync "$main"
        xdotool key --delay 500 Escape alt $1
        window=$(wait_for_window "$2" 50) && break
    done
    [[ -n "$window" ]] || fail "the $2 box did not open from the menu bar"
    sleep 1
    import -window "$window" "$work/box.png"
    mv "$work/box.png" "$out/screenshot-$3.png"
    echo "$out/screenshot-$3.png"
    xdotool key Escape
    wait_until 10 "the $2 box to close" closed "$2"
}
box Return About about
box "Right Return" "How to Use" how-to-use
