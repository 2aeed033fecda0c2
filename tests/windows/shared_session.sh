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
# Usage: shared_session.sh start|stop <display> <pid file> <wine-run> <wineserver> <prefix>
set -euo pipefail
action=$1 display=$2 pid_file=$3 wine_run=$4 wineserver=$5
export WINEPREFIX=$6
source "$(dirname "$0")/../program_test_support.sh"

case $action in
start)
    # Its own session, so that it outlives this script; no output, so that
    # CTest does not wait for it. It never resets when its last client goes
    # between two tests (-noreset), when the next test's could not connect.
    setsid Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp -noreset </dev/null >/dev/null 2>&1 &
    pid=$!
    echo "$pid" >"$pid_file"
    for _ in $(seq 1 100); do
        kill -0 "$pid" 2>/dev/null ||
            fail "Xvfb did not start on $display (is another X server using it?)"
        if DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1; then
            echo "Xvfb on $display"
            break
        fi
        sleep 0.1
    done
    DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 || fail "Xvfb on $display did not answer"
    # One left by a run that was stopped half-way goes first; the new one
    # goes to the background by itself.
    mkdir -p "$WINEPREFIX"
    "$wineserver" -k 2>/dev/null && "$wineserver" -w
    "$wineserver" -p </dev/null >/dev/null 2>&1 || fail "the Wine server did not start"
    DISPLAY=$display "$wine_run" cmd /c exit 0 </dev/null >/dev/null 2>&1 ||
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
    wait_until 10 "Xvfb on $display to end" eval '! kill -0 "$pid"'
    rm -f "$pid_file"
    ;;
*) fail "usage: shared_session.sh start|stop <display> <pid file> <wine-run> <wineserver> <prefix>" ;;
esac
