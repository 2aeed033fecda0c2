// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/painting.h"

#include <QThreadPool>
#include <QtGlobal>

namespace ui {

void paint_on_gui_thread()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    // Qt's own pool for painting, read once at its first use; a setting of
    // the user's holds.
    if (!qEnvironmentVariableIsSet("QT_NO_GUI_THREADPOOL"))
        qputenv("QT_NO_GUI_THREADPOOL", "1");
#else
    // [qt-workaround painting-pool] Qt 6.4: painting shares the global pool,
    // which no setting turns off; with one thread it starts one, not one per
    // core. The program runs nothing else there. Replaced by
    // QT_NO_GUI_THREADPOOL from Qt 6.8. scripts/bench's start-up figures show
    // whether a release still needs it.
    QThreadPool::globalInstance()->setMaxThreadCount(1);
#endif
}

} // namespace ui
