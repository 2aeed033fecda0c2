// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QIcon;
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

// The windows' own icon, where the platform shows one of them. Linux: the
// program's icon, read only once the platform asks for it. Not looked up in
// the icon theme: on GNOME and KDE that lookup took 3 to 5 ms of every
// start, and their docks and task bars take the themed icon from the
// desktop entry all the same. Windows: none, so that Qt gives the windows
// the program file's icon, which has an image made for every size.
QIcon program_icon();

} // namespace ui
