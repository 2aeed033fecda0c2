// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ui {

// Before the application is made: the window is painted on the GUI thread
// alone. Qt splits large fills among a pool of threads, which it starts on
// the first paint; for a window this small, starting them costs more than
// sharing the work saves.
void paint_on_gui_thread();

} // namespace ui
