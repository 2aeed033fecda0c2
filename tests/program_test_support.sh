# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the tests that start the program on an X display (natively,
# under an emulator or under Wine) and drive it there.

fail() { echo "FAIL: $*" >&2; exit 1; }

# use_work_folder: sets `work` to a new temporary folder and, on exit, ends
# the program whose process id is in `pid` (when set) and deletes `work`.
use_work_folder() {
    work=$(mktemp -d)
    pid=""
    trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
}

# wait_for_end TRIES: waits up to TRIES tenths of a second for the program
# whose process id is in `pid` to end (after its error box was answered),
# fails if it does not, and sets `status` to its exit status.
wait_for_end() {
    for _ in $(seq 1 "$1"); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end after the error box"
    status=0
    wait "$pid" || status=$?
    pid=""
}

# wait_for_window TITLE [TRIES]: prints the first visible window with
# exactly that title, looking every 0.2 s (200 times unless told).
wait_for_window() {
    local w
    for _ in $(seq 1 "${2:-200}"); do
        w=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n 1 || true)
        [[ -n "$w" ]] && { echo "$w"; return 0; }
        sleep 0.2
    done
    return 1
}
