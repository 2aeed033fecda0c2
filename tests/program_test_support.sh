# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the shell tests, most of which start the program on an X
# display (natively, under an emulator or under Wine) and drive it there.

fail() { echo "FAIL: $*" >&2; exit 1; }

# The sample line (`sample_line`) and its rows as the table copies them,
# label, tab, value, a line each (`sample_rows`), from the file CTest names.
read_sample() {
    local lines
    lines=$(grep -v '^#' "${KORIVA_SAMPLE:?the sample file, named by CTest}")
    sample_line=$(head -n 1 <<<"$lines")
    sample_rows=$(tail -n +2 <<<"$lines")
}

# find_deb FOLDER: sets `deb` to the one .deb that a package test made in
# FOLDER, or fails.
find_deb() {
    local debs
    shopt -s nullglob
    debs=("$1"/*.deb)
    shopt -u nullglob
    [[ ${#debs[@]} -eq 1 ]] || fail "expected one .deb in $1, found ${#debs[@]}"
    deb=$(realpath "${debs[0]}")
}

clipboard() { xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true; }

# decode_sample_by_keys WINDOW [DECODE_KEY]: in the program's window, whose
# focus is in the field, types the sample line, presses Decode (with
# Return unless told), Tabs into the table and copies it; fails unless the
# clipboard then holds the sample's rows.
decode_sample_by_keys() {
    local rows="" _
    read_sample
    xdotool windowfocus --sync "$1"
    printf '' | xclip -selection clipboard
    xdotool type --delay 40 "$sample_line"
    xdotool key --delay 200 Tab "${2:-Return}" Tab ctrl+a ctrl+c
    for _ in $(seq 1 100); do
        rows=$(clipboard)
        [[ "$rows" == "$sample_rows" ]] && return 0
        sleep 0.2
    done
    fail "the table's rows read back as:
$rows"
}

# use_work_folder: sets `work` to a new temporary folder and, on exit, ends
# the program whose process id is in `pid` (when set) and deletes `work`,
# never through something still mounted inside it.
use_work_folder() {
    work=$(mktemp -d)
    pid=""
    trap '[[ -n "$pid" ]] && kill "$pid" 2>/dev/null; rm -rf --one-file-system "$work"' EXIT
}

# wait_for_end TRIES [WHEN]: waits up to TRIES tenths of a second for the
# program whose process id is in `pid` to end (after its error box was
# answered, unless WHEN says otherwise), fails if it does not, and sets
# `status` to its exit status.
wait_for_end() {
    for _ in $(seq 1 "$1"); do
        kill -0 "$pid" 2>/dev/null || break
        sleep 0.1
    done
    kill -0 "$pid" 2>/dev/null && fail "the program did not end ${2:-after the error box}"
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
