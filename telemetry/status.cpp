// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "telemetry.h"

#include <array>
#include <span>

namespace telemetry {
namespace {

// The bits of a field, as text, matched against a short list of choices.
struct Choice {
    std::string_view bits;
    std::string_view text;
};

struct Field {
    std::size_t position; // from the left, 0 = most significant bit
    std::size_t width;
    std::string_view label;
    std::span<const Choice> choices;
    std::string_view otherwise;
};

constexpr Choice on[]{{"1", "On"}};
constexpr Choice is_true[]{{"1", "True"}};

// PWR_5VO, PWR_ANT_DEP, PWR_COM, SAP_MINUS_X, SAP_PLUS_Y, SAP_MINUS_Y,
// SAP_PLUS_Z, SAP_MINUS_Z. Bit 4's field is named for the minus-X face,
// but its row is labelled "+X": no row names the minus-X face.
constexpr std::array data1_fields{
    Field{0, 1, "Local Current Limiter 5V", on, "Off"},
    Field{1, 1, "Antenna Deployment PWR Line", on, "Off"},
    Field{2, 1, "Transponder PWR Line", on, "Off"},
    Field{3, 1, "Solar Power on Cell +X", is_true, "False"},
    Field{4, 1, "Solar Power on Cell +Y", is_true, "False"},
    Field{5, 1, "Solar Power on Cell -Y", is_true, "False"},
    Field{6, 1, "Solar Power on Cell +Z", is_true, "False"},
    Field{7, 1, "Solar Power on Cell -Z", is_true, "False"},
};

constexpr Choice kill_count[]{{"1", "1"}};
constexpr Choice no_error[]{{"0", "No Error"}};
constexpr Choice ongoing[]{{"0", "Mission OnGoing"}};
constexpr Choice aprs_on[]{{"1", "APRS On"}};
constexpr Choice missions[]{{"00", "None"}, {"01", "Earth"}, {"10", "Sun"}};

// KILL_COUNTER (the top bit alone), MISSION_PIC_ON_OFF, MIS_ERROR_FLAG,
// MIS_END_FLAG, APRS_FLAG, CURRENT_MIS. Bit 6 belongs to no field.
constexpr std::array data3_fields{
    Field{0, 1, "KILL SW Occurrences", kill_count, "0"},
    Field{2, 1, "Mission PIC On/Off", on, "Off"},
    Field{3, 1, "Mission Error", no_error, "Error Occurred"},
    Field{4, 1, "Mission END", ongoing, "Mission Finished"},
    Field{5, 1, "APRS Mission", aprs_on, "No APRS"},
    Field{6, 2, "Ongoing Mission", missions, "Unknown"},
};

ParameterRows decode_fields(std::string_view bits, std::span<const Field> fields)
{
    ParameterRows rows;
    rows.reserve(fields.size());
    for (const Field& field : fields) {
        // A field past the end of a short text matches no choice.
        const std::string_view value =
            field.position < bits.size() ? bits.substr(field.position, field.width)
                                         : std::string_view{};
        std::string_view text = field.otherwise;
        for (const Choice& choice : field.choices) {
            if (value == choice.bits)
                text = choice.text;
        }
        rows.push_back({std::string(field.label), std::string(text)});
    }
    return rows;
}

} // namespace

ParameterRows decode_data1(std::string_view bits) { return decode_fields(bits, data1_fields); }

ParameterRows decode_data2(std::string_view bits)
{
    // Read mirrored: after padding to eight characters and reversing,
    // position i holds bit i. Each half is then read most significant
    // digit first, so bit 0 weighs 8 in the received count and bit 7,
    // which is also the kill switch, weighs 1 in the reserved count.
    std::array<char, 8> mirrored{'0', '0', '0', '0', '0', '0', '0', '0'};
    for (std::size_t i = 0; i < mirrored.size() && i < bits.size(); ++i)
        mirrored[i] = bits[bits.size() - 1 - i];

    const auto count = [&mirrored](std::size_t first) {
        int value = 0;
        for (std::size_t i = first; i < first + 4; ++i)
            value = value * 2 + (mirrored[i] == '1' ? 1 : 0);
        return std::to_string(value);
    };
    return {
        {"Number of reserved commands", count(4)},
        {"Number of received commands", count(0)},
        {"KILL Solar cells power supply switch", mirrored[7] == '1' ? "On" : "Off"},
    };
}

ParameterRows decode_data3(std::string_view bits) { return decode_fields(bits, data3_fields); }

} // namespace telemetry
