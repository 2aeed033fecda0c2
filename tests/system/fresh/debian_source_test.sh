#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian source package, built and checked as Debian builds and checks
# it, for one release. Two clean clones of the checkout's commit, in
# folders of different names, make the same source package
# (./scripts/package source). sbuild builds it in clean roots of the
# release, each with only the build-dependencies that debian/control
# names installed, as its unprivileged build user and without network:
# from the first clone with the build's tests, from the second with
# DEB_BUILD_OPTIONS=nocheck (and the nocheck profile), and cross-built for
# arm64. The two amd64 packages must be the same bytes, and lintian, the
# release's own, run pedantic in the root on the .dsc, the .changes and
# every .deb, must find no error and no warning but those that
# program_test_support.sh's lintian_faults allows by name. The autopkgtest runs on
# the packages in another clean root.
# sbuild's unshare mode needs subordinate ids for root; they are given
# in this test's own mount namespace, and /etc is not changed.
# The base root is cached, keyed by the recipe below; sbuild unpacks a
# fresh copy for every build and brings it up to date first.
# Usage: debian_source_test.sh <suite> <checkout>   (as root)
set -euo pipefail
suite=$1 checkout=$2
source "$(dirname "$0")/../harness/program_test_support.sh"
source "$(dirname "$0")/../../../scripts/lib/debian_root.sh"
[[ $(id -u) -eq 0 ]] || fail "the build roots need root"
in_own_namespace "$0" "$@"

mirror=http://deb.debian.org/debian
security=http://deb.debian.org/debian-security
sources=("deb $mirror $suite main" "deb $mirror $suite-updates main"
    "deb $security $suite-security main")
# apt-utils brings apt's external solver, which sbuild copies from this
# machine into a root without one when it cross-builds: Debian 12's does
# not run in Debian 13.
include=apt-utils
# dpkg without a sync after every file, as build roots have it: what it
# installs there is thrown away after the build.
hook='echo force-unsafe-io >"$1/etc/dpkg/dpkg.cfg.d/unsafe-io"'
key=$(printf '%s\n' "$suite" buildd "$include" "$hook" "${sources[@]}" | sha256sum | cut -c1-12)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/koriva-cw-decoder
base=$cache/sbuild-$suite-amd64-$key.tar.zst
mkdir -p "$cache"
# One maker at a time (a second finds it made), so that what is deleted
# here is only an interrupted run's half-made root, or one of another recipe.
[[ -f "$base" ]] || { exec {base_lock}>"$cache/sbuild-$suite.lock" && flock "$base_lock"; }
if [[ ! -f "$base" ]]; then
    rm -f "$cache/sbuild-$suite-amd64"-*.tar.zst
    start=$SECONDS
    # The name's ending tells mmdebstrap to make a compressed tarball.
    mmdebstrap --quiet --variant=buildd --include="$include" --customize-hook="$hook" "$suite" "$base.tmp.tar.zst" "${sources[@]}" ||
        fail "mmdebstrap made no root"
    mv "$base.tmp.tar.zst" "$base"
    echo "base root for $suite made in $((SECONDS - start)) s"
fi
[[ -z "${base_lock:-}" ]] || exec {base_lock}>&-

# A /tmp of its own, in the build tree, for the folders that sbuild,
# autopkgtest and lintian make there (unpacked roots among them): what a
# run killed half-way leaves is there, not on the machine, and the next
# run deletes it.
scratch=$PWD/debian-$suite-tmp
[[ ! -e "$scratch" ]] || remove_root "$scratch" ||
    fail "cannot delete $scratch, which a killed run left"
mkdir -m 1777 "$scratch"
mount --bind "$scratch" /tmp
remove_scratch() { remove_root "$scratch"; }
on_exit remove_scratch
use_work_folder
# The builds' and the autopkgtest's logs stay in the test's folder.
logs=$PWD/debian-$suite-logs
rm -rf "$logs"
mkdir -p "$logs"
keep_logs() {
    local name
    for name in checked nocheck arm64; do
        [[ -f "$work/$name/build.log" ]] && cp "$work/$name/build.log" "$logs/$name.log"
    done
    [[ -f "$work/autopkgtest.log" ]] && cp "$work/autopkgtest.log" "$logs/"
    return 0
}
on_exit keep_logs
# Subordinate ids for root, seen only in this namespace; first, since
# unshare --map-auto (autopkgtest's) takes the file's first range.
for ids in subuid subgid; do
    { echo "root:1879048192:65536"; cat "/etc/$ids" 2>/dev/null || true; } >"$work/$ids"
    mount --bind "$work/$ids" "/etc/$ids"
done
# sbuild's settings: lintian pedantic, with its information tags, in the
# root (its tags are judged below, and its failure to run fails the
# build); nothing read from root's own ~/.sbuildrc.
cat >"$work/sbuildrc" <<'EOF'
$chroot_mode = 'unshare';
$run_lintian = 1;
$lintian_opts = ['--pedantic', '--display-info', '--fail-on', 'none'];
$lintian_require_success = 1;
$run_piuparts = 0;
$run_autopkgtest = 0;
$apt_distupgrade = 1;
1;
EOF
export SBUILD_CONFIG=$work/sbuildrc

# Two clones, one source package.
sources_made=()
for clone in "$work/first/koriva-cw-decoder" "$work/second/another-name"; do
    git -c advice.detachedHead=false clone --quiet --no-hardlinks "$checkout" "$clone"
    (cd "$clone" && ./scripts/package source >"$clone.log" 2>&1) ||
        { cat "$clone.log" >&2; fail "./scripts/package source failed in $clone"; }
    sources_made+=("$clone/build-release")
done
dsc=$(cd "${sources_made[0]}" && ls -1 ./*.dsc)
dsc=${dsc#./}
for f in $(cd "${sources_made[0]}" && ls -1 ./*.dsc ./*.debian.tar.xz ./*.orig.tar.xz); do
    cmp -s "${sources_made[0]}/$f" "${sources_made[1]}/$f" || fail "the two clones made different $f"
done
echo "two clones made the same source package ${dsc%.dsc}"

# The .changes name the source package's distribution (UNRELEASED until
# the upload), whatever release the root is of.
distribution=$(tar -xOJf "${sources_made[0]}/${dsc%.dsc}.debian.tar.xz" debian/changelog |
    dpkg-parsechangelog -l - -S Distribution)
# build NAME CLONE_BUILD_RELEASE SBUILD_OPTION...: an sbuild of that
# clone's source package into $work/NAME, its log kept there.
build() {
    local name=$1 from=$2 status=0
    shift 2
    mkdir -p "$work/$name"
    (cd "$work/$name" &&
        sbuild --dist="$distribution" --chroot="$base" --jobs="$(nproc)" --nolog "$@" "$from/$dsc" \
            >build.log 2>&1) || status=$?
    sed -n '/^| Summary /,$p' "$work/$name/build.log" | grep -E '^(Build-Time|Install-Time|Lintian|Status)' |
        tr '\n' ' ' | sed "s/^/$name: /;s/ \$/\n/"
    if [[ $status -ne 0 ]]; then
        tail -n 60 "$work/$name/build.log" >&2
        fail "sbuild ($name) failed"
    fi
}
# lintian_report NAME: what lintian said of that build, its tags.
lintian_report() {
    sed -n '/^Running lintian\.\.\./,/^Lintian run was successful/p' "$work/$1/build.log" |
        grep -E '^[EWIPNXO]: ' || echo "(no tags)"
}

# autopkgtest_of NAME: the autopkgtest on that build's packages, in a
# fresh root of the release, brought up to date first (the base root has
# no package lists).
autopkgtest_of() {
    local status=0
    autopkgtest --apt-upgrade --no-built-binaries "$work/$1/"*.deb "${sources_made[0]}/$dsc" -- \
        unshare --release "$suite" --tarball "$base" >"$work/autopkgtest.log" 2>&1 || status=$?
    sed -n '/@@@@@@@@@@@@@@@@@@@@ summary/,$p' "$work/autopkgtest.log"
    [[ $status -eq 0 ]] ||
        { tail -n 60 "$work/autopkgtest.log" >&2; fail "autopkgtest failed ($status)"; }
}

# The three builds at once, each in a root of its own. The nocheck build
# is the quickest: the autopkgtest runs on its packages (which must be
# the checked build's bytes) while the others build, and lintian, whose
# verdict on the same bytes would be the same, is run on the others'.
build checked "${sources_made[0]}" &
checked=$!
# Debian 12's sbuild resolves a cross build's dependencies with dose3 by
# default, which fails in a Debian 13 root; apt resolves them in both.
build arm64 "${sources_made[0]}" --host=arm64 --profiles=cross,nocheck --build-dep-resolver=apt &
cross=$!
(DEB_BUILD_OPTIONS=nocheck build nocheck "${sources_made[1]}" --profiles=nocheck --no-run-lintian &&
    autopkgtest_of nocheck) &
nocheck=$!
failed=0
for job in "$checked" "$cross" "$nocheck"; do
    wait "$job" || failed=1
done
[[ $failed -eq 0 ]] || fail "a build or the autopkgtest failed"
for name in checked arm64; do
    echo "lintian ($name, $suite's):"
    lintian_report "$name" | sed 's/^/  /'
    faults=$(lintian_report "$name" | lintian_faults)
    [[ -z "$faults" ]] || fail "lintian ($name) reports errors or warnings: $faults"
done
grep -q 'tests passed, 0 tests failed' "$work/checked/build.log" ||
    fail "the checked build ran no tests"
echo "the checked build: $(grep -o '[0-9]*% tests passed, 0 tests failed out of [0-9]*' \
    "$work/checked/build.log")"
grep -q 'Test #' "$work/nocheck/build.log" && fail "the nocheck build ran tests"

deb=koriva-cw-decoder_$(sed -n 's/^Version: //p' "${sources_made[0]}/$dsc")_amd64.deb
cmp -s "$work/checked/$deb" "$work/nocheck/$deb" ||
    fail "the builds from two clones, with and without their tests, made different $deb"
echo "both amd64 builds made the same $deb, $(stat -c %s "$work/checked/$deb") bytes" \
    "(sha256 $(sha256sum "$work/checked/$deb" | cut -c1-16))"
ls "$work/arm64/"koriva-cw-decoder_*_arm64.deb >/dev/null || fail "no arm64 package"
