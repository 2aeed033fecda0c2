// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "main_window.h"

#include <QString>

#include <optional>

namespace ui {

// What Qt reads as it starts: called before the QApplication is made.
void prepare_start();

// Whether the window follows the desktop's light or dark setting, or keeps
// Qt's own look without asking (what the start-up benchmark weighs the
// question against).
enum class DesktopLook { followed, qt_own };

// The program's start once the QApplication exists: accessibility, the
// desktop's look asked while the picture at `picture_path` is read, and the
// main window built around it, not yet shown. Nothing when the picture
// cannot be read; the user has been told.
std::optional<MainWindow> start_main_window(const QString& picture_path,
                                            DesktopLook look = DesktopLook::followed);

} // namespace ui
