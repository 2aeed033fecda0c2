#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as its .deb installs it, used from the keyboard on a real
# (virtual) X server: the package is unpacked into a temporary folder, its
# program started (through an emulator, for another architecture's
# package), the beacon line typed, Decode pressed and the table's rows
# copied with Ctrl+C and read back from the clipboard.
# Usage: packaged_program_test.sh <folder with the .deb> [emulator]   (run under xvfb-run)
set -euo pipefail
shopt -s nullglob
debs=("$1"/*.deb)
emulator=("${@:2}")
title=${KORIVA_WINDOW_TITLE:?the window title, set by CTest}
source "$(dirname "$0")/../program_test_support.sh"
use_work_folder
[[ ${#debs[@]} -eq 1 ]] || fail "expected one .deb in $1, found ${#debs[@]}"

dpkg-deb -x "${debs[0]}" "$work/root"
program=$work/root/usr/bin/koriva-cw-decoder
[[ -x "$program" ]] || fail "the package holds no usr/bin/koriva-cw-decoder"

clipboard() { xclip -o -selection clipboard 2>/dev/null || true; }

QT_QPA_PLATFORM=xcb "${emulator[@]}" "$program" &
pid=$!
window=$(wait_for_window "$title" 300) || fail "the main window did not appear"
sleep 1
xdotool windowfocus --sync "$window"
printf '' | xclip -selection clipboard
# Focus starts in the field; Tab goes to Decode, and on into the table.
xdotool type --delay 40 "KORIVA QZ2KVA QZ2KVB C87D80594AB5A3E6"
xdotool key --delay 200 Tab Return Tab ctrl+a ctrl+c
expected=$'BAT-V (Battery Voltage)\t5.16 V
BAT-I (Battery Current)\t73.75 mA
BAT-T (Battery Temperature)\t25.04 °C
BPB-T (Circuit Board Temperature)\t30.39 °C
RAW-I (Power Supply Current)\t1885.16 mA
data1\t10110101
data2\t10100011
data3\t11100110'
rows=""
for _ in $(seq 1 100); do
    rows=$(clipboard)
    [[ "$rows" == "$expected" ]] && break
    sleep 0.2
done
[[ "$rows" == "$expected" ]] || fail "the table's rows read back as: $rows"
kill "$pid"
wait "$pid" 2>/dev/null || true
pid=""
echo "the packaged program ($(dpkg-deb -f "${debs[0]}" Architecture)) decoded the typed line into its 8 rows"
