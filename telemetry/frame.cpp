// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "telemetry.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <limits>

namespace telemetry {
namespace {

constexpr double no_value = std::numeric_limits<double>::quiet_NaN();

struct Channel {
    std::string_view label;
    double (*convert)(int);
    std::string_view unit;
};

// Bytes 1 to 5 of the frame, in display order.
constexpr std::array channels{
    Channel{"BAT-V (Battery Voltage)", calculate_bat_v, "V"},
    Channel{"BAT-I (Battery Current)", calculate_bat_i, "mA"},
    Channel{"BAT-T (Battery Temperature)", calculate_bat_t, "°C"},
    Channel{"BPB-T (Circuit Board Temperature)", calculate_bpb_t, "°C"},
    Channel{"RAW-I (Power Supply Current)", calculate_raw_i, "mA"},
};

// Bytes 6 to 8, shown as bit strings.
constexpr std::array status_labels{std::string_view{"data1"}, std::string_view{"data2"},
                                   std::string_view{"data3"}};

static_assert(status_labels.size() == status_byte_count);
static_assert(channels.size() + status_labels.size() == frame_length / 2);

constexpr int hex_digit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}

// Fixed-point, two decimals, independent of the C and C++ locales.
std::string format_value(double value, std::string_view unit)
{
    if (std::isnan(value))
        return "Calculation error";
    std::array<char, 64> buffer{};
    const auto [end, ec] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                         std::chars_format::fixed, 2);
    if (ec != std::errc{})
        return "Calculation error";
    std::string text(buffer.data(), end);
    text += ' ';
    text += unit;
    return text;
}

BitString byte_to_bin(int byte)
{
    BitString bits(8, '0');
    for (std::size_t i = 0; i < bits.size(); ++i) {
        if ((byte >> (7 - i)) & 1)
            bits[i] = '1';
    }
    return bits;
}

// "<U+200B>": at least four upper-case hex digits, as Unicode writes codes.
std::string code_text(char32_t cp)
{
    std::array<char, 8> digits{};
    const auto [end, ec] = std::to_chars(digits.data(), digits.data() + digits.size(),
                                         static_cast<std::uint32_t>(cp), 16);
    std::string hex(digits.data(), ec == std::errc{} ? end : digits.data());
    for (char& c : hex) {
        if (c >= 'a' && c <= 'f')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return "<U+" + std::string(4 - std::min<std::size_t>(4, hex.size()), '0') + hex + '>';
}

Reading failure(std::string message)
{
    Reading reading;
    reading.rows = {ParameterRow{"Error", message}};
    reading.error = std::move(message);
    return reading;
}

} // namespace

std::optional<int> hex_to_dec(std::string_view group)
{
    if (group.size() != 2)
        return std::nullopt;
    const int high = hex_digit(group[0]);
    const int low = hex_digit(group[1]);
    if (high < 0 || low < 0)
        return std::nullopt;
    return high * 16 + low;
}

std::optional<BitString> hex_to_bin(std::string_view group)
{
    const std::optional<int> value = hex_to_dec(group);
    if (!value)
        return std::nullopt;
    return byte_to_bin(*value);
}

std::string invalid_hex_message(std::string_view group)
{
    std::string message = "invalid literal for base-16 integer: '";
    for (std::size_t pos = 0; pos < group.size();) {
        const utf8::CodePoint cp = utf8::decode_at(group, pos);
        if (utf8::is_invisible(cp.value))
            message += code_text(cp.value);
        else
            utf8::append(message, cp.value);
        pos += cp.size;
    }
    message += '\'';
    return message;
}

double calculate_bat_v(int v) { return v * 0.02578; }

double calculate_bat_i(int v) { return v * -50.05 + 6330; }

double calculate_bat_t(int v)
{
    if (v == 0)
        return no_value;
    const double ratio = 256.0 / v - 1.0;
    if (!(ratio > 0.0))
        return no_value;
    const double factor = 3976.0 - 298.0 * std::log(ratio);
    return 1185000.0 / factor - 273.0;
}

double calculate_bpb_t(int v)
{
    const double term = 36.45 - v * 0.06875;
    if (term < 0.0)
        return no_value;
    return (std::sqrt(term) - 5.506) / 0.00352 + 30.0;
}

double calculate_raw_i(int v) { return v * 51.84 - 1951; }

std::string extract_hex_part(std::string_view text)
{
    // Walk back from the end so a long paste is never scanned or copied whole.
    std::array<char32_t, frame_length> tail{};
    std::size_t count = 0;
    std::size_t end = text.size();
    while (end > 0 && count < tail.size()) {
        const utf8::CodePoint cp = utf8::decode_before(text, end);
        tail[count++] = cp.value;
        end -= cp.size;
    }
    std::string part;
    part.reserve(count * 4);
    while (count > 0)
        utf8::append(part, tail[--count]);
    return part;
}

Reading read_frame(std::string_view frame)
{
    std::array<char32_t, frame_length> chars{};
    std::size_t count = 0;
    for (std::size_t pos = 0; pos < frame.size();) {
        if (count == chars.size())
            return failure("Check your HEX");
        const utf8::CodePoint cp = utf8::decode_at(frame, pos);
        chars[count++] = cp.value;
        pos += cp.size;
    }
    if (count != chars.size())
        return failure("Check your HEX");

    std::array<int, frame_length / 2> bytes{};
    for (std::size_t k = 0; k < bytes.size(); ++k) {
        std::string group;
        utf8::append(group, chars[2 * k]);
        utf8::append(group, chars[2 * k + 1]);
        const std::optional<int> value = hex_to_dec(group);
        if (!value)
            return failure(invalid_hex_message(group));
        bytes[k] = *value;
    }

    Reading reading;
    reading.rows.reserve(bytes.size());
    std::size_t k = 0;
    for (const Channel& channel : channels) {
        reading.rows.push_back({std::string(channel.label),
                                format_value(channel.convert(bytes[k++]), channel.unit)});
    }
    for (std::size_t s = 0; s < status_labels.size(); ++s) {
        reading.status[s] = byte_to_bin(bytes[k++]);
        reading.rows.push_back({std::string(status_labels[s]), reading.status[s]});
    }
    return reading;
}

ParameterRows decode_message(std::string_view frame) { return read_frame(frame).rows; }

Reading read_beacon(std::string_view text)
{
    std::string frame = extract_hex_part(utf8::trim(text));
    // ASCII is enough: no other letter upper-cases to a hex digit.
    for (char& c : frame) {
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    }
    return read_frame(frame);
}

} // namespace telemetry
