#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Gives a command what a headless GNOME Shell session of its own needs: a
# user (nobody, when run as root, as GNOME Shell will not run as root), a
# home, runtime folder and session bus that nothing else shares, and an
# empty system bus of its own, which the shell asks for logind and polkit.
# The command starts the shell, PipeWire and WirePlumber itself, so that it
# can end them; it writes its pictures into KORIVA_PICTURES, which are kept
# in <folder> once it has ended.
# Usage: gnome_session.sh <folder> <command> [args...]
set -euo pipefail
kept=$1
shift
source "$(dirname "$0")/program_test_support.sh"
use_work_folder
pictures=$work/pictures
mkdir "$pictures"
use_session_user "$pictures"
keep_pictures() {
    mkdir -p "$kept"
    find "$pictures" -maxdepth 1 -name '*.png' -exec cp {} "$kept" \;
}
on_exit keep_pictures

system_bus=$runtime/system-bus
"${as_user[@]}" dbus-daemon --session --nofork --nopidfile --address="unix:path=$system_bus" \
    </dev/null >/dev/null 2>&1 &
bus=$!
end_bus() { end_process "$bus"; }
on_exit end_bus
wait_until 10 "the session's system bus" test -S "$system_bus"

status=0
"${as_user[@]}" env HOME="$home" XDG_RUNTIME_DIR="$runtime" KORIVA_PICTURES="$pictures" \
    XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome \
    DBUS_SYSTEM_BUS_ADDRESS="unix:path=$system_bus" \
    dbus-run-session -- "$@" || status=$?
exit "$status"
