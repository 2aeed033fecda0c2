#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the look test on Wine's desktop as Windows 11 and as Windows 10,
# with apps in light mode and in dark mode, on Windows 10 also switched to
# the other mode while the program runs; in a Wine prefix of its own.
# (High-contrast themes are not tried: Wine 10 reports them off whatever
# the registry says.)
# Usage: look_test.sh <wine-run> <wineserver> <look_test.exe> <apps_mode.exe>
#                     <wine-system-font.sh>   (needs an X display)
set -euo pipefail
wine_run=$1 wineserver=$2 exe=$3 apps_mode=$4 font_setting=$5
work=$(mktemp -d)
export WINEPREFIX=$work/prefix
cleanup() {
    "$wineserver" -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
personalize='HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize'
apps_light() { [[ $1 == dark ]] && echo 0 || echo 1; }
set_mode() {
    "$wine_run" reg add "$personalize" /v AppsUseLightTheme /t REG_DWORD /d "$(apps_light "$1")" \
        /f >/dev/null
}

# run <Windows release> <apps mode> <look> <style> [<mode after> <look after> <style after>]
# (in Windows' own font at FONT_POINTS, 9 unless told)
run() {
    "$wine_run" winecfg -v "$1"
    set_mode "$2"
    local change=""
    if [[ $# -gt 4 ]]; then
        # As the Settings app switches it.
        change="Z:${apps_mode//\//\\} $5"
        echo "== $1, apps in $2 mode: expecting $4, $3; then in $5 mode: $7, $6"
    else
        echo "== $1, apps in $2 mode: expecting $4, $3"
    fi
    # On the windows platform the test's own output does not reach the pipe.
    local status=0
    # Windows' dialog buttons carry no icons.
    # And Windows' own font for every text, Segoe UI, which Wine gives
    # programs as the font that stands in for it, Roboto.
    "$font_setting" "$wine_run" "${FONT_POINTS:-9}"
    KORIVA_EXPECT_LOOK=$3 KORIVA_EXPECT_STYLE=$4 KORIVA_CHANGE_SCHEME=$change \
        KORIVA_EXPECT_BUTTON_ICONS=no KORIVA_EXPECT_FONT="Roboto,${FONT_POINTS:-9}" \
        KORIVA_EXPECT_LOOK_AFTER=${6:-} KORIVA_EXPECT_STYLE_AFTER=${7:-} \
        "$wine_run" "$exe" -platform windows -o "$work/out.txt,txt" || status=$?
    grep -E '^(PASS|FAIL|QINFO|   |Totals)' "$work/out.txt" || true
    return "$status"
}

# Qt's own look follows the mode on Windows 11. (Not switched while the
# program runs: under Wine, Qt 6.8 does not follow a switch, so the test
# would show what this program does in Qt's place, not Windows 11's look.)
run win11 light light windows11
run win11 dark dark windows11
# Qt's Vista style has no dark palette: in dark mode the program turns to
# Fusion with dark colours, and back when the mode goes light.
run win10 light light windowsvista dark dark fusion
run win10 dark dark fusion light light windowsvista
# Larger text, as Windows' text size setting gives it to every program (one
# and a half times: 14 pt).
FONT_POINTS=14 run win11 light light windows11
