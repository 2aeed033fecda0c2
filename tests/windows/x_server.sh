#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# The private X server that the Windows tests share (Wine's desktop, keys
# and the clipboard): CTest starts it before them and stops it after.
# Usage: x_server.sh start|stop <display> <pid file>
set -euo pipefail
action=$1 display=$2 pid_file=$3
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
            exit 0
        fi
        sleep 0.1
    done
    fail "Xvfb on $display did not answer"
    ;;
stop)
    [[ -f "$pid_file" ]] || exit 0
    pid=$(cat "$pid_file")
    kill "$pid" 2>/dev/null || true
    # Gone, and its display free again, before the next build's tests.
    wait_until 10 "Xvfb on $display to end" eval '! kill -0 "$pid"'
    rm -f "$pid_file"
    ;;
*) fail "usage: x_server.sh start|stop <display> <pid file>" ;;
esac
