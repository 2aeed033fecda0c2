// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding of the KORIVA CW beacon: text in, labelled rows out.
// All texts are UTF-8. Nothing here holds state or throws.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace telemetry {

struct ParameterRow {
    std::string parameter;
    std::string value;

    friend bool operator==(const ParameterRow&, const ParameterRow&) = default;
};

using ParameterRows = std::vector<ParameterRow>;

// One status byte in base 2, most significant bit first: eight characters.
using BitString = std::string;

// Length of the frame at the end of the beacon text, in characters.
inline constexpr std::size_t frame_length = 16;

// Bytes 6 to 8 of the frame: "data1" to "data3".
inline constexpr std::size_t status_byte_count = 3;

// What the input reading makes of a text: the rows to show, and what they
// say, so that callers never need to read the rows' texts.
struct Reading {
    // The eight telemetry rows, or the single "Error" row.
    ParameterRows rows;
    // The error row's message; none when the frame decoded.
    std::optional<std::string> error;
    // The status bytes, data1 first; empty when the frame did not decode.
    std::array<BitString, status_byte_count> status{};

    bool decoded() const { return !error; }
};

// A group is exactly two hexadecimal digits, either case. Anything else
// (signs, blanks, other characters) reads as no number.
std::optional<int> hex_to_dec(std::string_view group);
std::optional<BitString> hex_to_bin(std::string_view group);

// The failure sentence for a group that reads as no number. A character
// that would show as nothing or as a blank (a control, a line break, a
// format character, white space but the plain blank) is written as its
// code, <U+200B>, so the sentence shows it and stays on one line.
std::string invalid_hex_message(std::string_view group);

// Housekeeping conversions. The temperatures are NaN where they have no value.
double calculate_bat_v(int v);
double calculate_bat_i(int v);
double calculate_bat_t(int v);
double calculate_bpb_t(int v);
double calculate_raw_i(int v);

// The last sixteen characters (code points) of the text, or all of it.
std::string extract_hex_part(std::string_view text);

// The eight telemetry rows of a sixteen-character frame, or the single
// "Error" row.
Reading read_frame(std::string_view frame);
ParameterRows decode_message(std::string_view frame);

// The whole input reading: trim white space and format characters (such as
// a zero-width space), upper-case, keep the last sixteen characters and
// decode them.
Reading read_beacon(std::string_view text);

// A long text cut down to a tail of about `limit` bytes that the input
// reading reads exactly as the whole text, also once one more character is
// typed at its end. Kept of the whole text: [from, gap_from) and [gap_to,
// its end), the white space between them dropped; at most the last quarter
// of `limit` of the trailing white space stays, but never less than a
// frame's worth.
// When the kept part would start with white space that trimming would take
// into the frame, the content's last character before it goes in front
// (`lead` bytes), so the trimmed text ends in the same sixteen characters.
struct KeptText {
    std::string text;
    std::size_t from = 0;
    std::size_t gap_from = 0;
    std::size_t gap_to = 0;
    std::size_t lead = 0;

    // Where a byte offset in the whole text lands in the kept one.
    std::size_t map(std::size_t position) const;
};

// The smallest limit that always leaves room for a frame of four-byte
// characters beside the trailing white space kept.
inline constexpr std::size_t kept_text_min_limit = 128;

// The whole text when it is within `limit` bytes; otherwise its kept tail,
// at most `limit` plus one character's bytes long. A `limit` below
// kept_text_min_limit counts as that.
KeptText kept_text(std::string_view text, std::size_t limit);

// Status bytes. A character other than the expected digit counts as the
// "otherwise" case, and a missing one likewise, so any text decodes.
ParameterRows decode_data1(std::string_view bits);
ParameterRows decode_data2(std::string_view bits);
ParameterRows decode_data3(std::string_view bits);

} // namespace telemetry
