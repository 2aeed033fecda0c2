#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command in a headless Wayland session of its own, on one output of
# the given size and scale: sway, its windows floating as on GNOME or KDE,
# or with --labwc labwc, Raspberry Pi OS's compositor, which places them in
# the middle and draws their title bars. sway refuses to run as root: when
# run as root, the session and the command run as the user nobody, with
# either compositor. One virtual keyboard stays on the seat for the whole
# session, so that it keeps a keyboard between the key presses of the
# command's own virtual keyboards (wtype), which each bring and take away
# theirs; it outlives the compositor, so it is ended by its process id
# with it, or it would hold the test's output open. The command finds the
# compositor's name in KORIVA_COMPOSITOR. It runs in namespaces of its own
# (own_session).
# Usage: wayland_session.sh [--labwc] <width>x<height> <scale> <command> [args...]
set -euo pipefail
source "$(dirname "$0")/program_test_support.sh"
own_session "$0" "$@"
compositor=sway
if [[ $1 == --labwc ]]; then
    compositor=labwc
    shift
fi
mode=$1 scale=$2
shift 2
use_work_folder
use_session_user
session=(env HOME="$home" XDG_RUNTIME_DIR="$runtime" KORIVA_COMPOSITOR="$compositor")
headless=(WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 WLR_RENDERER=pixman)
if [[ $compositor == sway ]]; then
    session+=(SWAYSOCK="$runtime/sway.sock")
    printf 'output HEADLESS-1 mode %s scale %s\nfor_window [title=".*"] floating enable\n' \
        "$mode" "$scale" >"$work/sway.conf"
    "${as_user[@]}" "${session[@]}" "${headless[@]}" sway -c "$work/sway.conf" \
        >"$work/compositor.log" 2>&1 &
else
    mkdir "$work/labwc"
    cat >"$work/labwc/rc.xml" <<'XML'
<?xml version="1.0"?>
<labwc_config>
  <placement><policy>center</policy></placement>
</labwc_config>
XML
    chmod -R a+rX "$work/labwc"
    "${as_user[@]}" "${session[@]}" "${headless[@]}" labwc -C "$work/labwc" \
        >"$work/compositor.log" 2>&1 &
fi
compositor_pid=$!
keyboard=""
end_session() { end_process $keyboard "$compositor_pid"; }
on_exit end_session
socket=""
for _ in $(seq 1 100); do
    socket=$(find "$runtime" -maxdepth 1 -type s -name 'wayland-[0-9]' -printf '%f\n' | head -n 1)
    [[ -n "$socket" ]] && break
    sleep 0.1
done
[[ -n "$socket" ]] ||
    { cat "$work/compositor.log" >&2; fail "$compositor made no Wayland socket within 10 s"; }
session+=(WAYLAND_DISPLAY="$socket")
# labwc takes its output's size and scale as any client may set them.
if [[ $compositor == labwc ]]; then
    "${as_user[@]}" "${session[@]}" wlr-randr --output HEADLESS-1 --custom-mode "$mode" \
        --scale "$scale" || fail "wlr-randr could not set the output"
fi
"${as_user[@]}" "${session[@]}" wtype -s 600000 &
keyboard=$!
status=0
"${as_user[@]}" "${session[@]}" QT_QPA_PLATFORM=wayland "$@" || status=$?
exit "$status"
