#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the look test on a desktop that starts light or dark and changes to
# the other while the program runs, each in a session bus and settings of
# its own:
#   gnome: GNOME's Dark switch (the color-scheme key, in dconf) as the
#          desktop portal with its GTK back end tells it, XDG_CURRENT_DESKTOP=GNOME;
#   kde:   Breeze or Breeze Dark colours in kdeglobals, KDE_SESSION_VERSION=6
#          (at start only).
# Usage: desktop_look_test.sh gnome|kde light|dark <look_test>   (needs an X display)
set -euo pipefail
desktop=$1 start=$2 exe=$3
source "$(dirname "$0")/../program_test_support.sh"
use_work_folder
other() { [[ $1 == dark ]] && echo light || echo dark; }
after=$(other "$start")

export XDG_CONFIG_HOME=$work/config XDG_DATA_HOME=$work/data XDG_CACHE_HOME=$work/cache
export XDG_RUNTIME_DIR=$work/runtime
mkdir -p "$XDG_CONFIG_HOME" "$XDG_DATA_HOME" "$XDG_CACHE_HOME"
mkdir -m 700 "$XDG_RUNTIME_DIR"
export KORIVA_EXPECT_LOOK=$start KORIVA_EXPECT_LOOK_AFTER=$after

case $desktop in
gnome)
    export XDG_CURRENT_DESKTOP=GNOME
    scheme() { [[ $1 == dark ]] && echo prefer-dark || echo default; }
    cat >"$work/set-scheme" <<SCRIPT
#!/bin/sh
exec gsettings set org.gnome.desktop.interface color-scheme "\$1"
SCRIPT
    chmod +x "$work/set-scheme"
    session="$work/set-scheme $(scheme "$start") && \
        KORIVA_CHANGE_SCHEME='$work/set-scheme $(scheme "$after")' $exe -platform xcb"
    ;;
kde)
    # Qt's own KDE theme reads the colours; with no KDE portal to tell of a
    # change, the scheme stays what it was at start.
    export XDG_CURRENT_DESKTOP=KDE KDE_SESSION_VERSION=6 KDE_FULL_SESSION=true
    unset KORIVA_EXPECT_LOOK_AFTER
    if [[ $start == dark ]]; then
        window=32,35,38 view=20,22,24 button=41,44,48 text=252,252,252
    else
        window=239,240,241 view=255,255,255 button=252,252,252 text=35,38,39
    fi
    {
        for group in Window View Button Tooltip Header Complementary; do
            case $group in View) ground=$view ;; Button | Header) ground=$button ;; *) ground=$window ;; esac
            printf '[Colors:%s]\nBackgroundNormal=%s\nBackgroundAlternate=%s\nForegroundNormal=%s\n' \
                "$group" "$ground" "$ground" "$text"
            printf 'ForegroundInactive=%s\nDecorationFocus=61,174,233\n\n' "$text"
        done
        printf '[Colors:Selection]\nBackgroundNormal=61,174,233\nForegroundNormal=255,255,255\n\n'
        printf '[General]\nColorScheme=%s\n' "$([[ $start == dark ]] && echo BreezeDark || echo BreezeLight)"
    } >"$XDG_CONFIG_HOME/kdeglobals"
    session="$exe -platform xcb"
    ;;
*) fail "unknown desktop '$desktop'" ;;
esac

echo "== $desktop, starting $start${KORIVA_EXPECT_LOOK_AFTER:+, then $after}"
status=0
dbus-run-session -- sh -c "$session" || status=$?
# The portal's document store mounts itself in the runtime folder and
# unmounts when the bus has gone.
for _ in $(seq 1 50); do
    mountpoint -q "$XDG_RUNTIME_DIR/doc" || break
    sleep 0.1
done
mountpoint -q "$XDG_RUNTIME_DIR/doc" && fusermount3 -u "$XDG_RUNTIME_DIR/doc"
exit "$status"
