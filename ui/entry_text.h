// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// The input field's text: how it is read, and how a huge paste (a whole
// log) is cut down to a tail that reads exactly as the whole text does, so
// that the field stays quick to type in. The rule itself is the decoder's
// (telemetry::kept_text); this is its guard on the widget.
#pragma once

#include "telemetry.h"

#include <QtGlobal>

class QLineEdit;
class QString;

namespace ui {

// Bytes of UTF-8 the field keeps at most after a paste, and one character
// more; in UTF-16 units never more than that.
inline constexpr qsizetype entry_text_limit = 8192;

// The input reading of a field's text: the eight telemetry rows or the one
// "Error" row, and what they say.
telemetry::Reading read_beacon_text(const QString& text);

// Pastes, drops and middle-click insertions that would make the field's
// text longer than the limit keep only telemetry::kept_text() of the
// result, as one undo step; shorter ones are left to the field. Any other
// way the text grows far past the limit is cut down as well.
void keep_entry_text_bounded(QLineEdit* entry, qsizetype limit = entry_text_limit);

} // namespace ui
