// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping the input field's text short. Decode reads only the frame at the
// end of the trimmed text, so a huge paste (a whole log) can be cut down to
// a tail that decodes exactly as the whole text does, and the field stays
// quick to type in.
#pragma once

#include <QString>

class QLineEdit;

namespace ui {

// Characters (UTF-16 units) the field keeps at most after a paste.
inline constexpr qsizetype entry_text_limit = 8192;

// A text cut down to at most about `limit` units, with where a position in
// the whole text lands in it. Kept: [from, gap_from) and [gap_to, end of
// the whole text).
struct KeptText {
    QString text;
    qsizetype from = 0;
    qsizetype gap_from = 0;
    qsizetype gap_to = 0;
    qsizetype lead = 0; // units put before the kept part (see below)

    qsizetype map(qsizetype position) const;
};

// The whole text when it is within `limit`. Otherwise: the content's tail
// and the last quarter of `limit` of its trailing white space, the white
// space between them dropped, so that typing at the end goes on as with
// the whole text.
// When the kept part would start with white space that trimming would take
// into the frame, the content's last character before it goes in front
// (`lead`), so the trimmed text ends in the same sixteen characters.
// `limit` must be well above the frame's length.
KeptText kept_text(const QString& text, qsizetype limit = entry_text_limit);

// Pastes, drops and middle-click insertions that would make the field's
// text longer than the limit keep only kept_text() of the result; shorter
// ones are left to the field. Any other way the text grows far past the
// limit is cut down as well.
void keep_entry_text_bounded(QLineEdit* entry, qsizetype limit = entry_text_limit);

} // namespace ui
