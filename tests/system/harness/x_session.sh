#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a command on an X server of its own (start_x_server), which is
# ended by its process id and waited for, so that its display number is
# free again when the command's test ends; in namespaces of its own
# (own_session), but for the network with --machine-network, which a
# command needs to reach Debian's archive.
# Usage: x_session.sh [--machine-network] <command> [args...]
set -euo pipefail
source "$(dirname "$0")/program_test_support.sh"
if [[ $1 == --machine-network ]]; then
    shift
    own_session --machine-network "$0" --machine-network "$@"
else
    own_session "$0" "$@"
fi
use_work_folder
x_server=""
end_server() { [[ -z "$x_server" ]] || end_process "$x_server"; }
on_exit end_server
start_x_server "$work"
status=0
"$@" || status=$?
exit "$status"
