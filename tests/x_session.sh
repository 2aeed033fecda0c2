#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on an X server of its own: Xvfb on a 1280x1024 screen,
# with an authority file that only this session has. Xvfb itself picks a
# free display number and tells it once it listens (-displayfd), so that
# two sessions started at the same moment never share one, as xvfb-run -a
# lets them. It never resets when its last client goes (-noreset): a
# program started while it resets cannot connect, as the install test's
# second start could not after the first had ended. The server is ended by its process id and waited for, so that
# its display number is free again when the command's test ends.
# Usage: x_session.sh <command> [args...]
set -euo pipefail
source "$(dirname "$0")/program_test_support.sh"
use_work_folder
server=""
end_server() { [[ -z "$server" ]] || end_process "$server"; }
on_exit end_server

export XAUTHORITY=$work/Xauthority
touch "$XAUTHORITY"
chmod 600 "$XAUTHORITY"
cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
# The server reads every cookie in its file, whatever display it names.
xauth -q -f "$XAUTHORITY" add :0 . "$cookie"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset -auth "$XAUTHORITY" \
    3>"$work/display" </dev/null >"$work/server.log" 2>&1 &
server=$!
number=""
for _ in $(seq 1 100); do
    number=$(sed -n '1s/^\([0-9]\+\)$/\1/p' "$work/display")
    [[ -n "$number" ]] && break
    kill -0 "$server" 2>/dev/null || break
    sleep 0.1
done
[[ -n "$number" ]] || { cat "$work/server.log" >&2; fail "Xvfb did not tell its display within 10 s"; }
xauth -q -f "$XAUTHORITY" add ":$number" . "$cookie"
export DISPLAY=:$number
status=0
"$@" || status=$?
exit "$status"
