#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# The packaged program on a Wayland desktop, as Debian's and Raspberry Pi
# OS's start by default: a headless sway session at 150 % whose windows
# float, as on GNOME or KDE. The program is started with its desktop
# entry's Exec line and runs natively on Wayland; its whole window, the
# compositor's title bar included, must be on the output. The sample line
# is typed with a virtual keyboard, decoded, the table copied with Ctrl+C
# and read back from the Wayland clipboard; a details window opens and
# Escape closes it; Ctrl+Q ends the program.
# sway refuses to run as root: when run as root, everything here runs as
# the user nobody.
# Usage: wayland_program_test.sh <folder with the .deb>
set -euo pipefail
shopt -s nullglob
debs=("$1"/*.deb)
title=${KORIVA_WINDOW_TITLE:?the window title, set by CTest}
source "$(dirname "$0")/../program_test_support.sh"
read_sample
use_work_folder
[[ ${#debs[@]} -eq 1 ]] || fail "expected one .deb in $1, found ${#debs[@]}"
chmod 755 "$work"
dpkg-deb -x "${debs[0]}" "$work/root"

as_user=()
if [[ $(id -u) -eq 0 ]]; then
    as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
fi
runtime=$work/runtime
mkdir -m 700 "$runtime"
[[ ${#as_user[@]} -gt 0 ]] && chown nobody:nogroup "$runtime"
session=(env -i HOME="$work" PATH=/usr/bin:/bin LANG=C.UTF-8 XDG_RUNTIME_DIR="$runtime")
in_session() { "${as_user[@]}" "${session[@]}" WAYLAND_DISPLAY=wayland-1 \
    SWAYSOCK="$runtime/sway.sock" "$@"; }

cat >"$work/sway.conf" <<CONF
output HEADLESS-1 mode 1920x1080 scale 1.5
for_window [title=".*"] floating enable
CONF
sway_pids=()
"${as_user[@]}" "${session[@]}" WLR_BACKENDS=headless WLR_LIBINPUT_NO_DEVICES=1 \
    WLR_RENDERER=pixman SWAYSOCK="$runtime/sway.sock" \
    sway -c "$work/sway.conf" >"$work/sway.log" 2>&1 &
sway_pids+=($!)
trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; kill "${sway_pids[@]}" 2>/dev/null; rm -rf "$work"' EXIT
for _ in $(seq 1 100); do
    [[ -S "$runtime/wayland-1" && -S "$runtime/sway.sock" ]] && break
    sleep 0.1
done
[[ -S "$runtime/wayland-1" ]] || { cat "$work/sway.log" >&2; fail "sway did not start"; }
# One virtual keyboard for the whole session: the seat keeps a keyboard
# between the typing below, which each brings and takes away its own.
in_session wtype -s 600000 &
sway_pids+=($!)

# window_rect NAME: "x y width height title_bar_top" of the window of
# that title, as sway places it, or nothing.
window_rect() {
    in_session swaymsg -t get_tree 2>/dev/null | python3 -c '
import json, sys
def walk(n):
    if n.get("name") == sys.argv[1] and n.get("pid"):
        r, d = n["rect"], n["deco_rect"]
        print(r["x"], r["y"], r["width"], r["height"], r["y"] - d["height"])
        sys.exit()
    for c in n.get("nodes", []) + n.get("floating_nodes", []):
        walk(c)
walk(json.load(sys.stdin))' "$1"
}
wait_for_sway_window() { # NAME: prints its rectangle
    local r _
    for _ in $(seq 1 150); do
        r=$(window_rect "$1")
        [[ -n "$r" ]] && { echo "$r"; return 0; }
        sleep 0.2
    done
    return 1
}
keys() { in_session wtype -d 40 "$@"; sleep 0.5; }

desktop=$(ls "$work"/root/usr/share/applications/*.desktop)
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
in_session PATH="$work/root/usr/bin:/usr/bin:/bin" QT_QPA_PLATFORM=wayland $exec_line \
    >"$work/program.log" 2>&1 &
pid=$!
rect=$(wait_for_sway_window "$title") || { cat "$work/program.log" >&2; fail "no window came up"; }
read -r x y width height top <<<"$rect"
output=$(in_session swaymsg -t get_outputs | python3 -c '
import json, sys
o = json.load(sys.stdin)[0]
print(o["rect"]["width"], o["rect"]["height"], o["scale"])')
read -r output_width output_height scale <<<"$output"
echo "at scale $scale the window is ${width} x ${height} at $x,$y, title bar from y = $top," \
    "on an output of $output_width x $output_height"
((top >= 0 && x >= 0 && x + width <= output_width && y + height <= output_height)) ||
    fail "the window, title bar included, is not all on the output"

sleep 1
keys "$sample_line"
keys -k Tab -k Return -k Tab -M ctrl -k a -k c -m ctrl
rows=""
for _ in $(seq 1 50); do
    rows=$(in_session wl-paste -n 2>/dev/null || true)
    [[ "$rows" == "$sample_rows" ]] && break
    sleep 0.2
done
[[ "$rows" == "$sample_rows" ]] || fail "the clipboard holds:
$rows"
echo "typed, decoded and copied: the clipboard holds the sample's rows"

# From the table, Tab reaches Data1 Details.
keys -k Tab -k Return
wait_for_sway_window "Data1 Details" >/dev/null || fail "Data1 Details did not open"
keys -k Escape
for _ in $(seq 1 50); do
    [[ -z "$(window_rect "Data1 Details")" ]] && break
    sleep 0.2
done
[[ -z "$(window_rect "Data1 Details")" ]] || fail "Escape did not close Data1 Details"
echo "Data1 Details opened and Escape closed it"

keys -M ctrl -k q -m ctrl
wait_for_end 100 "on Ctrl+Q"
[[ $status -eq 0 ]] || fail "the program ended with status $status"
echo "Ctrl+Q ended it"
