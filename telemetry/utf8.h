// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Minimal UTF-8 walking for the input reading. Malformed bytes decode as
// U+FFFD one byte at a time, so whatever is re-encoded is valid UTF-8.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace telemetry::utf8 {

inline constexpr char32_t replacement = U'\uFFFD';

struct CodePoint {
    char32_t value;
    std::size_t size; // bytes taken in the source text
};

// The code point starting at text[pos]; pos < text.size().
CodePoint decode_at(std::string_view text, std::size_t pos);

// The code point ending just before text[end]; 0 < end <= text.size().
CodePoint decode_before(std::string_view text, std::size_t end);

void append(std::string& out, char32_t cp);

bool is_white_space(char32_t cp);

// Unicode's format characters (category Cf): zero-width space, word
// joiner, byte-order mark and the like, which copying from web pages and
// chat programs leaves in a text unseen.
bool is_format(char32_t cp);

// What trimming takes off either end: white space and format characters.
bool is_trimmed(char32_t cp);

// Characters that show as nothing, or as a blank that cannot be told from
// another: controls, format characters and white space but the plain blank.
bool is_invisible(char32_t cp);

// The text without white space and format characters at either end; a view
// into the same text.
std::string_view trim(std::string_view text);

} // namespace telemetry::utf8
