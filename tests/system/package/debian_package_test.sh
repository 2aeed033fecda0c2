#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later

# The .deb carries its copyright file, Debian and upstream changelogs and
# manual page, and lintian finds nothing to report at error or warning
# level.
# Usage: debian_package_test.sh <folder with the .deb> <lintian>
set -euo pipefail
lintian=$2
source "$(dirname "$0")/../harness/program_test_support.sh"
find_deb "$1"

contents=$(dpkg-deb -c "$deb" | awk '{print $NF}')
for f in ./usr/share/doc/koriva-cw-decoder/copyright \
         ./usr/share/doc/koriva-cw-decoder/changelog.Debian.gz \
         ./usr/share/doc/koriva-cw-decoder/changelog.gz \
         ./usr/share/man/man1/koriva-cw-decoder.1.gz; do
    grep -qxF "$f" <<<"$contents" || fail "$f is not in the package"
done

# Errors and warnings fail, but those allowed by name; the note about
# running as root is not a tag. lintian leaves folders in its temporary
# folder (mldbm-elf-*): in the test's own, they go with it.
use_work_folder
report=$(TMPDIR=$work "$lintian" --fail-on none "$deb" 2>&1) || fail "lintian failed: $report"
grep -v 'running with root privileges' <<<"$report" || true
faults=$(lintian_faults <<<"$report")
[[ -z "$faults" ]] || fail "lintian reports errors or warnings: $faults"
echo "lintian: no errors or warnings on $(basename "$deb") but those allowed by name"
