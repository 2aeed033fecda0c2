#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the look test on Wine's desktop as Windows 11 and as Windows 10, each
# with apps in light mode (the default) and in dark mode, in a Wine prefix
# of its own.
# Usage: look_test.sh <wine-run> <wineserver> <look_test.exe>   (needs an X display)
set -euo pipefail
wine_run=$1 wineserver=$2 exe=$3
work=$(mktemp -d)
export WINEPREFIX=$work/prefix
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'

run() {  # run <Windows release> <apps mode> <look Qt gives> <style Qt picks>
    "$wine_run" winecfg -v "$1"
    "$wine_run" reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD \
        /d "$([[ $2 == dark ]] && echo 0 || echo 1)" /f >/dev/null
    echo "== $1, apps in $2 mode: expecting $4, $3"
    # On the windows platform the test's own output does not reach the pipe.
    local status=0
    KORIVA_EXPECT_LOOK=$3 KORIVA_EXPECT_STYLE=$4 \
        "$wine_run" "$exe" -platform windows -o "$work/out.txt,txt" || status=$?
    grep -E '^(PASS|FAIL|   |Totals)' "$work/out.txt" || true
    return "$status"
}

run win11 light light windows11
run win11 dark dark windows11
run win10 light light windowsvista
# Qt 6.8's Vista style has no dark palette: Windows 10 in dark mode still
# gets a light window.
run win10 dark light windowsvista
