// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMessageBox;
class QPalette;

namespace ui {

// Follows the desktop's light or dark setting, at start and while the
// program runs. Where Qt's own style and palette already follow it (Windows
// 11, KDE) they stay. Where the desktop says dark but Qt's palette stays
// light (GNOME's Dark switch, Windows 10 with its Vista style), the program
// turns to Fusion with a dark palette, and back to the platform's own style
// and palette when the desktop goes light again or stops telling (a
// high-contrast theme on Windows). Called once, after the QApplication is
// made.
void follow_desktop_scheme();

// Waits for the desktop's answer to follow_desktop_scheme's question, at
// most two seconds, running the event loop that brings it: the widgets
// made next are then made in the desktop's look, so that a dark desktop
// never sees a light first frame, and none has to be restyled. Returns at
// once where the answer is in, or nobody asked.
void await_desktop_scheme();

// The dark colours: every text at least 4.5:1 against its ground.
QPalette dark_palette();

// The box's buttons with icons or without, as the desktop's own dialogs
// have them. Called once its buttons are added.
void follow_button_convention(QMessageBox* box);

} // namespace ui
