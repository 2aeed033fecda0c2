#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on a desktop of its own, light or dark, with a session bus
# and settings folders that nothing else shares:
#   gnome: GNOME's Dark switch (the color-scheme key, in dconf), told by the
#          desktop portal with its GTK back end, already running as on a
#          real desktop; XDG_CURRENT_DESKTOP=GNOME. The command may switch it
#          with `gsettings set org.gnome.desktop.interface color-scheme
#          prefer-dark` or `default`. With KORIVA_PORTAL_STARTED=no the
#          portal is not running yet: the program's question starts it, as
#          the first program after logging in does.
#   kde:   Breeze or Breeze Dark colours in kdeglobals, KDE_SESSION_VERSION=6.
# The bus is also the runtime folder's `bus`, as a user's bus is. With
# KORIVA_SESSION_BUS=runtime-folder the command is given no bus address, and
# libdbus looks for it there.
# Usage: desktop_session.sh gnome|kde light|dark <command> [args...]   (needs an X display)
set -euo pipefail
desktop=$1 scheme=$2
shift 2
source "$(dirname "$0")/program_test_support.sh"
use_work_folder
export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"

gnome_scheme=""
case $desktop in
gnome)
    export XDG_CURRENT_DESKTOP=GNOME
    gnome_scheme=$([[ $scheme == dark ]] && echo prefer-dark || echo default)
    ;;
kde)
    export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=6 KDE_FULL_SESSION=true
    if [[ $scheme == dark ]]; then
        window=32,35,38 view=20,22,24 button=41,44,48 text=252,252,252 name=BreezeDark
    else
        window=239,240,241 view=255,255,255 button=252,252,252 text=35,38,39 name=BreezeLight
    fi
    {
        for group in Window View Button Tooltip Header Complementary; do
            case $group in
            View) ground=$view ;;
            Button | Header) ground=$button ;;
            *) ground=$window ;;
            esac
            printf '[Colors:%s]\nBackgroundNormal=%s\nBackgroundAlternate=%s\n' \
                "$group" "$ground" "$ground"
            printf 'ForegroundNormal=%s\nForegroundInactive=%s\nDecorationFocus=61,174,233\n\n' \
                "$text" "$text"
        done
        printf '[Colors:Selection]\nBackgroundNormal=61,174,233\nForegroundNormal=255,255,255\n\n'
        printf '[General]\nColorScheme=%s\n' "$name"
    } >"$XDG_CONFIG_HOME/kdeglobals"
    ;;
*) fail "unknown desktop '$desktop'" ;;
esac

# Inside the session: GNOME's setting, and its portal started by asking it,
# as a desktop has it running before any program.
inside='set -e
if [ -n "$1" ]; then
    gsettings set org.gnome.desktop.interface color-scheme "$1"
    if [ "${KORIVA_PORTAL_STARTED:-yes}" != no ]; then
        gdbus call --session --dest org.freedesktop.portal.Desktop \
            --object-path /org/freedesktop/portal/desktop \
            --method org.freedesktop.portal.Settings.Read org.freedesktop.appearance \
            color-scheme >/dev/null
    fi
fi
shift
[ "${KORIVA_SESSION_BUS:-}" != runtime-folder ] || unset DBUS_SESSION_BUS_ADDRESS
exec "$@"'
cat >"$work/bus.conf" <<EOF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <include>/usr/share/dbus-1/session.conf</include>
  <listen>unix:path=$XDG_RUNTIME_DIR/bus</listen>
</busconfig>
EOF
status=0
dbus-run-session --config-file="$work/bus.conf" -- sh -c "$inside" session "$gnome_scheme" "$@" ||
    status=$?
exit "$status"
