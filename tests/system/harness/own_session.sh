#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2027 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command as the first process of namespaces of its own (started
# by own_session, in program_test_support.sh, as root): a network with
# only its loopback, and a /tmp and a folder for X servers' compiled
# keymaps that only it sees, all gone with it. What the command's folder
# and arguments need of the machine's /tmp (a checkout there) is kept in
# it. With --crowded, the machine is crowded as a contributor's is:
# another X server already on :0, which answers anyone, and the socket of
# a server gone from :1, left behind.
# Usage: own_session.sh [--crowded] <command> [args...]
set -euo pipefail
fail() { echo "FAIL: $*" >&2; exit 1; }
# Anywhere else it would hide the machine's /tmp.
[[ $$ -eq 1 && -n "${KORIVA_OWN_SESSION:-}" ]] ||
    fail "own_session.sh is run only by own_session"
crowded=no
if [[ $1 == --crowded ]]; then
    crowded=yes
    shift
fi
start=$PWD
kept=()
for path in "$start" "$@"; do
    [[ $path == /tmp/?* ]] || continue
    entry=${path#/tmp/}
    entry=${entry%%/*}
    [[ -e /tmp/$entry ]] || continue
    # Held open, it stays reachable under the new /tmp.
    exec {held}<"/tmp/$entry"
    kept+=("$entry:$held")
done
mount -t tmpfs -o mode=1777 tmpfs /tmp
for entry in "${kept[@]}"; do
    held=${entry##*:} entry=${entry%:*}
    [[ -e /tmp/$entry ]] && continue
    if [[ -d /proc/self/fd/$held ]]; then mkdir "/tmp/$entry"; else : >"/tmp/$entry"; fi
    # Not by name (-c): by name it is the new /tmp's.
    mount -c --rbind "/proc/self/fd/$held" "/tmp/$entry"
    exec {held}<&-
done
cd "$start"
# X servers compile their keymaps into a file of a folder they share
# (/var/lib/xkb), named by the display, and with -displayfd two that start
# at once can take each other's and end ("Failed to compile keymap"; 5 to
# 8 in 36 when twelve start at once in the Debian 13 root); and this
# /tmp's displays are not the machine's: the session has a folder of its
# own.
[[ -d /var/lib/xkb ]] && mount -t tmpfs -o mode=755 tmpfs /var/lib/xkb
ip link set lo up
mkdir -m 1777 /tmp/.X11-unix
[[ $crowded == yes ]] || exec "$@"
Xvfb :0 -ac -nolisten tcp -noreset </dev/null >/dev/null 2>&1 &
python3 -c 'import socket; socket.socket(socket.AF_UNIX).bind("/tmp/.X11-unix/X1")' ||
    fail "could not leave a socket for :1"
for _ in $(seq 1 100); do
    DISPLAY=:0 xdotool getdisplaygeometry >/dev/null 2>&1 && exec "$@"
    sleep 0.1
done
fail "the other X server on :0 did not start"
