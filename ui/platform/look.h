// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <chrono>
#include <functional>

class QMessageBox;
class QPalette;

namespace ui {

// A portal that is running answers in a millisecond or two; one that the
// question starts takes about half a second, more on a busy or slow
// machine. Past this, something is amiss, and the program goes on in Qt's
// own look until the answer comes.
inline constexpr std::chrono::milliseconds longest_scheme_wait{2000};

// Follows the desktop's light or dark setting, at start and while the
// program runs. Where Qt's own style and palette already follow it (Windows
// 11, KDE) they stay. Where the desktop says dark but Qt's palette stays
// light (GNOME's Dark switch, Windows 10 with its Vista style), the program
// turns to Fusion with a dark palette, and back to the platform's own style
// and palette when the desktop goes light again or stops telling (a
// high-contrast theme on Windows). Called once, after the QApplication is
// made and before the widgets: it asks, runs `meanwhile` (work that needs
// no look, done while the desktop answers), then waits for the desktop's
// first answer, at most longest_scheme_wait, running the event loop that
// brings it, so that the widgets are made in the desktop's look, a dark
// desktop never sees a light first frame, and none has to be restyled.
// Returns after `meanwhile` where the desktop tells nothing.
void follow_desktop_scheme(const std::function<void()>& meanwhile = {});

// The dark colours: every text at least 4.5:1 against its ground.
QPalette dark_palette();

// The box's buttons with icons or without, as the desktop's own dialogs
// have them. Called once its buttons are added.
void follow_button_convention(QMessageBox* box);

} // namespace ui
