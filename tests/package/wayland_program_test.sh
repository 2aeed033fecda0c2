#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# The packaged program on a Wayland desktop, as Debian's and Raspberry Pi
# OS's start by default: a headless session at 150 %, in sway, whose
# windows float as on GNOME or KDE, or in labwc, Raspberry Pi OS's
# compositor. The program is started with its desktop entry's Exec line and
# runs natively on Wayland; its whole window, the compositor's title bar
# included, must be on the output. The sample line is typed with a virtual
# keyboard, decoded, the table copied with Ctrl+C and read back from the
# Wayland clipboard; a details window opens and Escape closes it; About
# opens from the menu bar, by keys; Ctrl+Q ends the program.
# Another architecture's program runs through its emulator.
# Usage: wayland_program_test.sh <folder with the .deb> [emulator]
#        (in a session: tests/wayland_session.sh [--labwc] 1920x1080 1.5 ...)
set -euo pipefail
emulator=("${@:2}")
title=${KORIVA_WINDOW_TITLE:?the window title, set by CTest}
source "$(dirname "$0")/../program_test_support.sh"
read_sample
use_work_folder
find_deb "$1"
dpkg-deb -x "$deb" "$work/root"

# sway_window_rect NAME: "x y width height title_bar_top" of the window of
# that title, as sway places it, or nothing.
sway_window_rect() {
    swaymsg -t get_tree 2>/dev/null | python3 -c '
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
# labwc tells no window's place: only whether there is a window of that
# title (wlrctl, in has_window below), and, for the whole screen, the box
# around all that is not the black ground, title bars included, from a
# screenshot, as "x y width height" in the output's logical pixels.
drawn_box() {
    grim -t ppm "$work/screen.ppm"
    python3 - "$work/screen.ppm" "$1" <<'PY'
import sys
data = open(sys.argv[1], "rb").read()
fields, pos = [], 0
while len(fields) < 4:  # P6, width, height, maximum
    while data[pos:pos + 1].isspace():
        pos += 1
    end = pos
    while not data[end:end + 1].isspace():
        end += 1
    fields.append(data[pos:end])
    pos = end
width, height = int(fields[1]), int(fields[2])
pixels = memoryview(data)[pos + 1:]
row_bytes = width * 3
# Rows and columns with more than a pointer's worth of drawn pixels.
rows = [y for y in range(height)
        if sum(1 for b in pixels[y * row_bytes:(y + 1) * row_bytes:3] if b > 8) > 40]
columns = [x for x in range(width)
           if sum(1 for y in range(0, height, 2) if pixels[y * row_bytes + x * 3] > 8) > 40]
scale = float(sys.argv[2])
print(round(columns[0] / scale), round(rows[0] / scale),
      round((columns[-1] + 1 - columns[0]) / scale), round((rows[-1] + 1 - rows[0]) / scale))
PY
}
has_window() {
    if [[ $KORIVA_COMPOSITOR == labwc ]]; then
        wlrctl toplevel find "title:$1" >/dev/null 2>&1
    else
        [[ -n "$(sway_window_rect "$1")" ]]
    fi
}
wait_for_window_of() { # NAME [TRIES]
    local _
    for _ in $(seq 1 "${2:-150}"); do
        has_window "$1" && return 0
        sleep 0.2
    done
    return 1
}
wait_for_no_window_of() { # NAME
    local _
    for _ in $(seq 1 50); do
        has_window "$1" || return 0
        sleep 0.2
    done
    return 1
}
keys() { wtype -d 40 "$@"; sleep 0.5; }

desktop=$(ls "$work"/root/usr/share/applications/*.desktop)
read -r -a command <<<"$(sed -n 's/^Exec=//p' "$desktop")"
# The package's program, found as the desktop finds it; an emulator needs its path.
command[0]=$(PATH="$work/root/usr/bin" type -P "${command[0]}") ||
    fail "the Exec line's program is not in the package"
QT_QPA_PLATFORM=wayland "${emulator[@]}" "${command[@]}" >"$work/program.log" 2>&1 &
pid=$!
wait_for_window_of "$title" 600 || { cat "$work/program.log" >&2; fail "no window came up"; }
sleep 1
if [[ $KORIVA_COMPOSITOR == labwc ]]; then
    read -r output_width output_height scale <<<"$(wlr-randr | python3 -c '
import re, sys
text = sys.stdin.read()
width, height = map(int, re.search(r"(\d+)x(\d+) px[^\n]*current", text).groups())
scale = float(re.search(r"Scale: ([\d.]+)", text).group(1))
print(round(width / scale), round(height / scale), scale)')"
    read -r x y width height <<<"$(drawn_box "$scale")"
    echo "at scale $scale the window, title bar included, is drawn at $x,$y, $width x $height," \
        "on an output of $output_width x $output_height"
    # A window cut by an edge of the output is drawn up to that edge.
    ((x > 0 && y > 0 && x + width < output_width && y + height < output_height)) ||
        fail "the window, title bar included, is not all on the output"
else
    read -r x y width height top <<<"$(sway_window_rect "$title")"
    read -r output_width output_height scale <<<"$(swaymsg -t get_outputs | python3 -c '
import json, sys
o = json.load(sys.stdin)[0]
print(o["rect"]["width"], o["rect"]["height"], o["scale"])')"
    echo "at scale $scale the window is ${width} x ${height} at $x,$y, title bar from y = $top," \
        "on an output of $output_width x $output_height"
    ((top >= 0 && x >= 0 && x + width <= output_width && y + height <= output_height)) ||
        fail "the window, title bar included, is not all on the output"
fi

sleep 1
keys "$sample_line"
keys -k Tab -k Return -k Tab -M ctrl -k a -k c -m ctrl
rows=""
for _ in $(seq 1 50); do
    rows=$(wl-paste -n 2>/dev/null || true)
    [[ "$rows" == "$sample_rows" ]] && break
    sleep 0.2
done
[[ "$rows" == "$sample_rows" ]] || fail "the clipboard holds:
$rows"
echo "typed, decoded and copied: the clipboard holds the sample's rows"

# From the table, Tab reaches Data1 Details.
keys -k Tab -k Return
wait_for_window_of "Data1 Details" || fail "Data1 Details did not open"
keys -k Escape
wait_for_no_window_of "Data1 Details" || fail "Escape did not close Data1 Details"
echo "Data1 Details opened and Escape closed it"

# Alt enters the menu bar, Return takes its first command, About; Return
# answers the box.
keys -k Alt_L
keys -k Return
wait_for_window_of "About" || fail "About did not open from the menu bar"
keys -k Return
wait_for_no_window_of "About" || fail "Return did not close About"
echo "About opened from the menu bar by keys and Return closed it"

keys -M ctrl -k q -m ctrl
wait_for_end 100 "on Ctrl+Q"
[[ $status -eq 0 ]] || fail "the program ended with status $status"
echo "Ctrl+Q ended it"
