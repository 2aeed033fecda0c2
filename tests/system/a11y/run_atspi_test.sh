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
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" || -z "${KORIVA_ATSPI_INNER:-}" ]]; then
    inner=(env KORIVA_ATSPI_INNER=1 dbus-run-session -- "$0" "$@")
    [[ $platform == wayland ]] && exec "${inner[@]}"
    exec "$(dirname "$0")/../harness/x_session.sh" "${inner[@]}"
fi
source "$(dirname "$0")/../harness/program_test_support.sh"
# The accessibility bus's socket goes into the runtime folder, or into the
# user's cache, which another test of the same user shares: on X11 the
# session gets a runtime folder of its own (a Wayland session has one).
if [[ $platform == xcb ]]; then
    use_work_folder
    export XDG_RUNTIME_DIR=$work/runtime
    mkdir -m 700 "$XDG_RUNTIME_DIR"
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
# Ready when the bus tells the accessibility bus's address, and the window
# manager has said it manages the screen.
wait_until 10 "the accessibility bus" gdbus call --session --dest org.a11y.Bus \
    --object-path /org/a11y/bus --method org.a11y.Bus.GetAddress
[[ -z "$wm" ]] || wait_until 10 "openbox to manage the screen" xdotool get_num_desktops
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=$platform
/usr/bin/python3 "$test" "$program" "$qt_version" "${more[@]}"
