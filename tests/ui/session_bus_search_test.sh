#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Where libdbus, which Qt's D-Bus uses, finds the session bus: given neither
# its address nor an X display, only as the runtime folder's `bus`. The
# program asks for the desktop's light or dark setting only where one of the
# three is there, and so misses no bus that Qt would find. dbus-send is
# libdbus's own client; the bus is a desktop session's (desktop_session.sh),
# in its runtime folder.
set -euo pipefail
check='reaches() { # reaches [RUNTIME_FOLDER]: with it, or with none
    if [ -n "$1" ]; then set -- XDG_RUNTIME_DIR="$1"; else set -- -u XDG_RUNTIME_DIR; fi
    env -u DISPLAY -u DBUS_SESSION_BUS_ADDRESS "$@" dbus-send --session --print-reply \
        --dest=org.freedesktop.DBus /org/freedesktop/DBus org.freedesktop.DBus.GetId >/dev/null 2>&1
}
reaches "$XDG_RUNTIME_DIR" || { echo "FAIL: libdbus did not find $XDG_RUNTIME_DIR/bus" >&2; exit 1; }
# A folder without a bus, then none.
for runtime in "$XDG_CONFIG_HOME" ""; do
    if reaches "$runtime"; then
        echo "FAIL: libdbus found the bus with neither its address, a display, nor a bus in the runtime folder (${runtime:-none})" >&2
        exit 1
    fi
done
echo PASS'
KORIVA_SESSION_BUS=runtime-folder exec "$(dirname "$0")/../system/harness/desktop_session.sh" \
    kde light sh -c "$check"
