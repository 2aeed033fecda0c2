#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# The program as its .deb installs it, used from the keyboard on a real
# (virtual) X server: the package is unpacked into a temporary folder, its
# program started (through an emulator, for another architecture's
# package), the beacon line typed, Decode pressed and the table's rows
# copied with Ctrl+C and read back from the clipboard.
# Usage: packaged_program_test.sh <folder with the .deb> [emulator]   (run in tests/x_session.sh)
set -euo pipefail
emulator=("${@:2}")
title=${KORIVA_WINDOW_TITLE:?the window title, set by CTest}
source "$(dirname "$0")/../program_test_support.sh"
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
end_program
echo "the packaged program ($(dpkg-deb -f "$deb" Architecture)) decoded the typed line into its 8 rows"
