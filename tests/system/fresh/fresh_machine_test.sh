#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# A new user's first steps on a fresh Debian machine. The machine is a
# minimal root made with mmdebstrap: what --variant=apt brings, plus sudo
# and a user with sudo rights, as a new desktop install has. A clean clone
# of the checkout goes into that user's home, and the README's
# ./scripts/run runs there as that user, on this test's X display. Its
# window must come up; the sample line is typed and decoded from the
# keyboard, the table copied and compared with the sample's rows, and
# Ctrl+Q ends the program.
# The base root is cached, keyed by the recipe below, and so are apt's
# downloads; every run starts from a fresh copy of the base.
# Usage: fresh_machine_test.sh <suite> <checkout>   (as root, in tests/system/harness/x_session.sh)
set -euo pipefail
suite=$1 checkout=$2
title=${KORIVA_WINDOW_TITLE:?the window title, set by CTest}
source "$(dirname "$0")/../harness/program_test_support.sh"
source "$(dirname "$0")/../../../scripts/lib/debian_root.sh"
[[ $(id -u) -eq 0 ]] || fail "making and entering a root needs root"
in_own_namespace "$0" "$@"

user=ham
mirror=http://deb.debian.org/debian
security=http://deb.debian.org/debian-security
# The user is in the sudo group, as the installer makes the first user; it
# may use sudo without its password, since nobody is there to type it.
hooks=(
    "chroot \"\$1\" useradd --create-home --shell /bin/bash --groups sudo $user"
    "echo '$user ALL=(ALL:ALL) NOPASSWD: ALL' >\"\$1/etc/sudoers.d/$user\""
    "chmod 440 \"\$1/etc/sudoers.d/$user\""
)
# sudo, and useradd (not in Debian 13's --variant=apt).
include=sudo,passwd
key=$(printf '%s\n' "$suite" "$include" "${hooks[@]}" | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/koriva-cw-decoder
base=$cache/fresh-$suite-$key.tar
apt_cache=$cache/fresh-$suite-apt
mkdir -p "$cache" "$apt_cache/partial"

# One maker at a time (a second finds it made), so that what is deleted
# here is only an interrupted run's half-made root, or one of another recipe.
[[ -f "$base" ]] || { exec {base_lock}>"$cache/fresh-$suite.lock" && flock "$base_lock"; }
if [[ ! -f "$base" ]]; then
    rm -f "$cache/fresh-$suite"-*.tar "$cache/fresh-$suite"-*.tar.tmp
    start=$SECONDS
    hook_options=()
    for h in "${hooks[@]}"; do hook_options+=("--customize-hook=$h"); done
    mmdebstrap --mode=root --variant=apt --format=tar --include="$include" "${hook_options[@]}" \
        "$suite" "$base.tmp" \
        "deb $mirror $suite main" "deb $mirror $suite-updates main" \
        "deb $security $suite-security main" 2>&1 | grep -v '^I: ' >&2 || true
    [[ -s "$base.tmp" ]] || fail "mmdebstrap made no root"
    mv "$base.tmp" "$base"
    echo "base root for $suite made in $((SECONDS - start)) s"
fi
[[ -z "${base_lock:-}" ]] || exec {base_lock}>&-

# In the build tree, not the machine's folders: what a run killed half-way
# leaves there, the next one deletes.
work=$PWD/fresh-$suite
[[ ! -e "$work" ]] || remove_root "$work" || fail "cannot delete $work, which a killed run left"
mkdir "$work"
root=$work/root
pid=""
cleanup() {
    end_program
    root_unmount_all
    remove_root "$work"
}
on_exit cleanup

mkdir "$root"
# Its device nodes are not made: the machine's /dev is mounted there.
tar -C "$root" --exclude='./dev/*' -xf "$base"
root_mount_system "$root"
root_bind /tmp/.X11-unix "$root/tmp/.X11-unix"
root_bind "$apt_cache" "$root/var/cache/apt/archives"
chroot "$root" chown _apt:root /var/cache/apt/archives/partial
cp /etc/resolv.conf "$root/etc/resolv.conf"

home=/home/$user
git -c advice.detachedHead=false clone --quiet --no-hardlinks "$checkout" "$root$home/koriva-cw-decoder"
[[ -n "${XAUTHORITY:-}" ]] && cp "$XAUTHORITY" "$root$home/.Xauthority"
chroot "$root" chown -R "$user:$user" "$home"
packages_before=$(chroot "$root" dpkg-query -W -f='${Package}\n' | wc -l)
debs_before=$(find "$apt_cache" -name '*.deb' | wc -l)

start=$SECONDS
chroot "$root" runuser -u "$user" -- env -i HOME="$home" USER="$user" LOGNAME="$user" \
    PATH=/usr/local/bin:/usr/bin:/bin LANG=C.UTF-8 DISPLAY="$DISPLAY" \
    XAUTHORITY="$home/.Xauthority" \
    bash -c 'cd ~/koriva-cw-decoder && exec ./scripts/run' >"$work/run.log" 2>&1 &
pid=$!
window=""
while [[ -z "$window" ]]; do
    kill -0 "$pid" 2>/dev/null || { cat "$work/run.log" >&2; fail "./scripts/run ended before a window came up"; }
    window=$(wait_for_window "$title" 5 || true)
done
to_window=$((SECONDS - start))
packages_after=$(chroot "$root" dpkg-query -W -f='${Package}\n' | wc -l)
debs=$(find "$apt_cache" -name '*.deb' | wc -l)
megabytes=$(du -sm "$apt_cache" | cut -f1)
echo "Debian $(cat "$root/etc/debian_version"): ./scripts/run as $user installed" \
    "$((packages_after - packages_before)) packages ($debs .debs, $megabytes MB, in apt's cache;" \
    "$((debs - debs_before)) downloaded now) and showed its window after $to_window s"

decode_sample_by_keys "$window"
xdotool windowfocus --sync "$window" key ctrl+q
wait_for_end 100 "on Ctrl+Q"
[[ $status -eq 0 ]] || { cat "$work/run.log" >&2; fail "./scripts/run ended with status $status"; }
echo "it decoded the typed sample into its rows and ended on Ctrl+Q"
