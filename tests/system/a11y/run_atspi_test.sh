#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later

# A desktop for the accessibility test: a private X server with a window
# manager, unless it runs in a Wayland session (tests/system/harness/wayland_session.sh);
# a private D-Bus session with the AT-SPI bus and registry, and Qt told to
# serve it.
# Usage: run_atspi_test.sh <program> <test.py> <Qt version> [the test's other arguments]
set -euo pipefail
platform=xcb
[[ "${QT_QPA_PLATFORM:-}" == wayland ]] && platform=wayland
program=$1 test=$2 qt_version=$3 more=("${@:4}")
if [[ -z "${KORIVA_ATSPI_INNER:-}" ]]; then
    inner=(env KORIVA_ATSPI_INNER=bus "$0" "$@")
    [[ $platform == wayland ]] && exec "${inner[@]}"
    exec "$(dirname "$0")/../harness/x_session.sh" "${inner[@]}"
fi
source "$(dirname "$0")/../harness/program_test_support.sh"
if [[ $KORIVA_ATSPI_INNER == bus ]]; then
    # On X11 the session gets a home and a runtime folder of its own (a
    # Wayland session has them), before its bus: what the bus starts has
    # them too. Otherwise the accessibility bus's socket, the portals' and
    # dconf's files go into the machine's home, which other sessions use.
    if [[ $platform == xcb ]]; then
        use_work_folder
        export HOME=$work/home XDG_RUNTIME_DIR=$work/runtime
        mkdir -m 700 "$HOME" "$XDG_RUNTIME_DIR"
    fi
    status=0
    KORIVA_ATSPI_INNER=session dbus-run-session -- "$0" "$@" || status=$?
    exit "$status"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
wm=""
if [[ $platform == xcb ]]; then
    openbox >/dev/null 2>&1 &
    wm=$!
fi
end_desktop() { end_process $wm "$launcher"; }
on_exit end_desktop
# Ready when the launcher has its name on the bus and tells the
# accessibility bus's address, and the window manager has said it manages
# the screen. The address is asked for only once the name is taken: asked
# for before, the bus starts a second launcher, whose bus the program or
# Orca may then join instead (under load, 11 in 347 starts of Orca failed
# so).
launcher_on_bus() {
    [[ $(gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.a11y.Bus) == "(true,)" ]]
}
wait_until 10 "the accessibility bus's launcher" launcher_on_bus
a11y_address() {
    gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress
}
wait_until 10 "the accessibility bus" a11y_address
address=$(a11y_address)
[[ $address == *"unix:path=$XDG_RUNTIME_DIR/"* ]] ||
    fail "the accessibility bus is not in the session's runtime folder: $address"
[[ -z "$wm" ]] || wait_until 10 "openbox to manage the screen" xdotool get_num_desktops
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=$platform
/usr/bin/python3 "$test" "$program" "$qt_version" "${more[@]}"
