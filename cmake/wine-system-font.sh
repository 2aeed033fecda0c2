#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Gives every system text of a Wine prefix Windows 10's and 11's font,
# Segoe UI, at the given size (9 pt as Windows has it; more as its text
# size setting makes it). Segoe UI itself is not free, so Roboto, whose
# letters are as wide (0.445 em on average against Segoe UI's 0.443),
# stands in for it under its name.
# Usage: wine-system-font.sh <wine> <points>   (WINEPREFIX set)
set -euo pipefail
wine=$1 points=$2
"$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v 'Segoe UI' /d Roboto /f \
    >/dev/null 2>&1
# A LOGFONT: the size in points (Wine keeps points), weight 400, the
# default character set, the face's name in UTF-16, as hex.
logfont=$(printf '%02x000000' "$points")000000000000000000000000900100000000000100000000
logfont+=5300650067006f006500200055004900$(printf '0%.0s' {1..96})
for font in CaptionFont SmCaptionFont MenuFont StatusFont MessageFont IconFont; do
    "$wine" reg add 'HKCU\Control Panel\Desktop\WindowMetrics' /v "$font" /t REG_BINARY \
        /d "$logfont" /f >/dev/null 2>&1
done
