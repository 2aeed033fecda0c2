# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the shell tests, most of which start the program on an X
# display (natively, under an emulator or under Wine) and drive it there.

fail() { echo "FAIL: $*" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/../windows/shared_display.sh"

# wait_until SECONDS WHAT COMMAND...: runs COMMAND every tenth of a second
# until it succeeds; fails, naming WHAT it waited for, if it has not after
# SECONDS.
wait_until() {
    local seconds=$1 what=$2 end
    shift 2
    end=$((SECONDS + seconds))
    until "$@" >/dev/null 2>&1; do
        ((SECONDS < end)) || fail "waited $seconds s for $what"
        sleep 0.1
    done
}

# The sample line (`sample_line`) and its rows as the table copies them,
# label, tab, value, a line each (`sample_rows`), from the file CTest names.
read_sample() {
    local lines
    lines=$(grep -v '^#' "${KORIVA_SAMPLE:?the sample file, named by CTest}")
    sample_line=$(head -n 1 <<<"$lines")
    sample_rows=$(tail -n +2 <<<"$lines")
}

# find_deb FOLDER [WHERE_FROM]: sets `deb` to the one program package (not
# its debug symbols) that a package test made in FOLDER, or fails, saying
# WHERE_FROM it comes when told.
find_deb() {
    local debs
    shopt -s nullglob
    debs=("$1"/koriva-cw-decoder_*.deb)
    shopt -u nullglob
    [[ ${#debs[@]} -eq 1 ]] || fail "expected one .deb in $1, found ${#debs[@]}${2:+ ($2)}"
    deb=$(realpath "${debs[0]}")
}

# lintian_faults: of lintian's tags on standard input, the errors and
# warnings but the two that the package allows by name, each for a reason
# that a sponsor must see (so they are not overridden in the package):
# - initial-upload-closes-no-bugs: no ITP bug is filed yet; whoever takes
#   the package files it and closes it in the first changelog entry;
# - newer-standards-version, from Debian 12's lintian only: the package
#   follows Debian 13's policy, 4.7.2, which that lintian does not know.
lintian_faults() {
    grep -E '^[EW]: ' |
        grep -vE '^W: [^ ]+( source)?: (initial-upload-closes-no-bugs( |$)|newer-standards-version 4\.7\.2 \(current is 4\.6\.2\)$)' ||
        true
}

clipboard() { xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true; }
# empty_clipboard: takes the clipboard, empty. xclip's process holds it until
# a copy takes it over: that process keeps none of the test's output open,
# or a test whose copy never came would wait for CTest's time limit.
empty_clipboard() { printf '' | xclip -selection clipboard >/dev/null 2>&1; }

# decode_sample_by_keys WINDOW [DECODE_KEY]: once the program's window,
# whose focus is in the field, has the keyboard, types the sample line,
# presses Decode (with Return unless told), Tabs into the table and copies
# it; fails unless the clipboard then holds the sample's rows.
decode_sample_by_keys() {
    local rows="" _
    read_sample
    xdotool windowfocus --sync "$1"
    empty_clipboard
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

# end_process PID...: ends each process (asked to, then, after 5 s, made
# to: a compositor killed while it starts may miss the first signal) and
# waits for it when it is this shell's child.
end_process() {
    local p _
    for p in "$@"; do
        kill "$p" 2>/dev/null || continue
        for _ in $(seq 1 50); do
            kill -0 "$p" 2>/dev/null || break
            # A child that ended stays a zombie until waited for.
            [[ "$(ps -o stat= -p "$p" 2>/dev/null)" == Z* ]] && break
            sleep 0.1
        done
        kill -KILL "$p" 2>/dev/null || true
        wait "$p" 2>/dev/null || true
    done
}

# start_x_server FOLDER [LAUNCHER...]: Xvfb on a screen of X_SCREEN pixels
# (1280x1024 unless set; started through LAUNCHER when given), with an
# authority file in FOLDER that only
# its clients have. Xvfb picks a free display number itself and tells it,
# into FOLDER/display, once it listens (-displayfd): never another
# server's, as a fixed number or xvfb-run -a can be. It never resets when
# its last client goes (-noreset): a program started while it resets
# cannot connect. Sets `x_server` to its process and exports DISPLAY and
# XAUTHORITY.
start_x_server() {
    local folder=$1 cookie number=""
    shift
    export XAUTHORITY=$folder/Xauthority
    (umask 077 && : >"$XAUTHORITY")
    cookie=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
    # The server reads every cookie in its file, whatever display it names.
    xauth -q -f "$XAUTHORITY" add :0 . "$cookie"
    # There before the server's shell opens it, which it may do after the
    # first look below.
    : >"$folder/display"
    "$@" Xvfb -displayfd 3 -screen 0 "${X_SCREEN:-1280x1024}x24" -nolisten tcp -noreset \
        -auth "$XAUTHORITY" \
        3>"$folder/display" </dev/null >"$folder/server.log" 2>&1 &
    x_server=$!
    for _ in $(seq 1 100); do
        number=$(sed -n '1s/^\([0-9]\+\)$/\1/p' "$folder/display")
        [[ -n "$number" ]] && break
        kill -0 "$x_server" 2>/dev/null || break
        sleep 0.1
    done
    [[ -n "$number" ]] || { cat "$folder/server.log" >&2; fail "Xvfb did not tell its display within 10 s"; }
    xauth -q -f "$XAUTHORITY" add ":$number" . "$cookie"
    export DISPLAY=:$number
}

# own_session [--machine-network] [--crowded] COMMAND...: run as root,
# runs COMMAND (the calling script again, with its arguments) in
# namespaces of its own (own_session.sh), and does not return; not as
# root, or inside them already, it returns.
# - Its network: X servers' and D-Bus buses' abstract sockets live there,
#   not in /tmp, so that a session never meets another's, not even one in
#   a Debian root beside it, whose /tmp alone is private.
# - Its processes: nothing it starts sees another test's (Orca's --replace
#   ends every Orca it sees), and all end with COMMAND, or once the test
#   runner that started it has gone (a run killed half-way).
# - Its /tmp, which goes with it: a killed session leaves no folder.
# With --machine-network it keeps the machine's network, for a test that
# needs Debian's archive.
own_session() {
    local network=(--net)
    # Mesa keeps its shader cache in the home that the user's passwd entry
    # names, whatever HOME says: the machine's, where the X servers and
    # portals of every session wrote theirs. A session's would go with it.
    export MESA_SHADER_CACHE_DISABLE=true
    if [[ $1 == --machine-network ]]; then
        network=()
        shift
    fi
    [[ $(id -u) -eq 0 && -z "${KORIVA_OWN_SESSION:-}" ]] || return 0
    KORIVA_OWN_SESSION=1 exec setpriv --pdeathsig KILL \
        unshare "${network[@]}" --mount --propagation private --pid --fork --mount-proc --kill-child -- \
        "$(dirname "${BASH_SOURCE[0]}")/own_session.sh" "$@"
}

# on_exit FUNCTION: runs FUNCTION when the script ends, however it ends,
# the last one given first; what they do never changes the exit status.
exit_steps=()
on_exit() {
    exit_steps=("$1" "${exit_steps[@]}")
    trap run_exit_steps EXIT
}
run_exit_steps() {
    local status=$? step
    trap - EXIT
    for step in "${exit_steps[@]}"; do
        "$step" || true
    done
    exit "$status"
}

# release_mounts FOLDER: waits up to 5 s for everything mounted inside
# FOLDER to go, as the desktop portal's document store goes from a
# session's runtime folder once its bus has ended, then unmounts what is
# left; fails if something stays.
release_mounts() {
    local dir=$1 mounted="" target _
    for _ in $(seq 1 50); do
        mounted=$(findmnt -rn -o TARGET | awk -v d="$dir/" 'index($0, d) == 1')
        [[ -z "$mounted" ]] && return 0
        sleep 0.1
    done
    # The innermost first.
    while read -r target; do
        fusermount3 -u -z "$target" 2>/dev/null || umount -l "$target" 2>/dev/null || true
    done < <(sort -r <<<"$mounted")
    mounted=$(findmnt -rn -o TARGET | awk -v d="$dir/" 'index($0, d) == 1')
    [[ -z "$mounted" ]] && return 0
    echo "still mounted inside $dir:" >&2
    echo "$mounted" >&2
    return 1
}

# use_work_folder: sets `work` to a new temporary folder and, on exit, ends
# the program whose process id is in `pid` (when set) and deletes `work`,
# never through something still mounted inside it.
use_work_folder() {
    work=$(mktemp -d)
    pid=""
    on_exit remove_work_folder
    on_exit end_program
}
# use_session_user [FOLDER...]: a home and a runtime folder for a session in
# the work folder (`home`, `runtime`); run as root, they and the FOLDERs
# belong to nobody, and `as_user` runs a command as nobody (sway and GNOME
# Shell refuse to run as root). Call after use_work_folder.
use_session_user() {
    chmod 755 "$work"
    home=$work/home runtime=$work/runtime
    mkdir -m 700 "$runtime" "$home"
    as_user=()
    if [[ $(id -u) -eq 0 ]]; then
        as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups --)
        chown nobody:nogroup "$runtime" "$home" "$@"
    fi
}
end_program() {
    [[ -n "$pid" ]] || return 0
    end_process "$pid"
    pid=""
}
remove_work_folder() {
    if release_mounts "$work"; then
        rm -rf --one-file-system "$work"
    else
        echo "not deleting $work" >&2
    fi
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
