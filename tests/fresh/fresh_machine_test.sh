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
# Usage: fresh_machine_test.sh <suite> <checkout>   (as root, under xvfb-run)
set -euo pipefail
suite=$1 checkout=$2
title=${KORIVA_WINDOW_TITLE:?the window title, set by CTest}
source "$(dirname "$0")/../program_test_support.sh"
[[ $(id -u) -eq 0 ]] || fail "making and entering a root needs root"
# Mounts in a namespace of the test's own, gone with it however it ends.
if [[ -z "${KORIVA_FRESH_INSIDE:-}" ]]; then
    KORIVA_FRESH_INSIDE=1 exec unshare --mount --propagation private --pid --fork --kill-child \
        -- "$0" "$@"
fi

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

work=$(mktemp -d /var/tmp/koriva-fresh.XXXXXX)
root=$work/root
mounts=()
pid=""
cleanup() {
    local i
    [[ -n "$pid" ]] && kill "$pid" 2>/dev/null
    for ((i = ${#mounts[@]} - 1; i >= 0; i--)); do
        umount -R "${mounts[i]}" 2>/dev/null || umount -R -l "${mounts[i]}" 2>/dev/null || true
    done
    # Never delete through a mount.
    if findmnt -rn -o TARGET | grep -qF "$work"; then
        echo "not deleting $work: something is still mounted inside it" >&2
        return
    fi
    rm -rf --one-file-system "$work"
}
trap cleanup EXIT
bind() { # bind SOURCE TARGET
    mkdir -p "$2"
    mount --rbind "$1" "$2"
    mounts+=("$2")
}

mkdir "$root"
# Its device nodes are not made: the machine's /dev is mounted there.
tar -C "$root" --exclude='./dev/*' -xf "$base"
mount -t proc proc "$root/proc"
mounts+=("$root/proc")
bind /dev "$root/dev"
mount -t tmpfs -o mode=1777 tmpfs "$root/tmp"
mounts+=("$root/tmp")
bind /tmp/.X11-unix "$root/tmp/.X11-unix"
bind "$apt_cache" "$root/var/cache/apt/archives"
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

sleep 1
decode_sample_by_keys "$window"
xdotool windowfocus --sync "$window" key ctrl+q
wait_for_end 100 "on Ctrl+Q"
[[ $status -eq 0 ]] || { cat "$work/run.log" >&2; fail "./scripts/run ended with status $status"; }
echo "it decoded the typed sample into its rows and ended on Ctrl+Q"
