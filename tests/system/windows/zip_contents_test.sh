#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Checks the Windows ZIP as a Windows user gets it: one folder holding the
# GUI program with its icon and version information, its picture, the Qt
# plugins it loads and the licence texts; every DLL that any file in it
# imports is in the ZIP or is one of Windows' own, and it holds no DLL that
# nothing imports and Qt does not load as a plugin.
# Usage: zip_contents_test.sh <zip> <objdump> <system-dlls.txt>
set -euo pipefail
zip=$1 objdump=$2 system_list=$3
source "$(dirname "$0")/../harness/program_test_support.sh"
use_work_folder

unzip -q "$zip" -d "$work"
top=$(basename "$zip" .zip)
dir=$work/$top
[[ -d "$dir" ]] || fail "the ZIP does not unpack into $top/"
[[ $(ls -A "$work" | wc -l) -eq 1 ]] || fail "the ZIP holds more than its one folder"
cd "$dir"
echo "Files in $top.zip:"
find . -type f | sort | sed 's|^\./|  |'

for f in koriva-cw-decoder.exe oi.jpeg platforms/qwindows.dll imageformats/qjpeg.dll \
         styles/qmodernwindowsstyle.dll LICENSE.txt; do
    [[ -f "$f" ]] || fail "$f is missing"
done
[[ -n "$(ls licenses/ 2>/dev/null)" ]] || fail "no licence texts of the bundled libraries"

exe_dump=$("$objdump" -p koriva-cw-decoder.exe)
grep -q 'Subsystem.*(Windows GUI)' <<<"$exe_dump" || fail "the program is not a GUI program"
# Resource types directly under the root: 3 icon, 0xe icon group, 0x10 version.
for type in 000003 00000e 000010; do
    grep -Eq "^[0-9a-f]{3}   Entry: ID: 0x$type," <<<"$exe_dump" ||
        fail "the program has no resource of type 0x$type"
done
version=$(strings -el -n 3 koriva-cw-decoder.exe | grep -A1 -x ProductVersion | tail -n 1)
[[ "$version" == "${KORIVA_VERSION:?the version, set by CTest}" ]] ||
    fail "its version information says '$version', not $KORIVA_VERSION"

mapfile -t system_dlls < <(grep -v '^#' "$system_list" | grep .)
lower() { tr '[:upper:]' '[:lower:]'; }
shipped=$(find . -iname '*.dll' -printf '%f\n' | lower | sort)
imported=""
while IFS= read -r -d '' f; do
    while read -r dll; do
        dll=$(lower <<<"$dll")
        imported+="$dll"$'\n'
        grep -qxF "$dll" <<<"$shipped" && continue
        [[ " ${system_dlls[*]} " == *" $dll "* ]] && continue
        [[ $dll == api-ms-win-* || $dll == ext-ms-win-* ]] && continue
        fail "$f imports $dll, which is neither in the ZIP nor part of Windows"
    done < <("$objdump" -p "$f" | sed -n 's/^\s*DLL Name: //p')
done < <(find . \( -iname '*.exe' -o -iname '*.dll' \) -print0)

# Plugins are loaded by Qt at run time; every other DLL must be imported.
while IFS= read -r f; do
    case "$f" in ./platforms/*|./imageformats/*|./styles/*) continue ;; esac
    name=$(basename "$f" | lower)
    grep -qxF "$name" <<<"$imported" || fail "$f is in the ZIP but nothing imports it"
done < <(find . -iname '*.dll')
echo "every import resolves; no DLL is there without a use"
