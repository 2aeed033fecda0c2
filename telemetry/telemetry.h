// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding of the KORIVA CW beacon: text in, labelled rows out.
// All texts are UTF-8. Nothing here holds state or throws.
#pragma once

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

// A group is exactly two hexadecimal digits, either case. Anything else
// (signs, blanks, other characters) reads as no number.
std::optional<int> hex_to_dec(std::string_view group);
std::optional<BitString> hex_to_bin(std::string_view group);

// The failure sentence for a group that reads as no number.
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
ParameterRows decode_message(std::string_view frame);

// The whole input reading: trim white space, upper-case, keep the last
// sixteen characters and decode them.
ParameterRows decode_beacon(std::string_view text);

// White space as the input reading trims it.
bool is_white_space(char32_t code_point);

// Status bytes. A character other than the expected digit counts as the
// "otherwise" case, and a missing one likewise, so any text decodes.
ParameterRows decode_data1(std::string_view bits);
ParameterRows decode_data2(std::string_view bits);
ParameterRows decode_data3(std::string_view bits);

} // namespace telemetry
