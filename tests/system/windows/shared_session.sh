#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# What the Windows tests share: a private X server (Wine's desktop, keys and
# the clipboard) and one Wine server for the build's prefix, which CTest
# starts before them and stops after.
#
# The Wine server is persistent. Left to itself it ends 3 s after its last
# program, and a program that connects as it ends fails at once with "wine
# client error:0: recvmsg: Connection reset by peer" before it runs, as
# one unit test did in CI. Wine's own processes (services, the desktop)
# are started here, with no test's output to hold open.
# The X server's display, key, log and process go into the folder that
# KORIVA_X_SERVER names, where the tests find them (shared_display.sh).
# Usage: shared_session.sh start|stop <wine-run> <wineserver> <prefix>
set -euo pipefail
action=$1 wine_run=$2 wineserver=$3
export WINEPREFIX=$4
source "$(dirname "$0")/../harness/program_test_support.sh"
folder=${KORIVA_X_SERVER:?the folder of the shared X server, named by CTest}
pid_file=$folder/pid

case $action in
start)
    # A server left by a run that was stopped half-way goes first, known
    # by its key's path (its number may belong to another process now).
    if [[ -f "$pid_file" ]]; then
        old=$(cat "$pid_file")
        if tr '\0' '\n' <"/proc/$old/cmdline" 2>/dev/null | grep -qxF "$folder/Xauthority"; then
            end_process "$old"
        fi
    fi
    rm -rf "$folder"
    mkdir -p "$folder"
    # Its own session, so that it outlives this script; no output, so that
    # CTest does not wait for it.
    start_x_server "$folder" setsid
    echo "$x_server" >"$pid_file"
    echo "Xvfb on $DISPLAY"
    # One left by a run that was stopped half-way goes first.
    mkdir -p "$WINEPREFIX"
    "$wineserver" -k 2>/dev/null && "$wineserver" -w
    # The prefix made (once, by wine-run) before the persistent server,
    # since it is complete only when its server has ended.
    "$wine_run" cmd /c exit 0 </dev/null >/dev/null 2>&1 ||
        fail "Wine did not make its prefix in $WINEPREFIX"
    "$wineserver" -w
    # The persistent one goes to the background by itself.
    "$wineserver" -p </dev/null >/dev/null 2>&1 || fail "the Wine server did not start"
    "$wine_run" cmd /c exit 0 </dev/null >/dev/null 2>&1 ||
        fail "Wine did not run a program in $WINEPREFIX"
    echo "Wine server for $WINEPREFIX"
    ;;
stop)
    # Every Windows program of the prefix and the server end, and are gone
    # before the X server is.
    "$wineserver" -k 2>/dev/null || true
    "$wineserver" -w 2>/dev/null || true
    [[ -f "$pid_file" ]] || exit 0
    pid=$(cat "$pid_file")
    kill "$pid" 2>/dev/null || true
    # Gone, and its display free again, before the next build's tests.
    wait_until 10 "the X server to end" eval '! kill -0 "$pid"'
    rm -rf "$folder"
    ;;
*) fail "usage: shared_session.sh start|stop <wine-run> <wineserver> <prefix>" ;;
esac
