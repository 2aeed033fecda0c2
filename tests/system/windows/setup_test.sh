#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later

# The Windows setup program under Wine, in a prefix of its own, as an
# administrator deploying to a club's machines uses it: a silent install
# into Program Files, then a silent install into a chosen folder, twice
# (the second replaces the first), the program started from its Start-menu
# shortcut, and a silent uninstall that leaves the prefix as it was.
# Usage: setup_test.sh <setup.exe> <wine-run> <wineserver>   (needs an X display)
set -euo pipefail
setup=$(realpath "$1") wine_run=$2 wineserver=$3
title=${KORIVA_WINDOW_TITLE:?the window title, set by CTest}
work=$(mktemp -d)
pid=""
export WINEPREFIX=$work/prefix
cleanup() {
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null || true
    "$wineserver" -k 2>/dev/null || true
    rm -rf "$work"
}
trap cleanup EXIT
source "$(dirname "$0")/../harness/program_test_support.sh"
wine() { "$wine_run" "$@"; }
settle() { "$wineserver" -w; }

key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\KORIVA CW Decoder'
menu="$WINEPREFIX/drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/KORIVA CW Decoder"
query() { wine reg query "$@" 2>/dev/null | tr -d '\r'; }
# Wine's reg prints its errors on stdout; its status tells.
key_exists() { wine reg query "$1" >/dev/null 2>&1; }
value() { query "$key" /v "$1" | sed -n "s/^ *$1 *REG_SZ *//p"; }
# What an install may change: files outside the temp folders (where NSIS's
# uninstaller leaves the copy it ran from, as on Windows) and Wine's logs,
# and the machine's and the user's software keys.
snapshot() {
    settle
    (cd "$WINEPREFIX/drive_c" && find . -path ./windows/temp -prune -o \
        -path './users/*/Temp' -prune -o -path './users/*/AppData/Local/Temp' -prune -o \
        -path ./windows/logs -prune -o -print | sort)
    query 'HKLM\Software' /s
    query 'HKCU\Software' /s
}

wine wineboot -i >/dev/null 2>&1
settle
# The club's own folder, into which the program goes below. The uninstaller
# removes the program's folder, not parents the installer had to make.
mkdir -p "$WINEPREFIX/drive_c/Club"
before=$(snapshot)

check_installed() {
    local dir=$1 unix
    unix=$(wine winepath -u "$dir" 2>/dev/null | tr -d '\r')
    for f in koriva-cw-decoder.exe oi.jpeg Qt6Core.dll Qt6Gui.dll Qt6Widgets.dll \
             platforms/qwindows.dll imageformats/qjpeg.dll styles/qmodernwindowsstyle.dll \
             LICENSE.txt Uninstall.exe; do
        [[ -f "$unix/$f" ]] || fail "$dir\\$f was not installed"
    done
    [[ -f "$menu/KORIVA CW Decoder.lnk" ]] || fail "no Start-menu shortcut"
    [[ "$(value DisplayName)" == "KORIVA CW Decoder" ]] || fail "DisplayName is '$(value DisplayName)'"
    [[ "$(value DisplayVersion)" == "$KORIVA_VERSION" ]] ||
        fail "DisplayVersion is '$(value DisplayVersion)', not $KORIVA_VERSION"
    [[ "$(value Publisher)" == "QX7RNB" ]] || fail "Publisher is '$(value Publisher)'"
    [[ "$(value DisplayIcon)" == "$dir\\koriva-cw-decoder.exe" ]] || fail "DisplayIcon is '$(value DisplayIcon)'"
    [[ "$(value URLInfoAbout)" == https://*/qx7rnb/ ]] || fail "URLInfoAbout is '$(value URLInfoAbout)'"
    [[ "$(value UninstallString)" == "\"$dir\\Uninstall.exe\"" ]] ||
        fail "UninstallString is '$(value UninstallString)'"
    local entries
    entries=$(query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' | grep -c 'KORIVA' || true)
    [[ $entries -eq 1 ]] || fail "$entries entries in the list of installed apps"
}

uninstall() {
    local dir=$1 unix
    unix=$(wine winepath -u "$dir" 2>/dev/null | tr -d '\r')
    wine "$dir\\Uninstall.exe" /S
    settle # the uninstaller runs on from a copy of itself
    [[ ! -e "$unix" ]] || fail "$dir is still there: $(ls -A "$unix")"
    [[ ! -e "$menu" ]] || fail "the Start-menu folder is still there"
    ! key_exists "$key" || fail "the uninstall registry key is still there"
    ! key_exists 'HKLM\Software\QX7RNB' || fail "HKLM\\Software\\QX7RNB is still there"
    diff -B <(echo "$before") <(snapshot) || fail "the uninstall left the prefix changed (above)"
}

# 1. Silent, per machine, default folder.
wine "Z:${setup//\//\\}" /S
settle
program_files='C:\Program Files\KORIVA CW Decoder'
check_installed "$program_files"
echo "installed silently into $program_files"
uninstall "$program_files"
echo "uninstalled: nothing of it is left"

# 2. Silent into a chosen folder, then once more over it.
# No blank in it: Wine quotes an argument with blanks, and NSIS takes /D=
# only unquoted.
club='C:\Club\KorivaCW'
wine "Z:${setup//\//\\}" /S "/D=$club"
settle
check_installed "$club"
wine "Z:${setup//\//\\}" /S "/D=$club"
settle
check_installed "$club"
echo "installed twice into $club: one entry"

# The shortcut's target, started as Explorer would.
target=$(strings "$menu/KORIVA CW Decoder.lnk" | grep -i '^[A-Z]:\\.*\.exe$' | head -n 1)
[[ "$target" == "$club\\koriva-cw-decoder.exe" ]] || fail "the shortcut points to '$target'"
wine "$target" &
pid=$!
window=$(wait_for_window "$title") || fail "the installed program showed no window"
echo "the shortcut started the installed program: '$title'"
# Wine keeps a running program's files: end it before uninstalling, the
# way Windows asks a program to close (WM_CLOSE to its window).
wine taskkill /im koriva-cw-decoder.exe >/dev/null 2>&1 || true
wait_for_end 100 "when asked to close"
settle

uninstall "$club"
echo "uninstalled from $club: nothing of it is left"
