// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QAbstractItemView;
class QLabel;
class QString;
class QWidget;

namespace ui {

// Where the program helps Qt's accessibility: commands standing directly on
// a menu bar get their "What's this" text as accessible description, and on
// Qt 6.4 the announcer line below is exposed as a notification. Called once
// at start-up, before any window is built; calling it again changes nothing.
void install_accessibility();

// A line that shows the outcome of the last action, which screen readers
// are told of as a polite announcement each time, also when it repeats.
QLabel* make_announcer(QWidget* parent);

void announce(QLabel* announcer, const QString& message);

// [qt-workaround cell-on-focus] Entering the view with the keyboard puts a
// screen reader on its current cell (the first one, when none is current yet),
// not on the view as a whole: Qt tells of the cell before it tells of the
// view's focus, so the cell is told once more after.
void read_current_cell_on_focus(QAbstractItemView* view);

} // namespace ui
