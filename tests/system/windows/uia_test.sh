#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as a screen reader on Windows sees it: a UI Automation client
# in a process of its own walks the window's elements (names and control
# types), presses Decode (through the Invoke pattern where Wine serves it,
# otherwise from the keyboard) and reads the table's cells. Each Decode
# after that, of the sample, a bad line and the sample again, must raise
# exactly one UI Automation notification with its outcome, as NVDA and
# Narrator hear it: Wine logs the call (UiaRaiseNotificationEvent is a
# stub there), with kind 4 (Other) and processing 2 (All).
# Usage: uia_test.sh <wine-run> <koriva-cw-decoder.exe> <uia_client.exe>   (needs an X display)
set -euo pipefail
wine_run=$1 program=$2 client=$3
title=${KORIVA_WINDOW_TITLE:?the window title, set by CTest}
source "$(dirname "$0")/../harness/program_test_support.sh"
use_work_folder
read_sample
# A client that hangs (as Wine 8's does below the top window) fails here.
ask() { timeout 90 "$wine_run" "$client" "$title" | tr -d '\r'; }

log=$work/wine.log
# Qt raises notifications only once a client has asked for the window.
(cd "$(dirname "$program")" &&
    WINEDEBUG=-all,fixme+uiautomation exec "$wine_run" "$(basename "$program")" 2>"$log") &
pid=$!
notifications() { grep -c 'UiaRaiseNotificationEvent' "$log" || true; }
# expect_notification COUNT TEXT: the log now holds COUNT notifications,
# and no more after a while, the last with TEXT.
expect_notification() {
    local _
    for _ in $(seq 1 50); do
        [[ $(notifications) -ge $1 ]] && break
        sleep 0.1
    done
    # And no more a second later.
    sleep 1
    [[ $(notifications) -eq $1 ]] ||
        { grep UiaRaiseNotificationEvent "$log"; fail "expected $1 notifications, found $(notifications)"; }
    local last
    last=$(grep UiaRaiseNotificationEvent "$log" | tail -n 1 | tr -d '\r')
    [[ "$last" == *"UiaRaiseNotificationEvent ("*", 4, 2, L\"$2\", L\"\"): stub" ]] ||
        fail "the notification was: $last"
    echo "$last"
}
window=$(wait_for_window "$title") || fail "the main window did not appear"

# Control type ids: 50000 button, 50004 edit, 50006 image, 50010 menu bar,
# 50011 menu item, 50036 table.
walked_whole() {
    local expected
    ask >"$work/tree.txt" || return 1
    for expected in "50004 Enter HEX Value:" "50000 Decode" "50036 Decoded telemetry" \
                    "50000 Data1 Details" "50000 Data2 Details" "50000 Data3 Details" \
                    "50006 Picture of the KORIVA satellite" "50010 Menu" "50011 QX7RNB"; do
        grep -qxF "element: $expected" "$work/tree.txt" || { missing=$expected; return 1; }
    done
}
# Until the window has built all it shows, the client finds less.
missing="" whole=false
for _ in $(seq 1 10); do
    walked_whole && { whole=true; break; }
    sleep 1
done
$whole || { cat "$work/tree.txt"; fail "the client found no element '$missing'"; }
walked=$(notifications)
grep '^patterns:' "$work/tree.txt"
if ! grep -qxF "decoded through the patterns" "$work/tree.txt"; then
    echo "no Value and Invoke patterns across processes: Decode from the keyboard"
    xdotool windowfocus --sync "$window"
    xdotool type --delay 30 "$sample_line"
    xdotool key --delay 100 Tab space
fi
expect_notification $((walked + 1)) "8 rows decoded"

# A cell a line; the client prints what is not ASCII as '?'.
expected_cells=$(tr '\t' '\n' <<<"$sample_rows" | sed 's/°/?/g')
cells=""
for _ in $(seq 1 5); do
    # 50029: data item, a table cell.
    cells=$(ask | sed -n 's/^element: 50029 //p')
    [[ "$cells" == "$expected_cells" ]] && break
    sleep 1
done
[[ "$cells" == "$expected_cells" ]] || fail "the table's cells read: $cells"
echo "a separate UI Automation client read the names, control types and the 16 cells"

# From Decode back to the field, a line that is not a beacon's, Decode; then
# the sample again.
decode_by_keys() {
    xdotool windowfocus --sync "$window"
    xdotool key --delay 100 shift+Tab ctrl+a
    xdotool type --delay 30 "$1"
    xdotool key --delay 100 Tab space
}
decode_by_keys 12345
expect_notification $((walked + 2)) "Check your HEX"
decode_by_keys "$sample_line"
expect_notification $((walked + 3)) "8 rows decoded"
echo "each Decode raised one UI Automation notification with its outcome"
