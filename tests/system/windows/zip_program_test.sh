#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# The unpacked Windows ZIP on Wine's desktop, used from the keyboard as a
# Windows user would: started from its own folder it shows its window with
# its title and picture, and decodes a typed beacon line (the rows are read
# back through the clipboard, copied from the table), every label and value
# of the table and of Data1 Details whole on the screen, read back with
# OCR as a person reads them. With oi.jpeg removed
# it shows an error box naming the picture's Windows path, and exits with
# status 1 once the box is dismissed.
# Usage: zip_program_test.sh <zip> <wine-run> <python3>   (needs an X display)
set -euo pipefail
zip=$(realpath "$1") wine_run=$2 python=$3
screen_text=$(realpath "$(dirname "$0")/../harness/screen_text.py")
title=${KORIVA_WINDOW_TITLE:?the window title, set by CTest}
source "$(dirname "$0")/../harness/program_test_support.sh"
use_work_folder

unzip -q "$zip" -d "$work"
dir=$work/$(basename "$zip" .zip)
cd "$dir"

wait_for_clipboard() {
    for _ in $(seq 1 50); do
        [[ -n "$(clipboard)" ]] && return 0
        sleep 0.1
    done
}

# 1. With its picture.
"$wine_run" koriva-cw-decoder.exe &
pid=$!
window=$(wait_for_window "$title") || fail "the main window did not appear"
eval "$(xdotool getwindowgeometry --shell "$window")"
# 430 x 780, or more where the style's widgets need it.
((WIDTH >= 430 && HEIGHT >= 780)) || fail "the main window is ${WIDTH}x${HEIGHT}"
echo "the main window opened at ${WIDTH} x ${HEIGHT}"
shot=$work/window.png
# The picture is a dark night sky; the window around it is light grey.
# Drawn once it is dark at the top and light beside.
mean="" border=""
drawn() {
    import -window "$window" "$shot" || return 1
    mean=$(convert "$shot" -crop 200x200+100+60 -colorspace Gray -format '%[fx:mean]' info:)
    border=$(convert "$shot" -crop 30x200+0+60 -colorspace Gray -format '%[fx:mean]' info:)
    awk -v m="$mean" -v b="$border" \
        'BEGIN { exit !(m ~ /^[0-9.]+$/ && m < 0.35 && b ~ /^[0-9.]+$/ && b > 0.7) }'
}
seen=false
for _ in $(seq 1 30); do
    drawn && { seen=true; break; }
    sleep 0.5
done
$seen || fail "no picture at the top (brightness $mean) or the window is not light beside it ($border)"

# Focus starts in the field; Tab goes to Decode, then to the table.
decode_sample_by_keys "$window" space
echo "the ZIP's program showed its window and picture (brightness $mean, beside it $border)"
echo "and decoded the typed line"

# read_whole WINDOW ROWS: every label and value of the rows (lines of
# label, tab, value) read whole in a picture of the window.
read_whole() {
    local texts
    import -window "$1" "$shot"
    eval "$(xdotool getwindowgeometry --shell "$1")"
    mapfile -t texts < <(tr '\t' '\n' <<<"$2")
    "$python" "$screen_text" "$shot" 0 0 "$WIDTH" "$HEIGHT" "${texts[@]}"
}
# read_whole_once_drawn WINDOW ROWS: read_whole, again while the window is
# still being drawn (a new one is blank at first), for up to 30 s.
read_whole_once_drawn() {
    local end=$((SECONDS + 30))
    until read_whole "$1" "$2" 2>"$work/unread.txt"; do
        ((SECONDS < end)) || { cat "$work/unread.txt" >&2; return 1; }
        sleep 0.2
    done
}
# The focus on to Data1 Details: the table's selection drawn as it is
# when the table is not focused, read once the window shows the key.
changed_since_tab() {
    import -window "$window" "$shot" &&
        [[ $(compare -metric AE "$work/before.png" "$shot" null: 2>&1) != 0 ]]
}
import -window "$window" "$work/before.png"
xdotool key --delay 200 Tab
wait_until 20 "the main window to change after Tab" changed_since_tab
read_whole_once_drawn "$window" "$sample_rows" || fail "the main window cuts a label or a value"
empty_clipboard
# Data1 Details takes the focus; Ctrl+C copies all its rows.
xdotool key --delay 200 space
details=$(wait_for_window "Data1 Details") || fail "Data1 Details did not open"
xdotool windowfocus --sync "$details"
xdotool key ctrl+c
wait_for_clipboard
read_whole_once_drawn "$details" "$(clipboard)" || fail "Data1 Details cuts a label or a value"
echo "every label and value of the table and of Data1 Details read whole on the screen"
end_program

# 2. Without its picture.
rm oi.jpeg
"$wine_run" koriva-cw-decoder.exe &
pid=$!
box=$(wait_for_window "$title") || fail "no error box appeared"
eval "$(xdotool getwindowgeometry --shell "$box")"
((WIDTH < 430 || HEIGHT < 780)) || fail "the main window opened without its picture"
xdotool windowfocus --sync "$box"
empty_clipboard
# A Windows message box copies its text with Ctrl+C. One Ctrl+C, pressed
# as the box had just opened, once left the clipboard empty: pressed until
# the box has copied.
box_copied() {
    xdotool key ctrl+c
    sleep 0.2
    [[ -n "$(clipboard)" ]]
}
wait_until 10 "the error box to copy its text" box_copied
windows_path=$("$wine_run" winepath -w "$dir/oi.jpeg" 2>/dev/null | tr -d '\r')
grep -qiF "$windows_path" <<<"$(clipboard)" || fail "the box does not name $windows_path:
$(clipboard)"
xdotool key Return
wait_for_end 100
[[ $status -eq 1 ]] || fail "without its picture the program ended with status $status"
echo "without its picture it named $windows_path and ended with status 1"
