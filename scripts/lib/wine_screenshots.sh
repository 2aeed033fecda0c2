#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Inside scripts/screenshots, in the Debian 13 root on an X server of its
# own: the Windows program under Wine, as Windows 11 with apps light and
# dark and as Windows 10 dark, the sample decoded by keys, and a picture
# of its window each time, in a Wine prefix of its own.
# Usage: wine_screenshots.sh <wine-run> <wineserver> <program.exe> <folder>
set -euo pipefail
wine_run=$1 wineserver=$2 exe=$3 out=$4
source "$(dirname "$0")/../../tests/system/harness/program_test_support.sh"
use_work_folder
export WINEPREFIX=$work/prefix
end_wine() { "$wineserver" -k 2>/dev/null || true; }
on_exit end_wine
read_sample
personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'

# shot <Windows release> <apps mode> <file>
shot() {
    local window
    "$wine_run" winecfg -v "$1"
    "$wine_run" reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD \
        /d "$([[ $2 == dark ]] && echo 0 || echo 1)" /f >/dev/null
    "$wine_run" "$exe" </dev/null >/dev/null 2>&1 &
    pid=$!
    window=$(wait_for_window "Koriva CW Decoder.*" 300) || fail "the main window did not appear"
    xdotool windowfocus --sync "$window"
    xdotool type --delay 40 "$sample_line"
    xdotool key --delay 200 Tab space
    sleep 2 # a repaint of what the keys changed; nothing tells when it is on the screen
    import -window "$window" "$work/shot.png"
    convert "$work/shot.png" -strip -define png:exclude-chunk=date,time "$out/$3"
    echo "$out/$3"
    end_program
}
shot win11 light screenshot-windows.png
shot win11 dark screenshot-windows-dark.png
shot win10 dark screenshot-windows10-dark.png
