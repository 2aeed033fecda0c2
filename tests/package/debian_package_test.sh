#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later

# The .deb carries its copyright file, Debian and upstream changelogs and
# manual page, and lintian finds nothing to report at error or warning
# level.
# Usage: debian_package_test.sh <folder with the .deb> <lintian>
set -euo pipefail
lintian=$2
source "$(dirname "$0")/../program_test_support.sh"
find_deb "$1"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for f in ./usr/share/doc/koriva-cw-decoder/copyright \
         ./usr/share/doc/koriva-cw-decoder/changelog.Debian.gz \
         ./usr/share/doc/koriva-cw-decoder/changelog.gz \
         ./usr/share/man/man1/koriva-cw-decoder.1.gz; do
    grep -qxF "$f" <<<"$contents" || fail "$f is not in the package"
done

# Errors and warnings fail; the note about running as root is not a tag.
status=0
report=$("$lintian" --fail-on error,warning "$deb" 2>&1) || status=$?
grep -v 'running with root privileges' <<<"$report" || true
[[ $status -eq 0 ]] || fail "lintian reports errors or warnings"
echo "lintian: no errors or warnings on $(basename "$deb")"
