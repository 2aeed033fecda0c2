// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Cutting a huge paste down to a tail that reads as the whole text. It
// walks the text with the same UTF-8 steps as the input reading, so both
// agree on where every character starts, malformed bytes included.
#include "telemetry.h"
#include "utf8.h"

#include <algorithm>

namespace telemetry {
namespace {

bool is_continuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0U) == 0x80U; }

} // namespace

std::size_t KeptText::map(std::size_t position) const
{
    if (position <= from)
        return lead;
    if (position <= gap_from)
        return position - from + lead;
    if (position < gap_to)
        return gap_from - from + lead;
    return std::min(text.size(), position - from - (gap_to - gap_from) + lead);
}

KeptText kept_text(std::string_view text, std::size_t limit)
{
    limit = std::max(limit, kept_text_min_limit);
    const std::size_t n = text.size();
    if (n <= limit)
        return {std::string(text), 0, n, n, 0};

    // The content between what trimming takes off both ends: [begin, end),
    // as the input reading trims it.
    const std::string_view content = utf8::trim(text);
    const std::size_t begin = static_cast<std::size_t>(content.data() - text.data());
    const std::size_t end = begin + content.size();

    // Trailing white space kept: a quarter of the limit, but at least a
    // frame's worth of characters, for the frame that a typed character ends.
    std::size_t gap_to = n;
    for (std::size_t count = 0; gap_to > end; ++count) {
        const std::size_t size = utf8::decode_before(text, gap_to).size;
        if (count >= frame_length && n - (gap_to - size) > limit / 4)
            break;
        gap_to -= size;
    }
    const std::size_t trailing = n - gap_to;

    // Where the frame starts: sixteen characters back from the content's end.
    std::size_t frame = end;
    for (std::size_t i = 0; i < frame_length && frame > begin; ++i)
        frame -= utf8::decode_before(text, frame).size;

    std::size_t from = std::max(begin, end - std::min(end, limit - trailing));
    while (from < frame && is_continuation(text[from]))
        ++from;
    from = std::min(from, frame);

    std::string lead;
    if (from > begin) {
        // Trimming the kept part must stop at or before the frame.
        bool content_first = false;
        for (std::size_t p = from; p <= frame && p < end;) {
            const utf8::CodePoint cp = utf8::decode_at(text, p);
            if (!utf8::is_trimmed(cp.value)) {
                content_first = true;
                break;
            }
            p += cp.size;
        }
        if (!content_first) {
            // Back over the white space to the content's last character;
            // the content starts at `begin`, before `from`, so there is one.
            std::size_t q = from;
            utf8::CodePoint last = utf8::decode_before(text, q);
            while (utf8::is_trimmed(last.value)) {
                q -= last.size;
                last = utf8::decode_before(text, q);
            }
            lead = text.substr(q - last.size, last.size);
        }
    }
    KeptText kept;
    kept.text.reserve(lead.size() + (end - from) + trailing);
    kept.text.append(lead);
    kept.text.append(text.substr(from, end - from));
    kept.text.append(text.substr(gap_to));
    kept.from = from;
    kept.gap_from = end;
    kept.gap_to = gap_to;
    kept.lead = lead.size();
    return kept;
}

} // namespace telemetry
