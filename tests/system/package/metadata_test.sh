#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later

# The desktop entry and AppStream metadata as the .deb installs them pass
# their validators, and the package's upstream version, its Debian
# changelog (debian/changelog), the AppStream release and the manual page
# (both from NEWS.md) name the same release on the same date. A snapshot's
# package and newest changelog entry are VERSION+gitDATE.HASH of that
# release.
# Usage: metadata_test.sh <folder with the .deb> <desktop-file-validate> <appstreamcli>
set -euo pipefail
validate_desktop=$2 appstreamcli=$3
source "$(dirname "$0")/../harness/program_test_support.sh"
find_deb "$1"
use_work_folder
dpkg-deb -x "$deb" "$work/root"
share=$work/root/usr/share
shopt -s nullglob
desktop=("$share"/applications/*.desktop)
metainfo=("$share"/metainfo/*.metainfo.xml)
shopt -u nullglob
[[ ${#desktop[@]} -eq 1 && ${#metainfo[@]} -eq 1 ]] ||
    fail "expected one desktop entry and one metainfo file in the package"

# Clean: not even a hint.
report=$("$validate_desktop" "${desktop[0]}" 2>&1) || fail "desktop-file-validate: $report"
[[ -z "$report" ]] || fail "desktop-file-validate: $report"
echo "desktop-file-validate: clean"

# Pedantic, and clean but for the remark on the id's capitals, which
# reverse-DNS ids of desktop programs have, and, before AppStream 1.0
# (Debian 12's 0.16), its not knowing 1.0's <developer>, which replaces
# the <developer_name> that 1.0 reports as deprecated.
allowed=' cid-contains-uppercase-letter '
if "$appstreamcli" --version | grep -q 'version: 0\.'; then
    allowed+='| unknown-tag developer$'
fi
status=0
report=$("$appstreamcli" validate --pedantic --no-net --no-color "${metainfo[0]}" 2>&1) || status=$?
echo "$report"
remarks=$(grep -E '^[EWIP]: ' <<<"$report" | grep -Ev "$allowed" || true)
[[ $status -eq 0 && -z "$remarks" ]] || fail "appstreamcli validate --pedantic: $remarks"

# One release everywhere.
# upstream_of VERSION: the Debian revision and any epoch left off.
upstream_of() { local v=${1#*:}; echo "${v%-*}"; }
version=$(upstream_of "$(dpkg-deb -f "$deb" Version)")
base=${version%%+git*}
[[ "$version" == "$base" || "$version" =~ ^"$base"\+git[0-9]{8}\.[0-9a-f]{7}$ ]] ||
    fail "package version $version is neither a release nor a snapshot of one"
changelog=$(gzip -dc "$share/doc/koriva-cw-decoder/changelog.Debian.gz")
changelog_version=$(upstream_of "$(sed -n '1s/^[^ ]* (\([^)]*\)).*/\1/p' <<<"$changelog")")
# The date of the release's own entry, below a snapshot's.
changelog_date=$(awk -v base="$base" '
    /^[^ ]/ { v = $2; gsub(/[()]/, "", v); sub(/^[0-9]+:/, "", v); sub(/-[^-]*$/, "", v); mine = v == base }
    mine && /^ -- / { sub(/^ -- .*>  /, ""); print; exit }' <<<"$changelog")
[[ -n "$changelog_date" ]] || fail "the Debian changelog has no entry for release $base"
changelog_date=$(date -u -d "$changelog_date" +%F)
release=$(grep -o '<release [^>]*>' "${metainfo[0]}" | head -n 1)
release_version=$(sed -n 's/.* version="\([^"]*\)".*/\1/p' <<<"$release")
release_date=$(sed -n 's/.* date="\([^"]*\)".*/\1/p' <<<"$release")
th=$(gzip -dc "$share/man/man1/koriva-cw-decoder.1.gz" | grep '^\.TH ')
man_date=$(sed -n 's/^\.TH [^ ]* [0-9] "\([^"]*\)".*/\1/p' <<<"$th")
man_version=$(sed -n 's/.*"koriva\\-cw\\-decoder \([^"]*\)".*/\1/p' <<<"$th")
echo "package $version; Debian changelog $changelog_version, release of $changelog_date;" \
    "AppStream $release_version of $release_date; manual page $man_version of $man_date"
[[ -n "$version" && "$changelog_version" == "$version" && "$release_version" == "$base" &&
    "$man_version" == "$base" ]] || fail "the versions differ"
[[ -n "$changelog_date" && "$release_date" == "$changelog_date" &&
    "$man_date" == "$changelog_date" ]] || fail "the release dates differ"
# The release says what it brought.
grep -q '<li>' <<<"$(sed -n '/<release /,/<\/release>/p' "${metainfo[0]}")" ||
    fail "the AppStream release has no description"
