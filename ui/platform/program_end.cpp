// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/program_end.h"

#include <QGuiApplication>
#include <QString>

#include <cstdio>
#include <cstdlib>

namespace ui {

int end_program(int status)
{
    // [qt-workaround wayland-teardown] Qt 6.4.2 and 6.8.2 on Wayland: Qt reads
    // the Wayland connection on threads of its own (WaylandEventThread, two of
    // them). At teardown one may stop with a read prepared and still open; a
    // thread left then waits in wl_display_read_events forever, and
    // ~QWaylandDisplay waits for that thread: the windows are gone, the process
    // stays. The program has nothing that a teardown would save, and the
    // compositor drops a connection's windows when it closes, so there it ends
    // without one. wayland_quit_race fails without this; it can go when a Qt
    // release cancels that read on stop.
    if (!QGuiApplication::platformName().startsWith(QLatin1String("wayland")))
        return status;
    std::fflush(nullptr);
    std::_Exit(status);
}

} // namespace ui
