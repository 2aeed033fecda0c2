#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# The .deb rebuilds bit for bit: two clean clones of the checkout's commit,
# in folders of different names, each packed with ./scripts/package, give
# the same bytes.
# Usage: reproducible_deb_test.sh <checkout>
set -euo pipefail
checkout=$1
source "$(dirname "$0")/../program_test_support.sh"
use_work_folder

debs=()
for clone in "$work/first/koriva-cw-decoder" "$work/second/another-name"; do
    git -c advice.detachedHead=false clone --quiet --no-hardlinks "$checkout" "$clone"
    (cd "$clone" && ./scripts/package amd64 >"$clone.log" 2>&1) ||
        { cat "$clone.log" >&2; fail "./scripts/package failed in $clone"; }
    deb=("$clone"/build-release/*.deb)
    [[ -f "${deb[0]}" ]] || fail "no .deb in $clone/build-release"
    debs+=("${deb[0]}")
done
if ! cmp -s "${debs[0]}" "${debs[1]}"; then
    for d in "${debs[@]}"; do
        mkdir -p "$d.x"
        dpkg-deb -R "$d" "$d.x"
    done
    diff -r "${debs[0]}.x" "${debs[1]}.x" >&2 || true
    dpkg-deb -c "${debs[0]}" >"$work/first.list"
    dpkg-deb -c "${debs[1]}" >"$work/second.list"
    diff "$work/first.list" "$work/second.list" >&2 || true
    fail "the two .debs differ"
fi
echo "two clones packed $(basename "${debs[0]}") into the same $(stat -c %s "${debs[0]}") bytes" \
    "(sha256 $(sha256sum "${debs[0]}" | cut -c1-16))"
