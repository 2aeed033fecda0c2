#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command in a headless Wayland session of its own: sway on one
# output of the given size and scale, its windows floating as on GNOME or
# KDE. sway refuses to run as root: when run as root, the session and the
# command run as the user nobody.
# Usage: wayland_session.sh <width>x<height> <scale> <command> [args...]
set -euo pipefail
mode=$1 scale=$2
shift 2
source "$(dirname "$0")/program_test_support.sh"
use_work_folder
chmod 755 "$work"
as_user=()
runtime=$work/runtime
mkdir -m 700 "$runtime" "$work/home"
if [[ $(id -u) -eq 0 ]]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
    chown nobody:nogroup "$runtime" "$work/home"
fi
session=(env HOME="$work/home" XDG_RUNTIME_DIR="$runtime" SWAYSOCK="$runtime/sway.sock")
printf 'output HEADLESS-1 mode %s scale %s\nfor_window [title=".*"] floating enable\n' \
    "$mode" "$scale" >"$work/sway.conf"
"${as_user[@]}" "${session[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
pid=$!
for _ in $(seq 1 100); do
    [[ -S "$runtime/wayland-1" ]] && break
    sleep 0.1
done
[[ -S "$runtime/wayland-1" ]] || { cat "$work/sway.log" >&2; fail "sway did not start"; }
status=0
"${as_user[@]}" "${session[@]}" WAYLAND_DISPLAY=wayland-1 QT_QPA_PLATFORM=wayland "$@" || status=$?
exit "$status"
