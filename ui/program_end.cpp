// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "program_end.h"

#include <QGuiApplication>
#include <QLibraryInfo>
#include <QString>
#include <QVersionNumber>

#include <cstdio>
#include <cstdlib>

namespace ui {

int end_program(int status)
{
    // Qt 6.5 to 6.11 (6.8.2 seen; 6.4.2 reads on its main thread): on
    // Wayland, the thread that reads the default queue may stop with a read
    // that the main thread prepared for it still open; the frame-callback thread
    // then waits for that read forever, and ~QWaylandDisplay for that
    // thread: the windows are gone, the process stays. The program has
    // nothing that a teardown would save, and the compositor drops a
    // connection's windows when it closes, so there it ends without one.
    // Decided by the Qt that runs, not the one built against: the package
    // built with Debian 12's Qt 6.4 (no reader thread) runs on Debian 13's
    // 6.8. Replaced by Qt's own teardown once a release cancels that read
    // on stop; the test wayland_quit_race shows whether one still needs it.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland"))
        || QLibraryInfo::version() < QVersionNumber(6, 5))
        return status;
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace ui
