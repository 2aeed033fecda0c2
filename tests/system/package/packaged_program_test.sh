#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as its .deb installs it, used from the keyboard on a real
# (virtual) X server: the package is unpacked into a temporary folder, its
# program started (through an emulator, for another architecture's
# package), the beacon line typed, Decode pressed and the table's rows
# copied with Ctrl+C and read back from the clipboard; by then its
# painting has run on no more than one thread of Qt's pool.
# Usage: packaged_program_test.sh <folder with the .deb> [emulator]   (run in tests/system/harness/x_session.sh)
set -euo pipefail
emulator=("${@:2}")
title=${KORIVA_WINDOW_TITLE:?the window title, set by CTest}
source "$(dirname "$0")/../harness/program_test_support.sh"
use_work_folder
find_deb "$1"
dpkg-deb -x "$deb" "$work/root"
program=$work/root/usr/bin/koriva-cw-decoder
[[ -x "$program" ]] || fail "the package holds no usr/bin/koriva-cw-decoder"

QT_QPA_PLATFORM=xcb "${emulator[@]}" "$program" &
pid=$!
window=$(wait_for_window "$title" 300) || fail "the main window did not appear"
# Focus starts in the field; Tab goes to Decode, and on into the table.
decode_sample_by_keys "$window"
# Painting on the program's own thread, as far as Qt lets it: at most one
# thread of Qt's pool (Qt 6.4 starts one a core unless told otherwise).
pooled=$( (grep -lx "Thread (pooled)" /proc/"$pid"/task/*/comm 2>/dev/null || true) | wc -l)
((pooled <= 1)) || fail "the program started $pooled threads of Qt's pool"
end_program
echo "the packaged program ($(dpkg-deb -f "$deb" Architecture)) decoded the typed line into its 8 rows," \
    "with $pooled thread(s) of Qt's pool"
