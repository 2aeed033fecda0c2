// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QStyle;

namespace ui {

// Whether the buttons of message boxes carry icons, as the desktop's own
// dialogs' buttons do: on KDE Plasma as the user set it there (Qt's KDE
// theme tells the style), elsewhere not.
bool dialog_buttons_have_icons(const QStyle* style);

// Before the application is made: the windowing system that gives the
// window the desktop's own title bar, where Qt would otherwise pick one
// that does not. A platform the user names (QT_QPA_PLATFORM, -platform)
// always holds.
void choose_platform();

} // namespace ui
