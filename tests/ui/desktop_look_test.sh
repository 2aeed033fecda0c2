#!/usr/bin/env bash
# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the look test on a desktop of its own (tests/system/harness/desktop_session.sh)
# that starts light or dark; GNOME's is switched to the other while the
# program runs. KDE's stays as it started: nothing here plays the KDE
# portal that would tell of a change.
# Usage: desktop_look_test.sh gnome|kde light|dark <look_test> [test functions]
# (needs an X display)
set -euo pipefail
desktop=$1 start=$2 exe=$3
shift 3
export KORIVA_EXPECT_LOOK=$start
# KDE's dialogs have icons on their buttons (as its users set it, by
# default on), GNOME's have none.
export KORIVA_EXPECT_BUTTON_ICONS=$([[ $desktop == kde ]] && echo yes || echo no)
if [[ $desktop == gnome ]]; then
    if [[ $start == dark ]]; then
        export KORIVA_EXPECT_LOOK_AFTER=light after=default
    else
        export KORIVA_EXPECT_LOOK_AFTER=dark after=prefer-dark
    fi
    export KORIVA_CHANGE_SCHEME="gsettings set org.gnome.desktop.interface color-scheme $after"
fi
echo "== $desktop, starting $start${KORIVA_EXPECT_LOOK_AFTER:+, then $KORIVA_EXPECT_LOOK_AFTER}"
exec "$(dirname "$0")/../system/harness/desktop_session.sh" "$desktop" "$start" "$exe" -platform xcb "$@"
