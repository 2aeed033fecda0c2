#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the program and starts it the way the desktop entry does, on a
# real (virtual) X server: with its picture it shows the main window and
# stays up; without it, it shows an error box and exits with a failure
# status once the box is dismissed, though the build tree's copy is still
# there.
# Usage: installed_program_test.sh <build dir>   installs into a temporary prefix
#        installed_program_test.sh --deb <folder>  installs the one .deb in
#                                   it with apt and removes it again
# (run on an X server of its own: tests/system/harness/x_session.sh)
set -euo pipefail

title=${KORIVA_WINDOW_TITLE:?the window title, set by CTest}
pid="" build="" deb="" prefix=""
source "$(dirname "$0")/../harness/program_test_support.sh"
if [[ "$1" == "--deb" ]]; then
    find_deb "$2" "another build's package tests pack it: for the debian13 preset, run the linux one first"
    package=$(dpkg-deb -f "$deb" Package)
    # A real installation is not the test's to replace.
    if dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null | grep -qx installed; then
        fail "$package is installed already"
    fi
    prefix=/usr
else
    build=$1
    prefix=$(mktemp -d)
fi
picture=$prefix/share/koriva-cw-decoder/oi.jpeg
cleanup() {
    end_program
    if [[ -n "$deb" ]]; then
        [[ -f "$picture.away" ]] && mv "$picture.away" "$picture"
        DEBIAN_FRONTEND=noninteractive apt-get purge -y -qq "$package" >/dev/null 2>&1 || true
    else
        rm -rf "$prefix"
    fi
}
on_exit cleanup

if [[ -n "$deb" ]]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" \
        >/dev/null || fail "apt cannot install $deb"
    [[ -f "$picture" ]] || fail "the package did not install $picture"
else
    cmake --install "$build" --prefix "$prefix" >/dev/null
    # The build tree's copy stays: that the program refuses to start without
    # the installed one shows that it is not what the program finds.
    [[ -f "$build/oi.jpeg" ]] || fail "the build tree has no picture of its own"
fi

if [[ -n "$deb" ]]; then
    desktop=$(dpkg -L "$package" | grep '/share/applications/.*\.desktop$')
else
    desktop=$(ls "$prefix"/share/applications/*.desktop)
fi
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[[ -n "$exec_line" ]] || fail "no Exec line in $desktop"

visible_windows() { xdotool search --onlyvisible --name "^$title\$" 2>/dev/null || true; }

# 1. With its picture: the main window opens and the program stays up.
export QT_QPA_PLATFORM=xcb
PATH="$prefix/bin:$PATH" $exec_line &
pid=$!
window=$(wait_for_window "$title" 50) || fail "the main window did not appear"
eval "$(xdotool getwindowgeometry --shell "$window")"
# 430 x 780, or more where the style's widgets need it.
((WIDTH >= 430 && HEIGHT >= 780)) || fail "main window is ${WIDTH}x${HEIGHT}"
echo "the main window opened at ${WIDTH} x ${HEIGHT}"
# A second later it still runs: showing the window did not end it.
sleep 1
kill -0 "$pid" 2>/dev/null || fail "the program did not stay up"
end_program
echo "installed program found $picture and showed its window"

# 2. Installed picture removed: an error box instead of the main window.
if [[ -n "$deb" ]]; then
    mv "$picture" "$picture.away"
else
    rm "$picture"
fi
PATH="$prefix/bin:$PATH" $exec_line &
pid=$!
box=$(wait_for_window "$title" 50) || fail "no error box appeared"
eval "$(xdotool getwindowgeometry --shell "$box")"
((WIDTH < 430 || HEIGHT < 780)) || fail "the main window opened without its picture"
[[ $(visible_windows | wc -l) -eq 1 ]] || fail "more than the error box is shown"
xdotool windowfocus --sync "$box" key Return
wait_for_end 50
[[ $status -ne 0 ]] || fail "the program ended with status 0 without its picture"
echo "without its picture the program refused to start (status $status)"
