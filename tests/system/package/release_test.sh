#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Releases, in throwaway clones of the checkout signed with a throwaway
# key: `scripts/package release vVERSION` makes the release's tarball
# from its signed tag, signs it with the tag's key and makes the source
# package of it; two clones make the same bytes. A commit after the tag
# is a snapshot, never named as the release, and sorts between it and the
# next. A tag that is not a release's signed tag of its date is refused.
# Usage: release_test.sh <checkout> <gpg>
set -euo pipefail
checkout=$1 gpg=$2
source "$(dirname "$0")/../harness/program_test_support.sh"
use_work_folder
export GNUPGHOME=$work/gnupg
mkdir -m 700 "$GNUPGHOME"
stop_gpg() { gpgconf --kill all || true; }
on_exit stop_gpg
"$gpg" --batch --quiet --passphrase '' --quick-gen-key "Throwaway <release@example.org>" \
    ed25519 sign never 2>/dev/null
name=koriva-cw-decoder

# clone FROM FOLDER: a clone whose commits and tags are this test's own.
clone() {
    git -c advice.detachedHead=false clone --quiet --no-hardlinks "$1" "$2"
    git -C "$2" config user.name Throwaway
    git -C "$2" config user.email release@example.org
    git -C "$2" config user.signingkey release@example.org
}
# package FOLDER ARGUMENT...: scripts/package there; its output, or its
# errors and a failure.
package() {
    local folder=$1
    shift
    (cd "$folder" && ./scripts/package "$@" 2>"$work/package.err") ||
        fail "scripts/package $* failed: $(cat "$work/package.err")"
}
# tag FOLDER NAME DATE [OPTION...]: a tag of HEAD, made at noon of DATE.
tag() {
    local folder=$1 tag=$2 date=$3
    shift 3
    GIT_COMMITTER_DATE="${date}T12:00:00Z" git -C "$folder" tag "$@" -m "Release ${tag#v}" "$tag"
}

first=$work/first/$name
clone "$checkout" "$first"
version=$(dpkg-parsechangelog -l "$first/debian/changelog" -S Version)
release=${version%-*}
day=$(sed -n 's/^## [^ ]* (\([0-9-]*\))$/\1/p' "$first/NEWS.md" | head -n 1)
tag "$first" "v$release" "$day" -s

# The release, twice, from clones in folders of different names.
made=$(package "$first" release "v$release")
tarball=$first/build-release/$name-$release.tar.xz
[[ "$first/$(head -n 1 <<<"$made")" == "$tarball" ]] || fail "the release made $made, not $tarball first"
"$gpg" --batch --verify "$tarball.asc" "$tarball" 2>/dev/null || fail "$tarball.asc does not verify"
folders=$(tar -tJf "$tarball" | cut -d/ -f1 | sort -u)
[[ "$folders" == "$name-$release" ]] || fail "the tarball unpacks into $folders"
[[ -f "$first/build-release/${name}_$version.dsc" ]] || fail "no source package $version"
second=$work/second/another-name
clone "$first" "$second"
package "$second" release "v$release" >/dev/null
for file in "$name-$release.tar.xz" "${name}_$version.dsc" "${name}_$version.debian.tar.xz"; do
    cmp -s "$first/build-release/$file" "$second/build-release/$file" ||
        fail "two clones made different $file of v$release"
done
echo "v$release: $name-$release.tar.xz, signed, and source package $version; the same from two clones"

# A commit after the tag: a snapshot, between the release and the next.
git -C "$first" commit --quiet --allow-empty -m "After the release"
hash=$(git -C "$first" rev-parse HEAD)
snapshot=$(basename "$(package "$first" tarball)" .tar.xz)
snapshot=${snapshot#"$name-"}
[[ "$snapshot" =~ ^"$release"\+git[0-9]{8}\."${hash:0:7}"$ ]] ||
    fail "the commit after v$release made tarball $snapshot"
for later in "$release.1" "$(awk -F. '{ $NF = $NF + 1; print }' OFS=. <<<"$release")"; do
    dpkg --compare-versions "$release" lt "$snapshot" && dpkg --compare-versions "$snapshot" lt "$later" ||
        fail "snapshot $snapshot does not sort between $release and $later"
done
dsc=$first/$(package "$first" source)
[[ "$(basename "$dsc")" == "${name}_$snapshot-1.dsc" ]] || fail "the snapshot's source package is $dsc"
entry=$(tar -xOJf "${dsc%.dsc}.debian.tar.xz" debian/changelog | dpkg-parsechangelog -l - -S Distribution)
[[ "$entry" == UNRELEASED ]] || fail "the snapshot's changelog entry is for $entry"
echo "the commit after it: $snapshot, source package $snapshot-1 (UNRELEASED)"

# Tags that are not a release's: each refused, saying why.
tag "$first" v8.0 "$day" -a
tag "$first" v9.0 "$day" -s
git -C "$first" tag v7.0
git -C "$second" tag -d "v$release" >/dev/null
tag "$second" "v$release" 2001-01-01 -s
while IFS='|' read -r folder tag why; do
    status=0
    (cd "$folder" && ./scripts/package release "$tag") >/dev/null 2>"$work/refused" || status=$?
    [[ $status -ne 0 ]] || fail "scripts/package release $tag was not refused"
    grep -q "$why" "$work/refused" || fail "release $tag refused without '$why': $(cat "$work/refused")"
    echo "refused $tag: $(cat "$work/refused")"
done <<EOF
$first|v8.0|carries no good signature
$first|v9.0|is of release $release
$first|v7.0|is not a tag with a message and signature
$first|v6.0|is not a tag with a message and signature
$second|v$release|was made on 2001-01-01
EOF
