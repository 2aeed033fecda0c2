# SPDX-FileCopyrightText: 2026 QX7RNB
# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced where a Windows test runs (the shell tests, and wine-run for the
# programs): the display and key of the X server that the tests share, as
# shared_session.sh wrote them into the folder that KORIVA_X_SERVER names.
if [[ -n "${KORIVA_X_SERVER:-}" && -s "$KORIVA_X_SERVER/display" ]]; then
    DISPLAY=:$(<"$KORIVA_X_SERVER/display")
    XAUTHORITY=$KORIVA_X_SERVER/Xauthority
    export DISPLAY XAUTHORITY
fi
