// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace ui {

// After the event loop, with the exit status it gives: returns `status`
// for main to return, or, where Qt's own teardown can hang, ends the
// process at once with it. Needs the QApplication still there.
int end_program(int status);

} // namespace ui
