#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Gives a command what a headless GNOME Shell or KDE Plasma session of its
# own needs: a user (nobody, when run as root, as GNOME Shell and KWin will
# not run as root), a home, runtime folder and session bus that nothing
# else shares, an empty system bus of its own (which GNOME Shell asks for
# logind and polkit), and the variables by which programs, Qt among them,
# know the desktop. The command starts the desktop's own processes itself,
# so that it can end them; it writes its pictures, logs and where the
# window is in each picture into KORIVA_PICTURES, which are kept in
# <folder> once it has ended. As root, it runs where the machine is
# crowded as a contributor's is (own_session --crowded): the desktop must find
# its own X server among others.
# Usage: real_desktop_session.sh gnome|kde <folder> <command> [args...]
set -euo pipefail
source "$(dirname "$0")/program_test_support.sh"
own_session --crowded "$0" "$@"
case $1 in
gnome) desktop=(XDG_CURRENT_DESKTOP=GNOME XDG_SESSION_DESKTOP=gnome) ;;
kde) desktop=(XDG_CURRENT_DESKTOP=KDE XDG_SESSION_DESKTOP=KDE KDE_FULL_SESSION=true
    KDE_SESSION_VERSION=6) ;;
*) echo "real_desktop_session.sh: unknown desktop '$1'" >&2; exit 2 ;;
esac
kept=$2
shift 2
use_work_folder
pictures=$work/pictures
mkdir "$pictures"
use_session_user "$pictures"
keep_pictures() {
    mkdir -p "$kept"
    find "$pictures" -maxdepth 1 \( -name '*.png' -o -name '*.log' -o -name '*.txt' \) \
        -exec cp {} "$kept" \;
}
on_exit keep_pictures

# Made when a machine starts; Xwayland keeps its socket there.
[[ -d /tmp/.X11-unix ]] || mkdir -m 1777 /tmp/.X11-unix

system_bus=$runtime/system-bus
"${as_user[@]}" dbus-daemon --session --nofork --nopidfile --address="unix:path=$system_bus" \
    </dev/null >/dev/null 2>&1 &
bus=$!
end_bus() { end_process "$bus"; }
on_exit end_bus
wait_until 10 "the session's system bus" test -S "$system_bus"

status=0
"${as_user[@]}" env HOME="$home" XDG_RUNTIME_DIR="$runtime" KORIVA_PICTURES="$pictures" \
    "${desktop[@]}" DBUS_SYSTEM_BUS_ADDRESS="unix:path=$system_bus" \
    dbus-run-session -- "$@" || status=$?
exit "$status"
