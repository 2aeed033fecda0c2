#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later

# A desktop for the accessibility test: a private X server with a window
# manager, unless it runs in a Wayland session (tests/wayland_session.sh);
# a private D-Bus session with the AT-SPI bus and registry, and Qt told to
# serve it.
# Usage: run_atspi_test.sh <program> <atspi_test.py> <Qt version> [emulator]
set -euo pipefail
platform=xcb
[[ "${QT_QPA_PLATFORM:-}" == wayland ]] && platform=wayland
program=$1 test=$2 qt_version=$3 emulator=("${@:4}")
if [[ -z "${DBUS_SESSION_BUS_ADDRESS:-}" || -z "${KORIVA_ATSPI_INNER:-}" ]]; then
    inner=(env KORIVA_ATSPI_INNER=1 dbus-run-session -- "$0" "$@")
    [[ $platform == wayland ]] && exec "${inner[@]}"
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "${inner[@]}"
fi
/usr/libexec/at-spi-bus-launcher --launch-immediately &
launcher=$!
wm=""
if [[ $platform == xcb ]]; then
    openbox >/dev/null 2>&1 &
    wm=$!
fi
trap 'kill $wm $launcher 2>/dev/null || true' EXIT
sleep 1
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=$platform
/usr/bin/python3 "$test" "$program" "$qt_version" "${emulator[@]}"
