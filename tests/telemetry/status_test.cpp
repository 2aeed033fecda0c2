// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "telemetry.h"

#include <gtest/gtest.h>

using telemetry::ParameterRows;

namespace {

// Checks the three status decoders, which turn a string of eight bits into labelled rows. The two
// helpers split rows into columns, so the table of cases compares values alone while one separate
// test fixes the labels and their order. A last test runs each byte value through hex_to_bin and
// decode_data2 and compares the counts with an independent bit reversal.
std::vector<std::string> values(const ParameterRows& rows)
{
    std::vector<std::string> out;
    for (const auto& row : rows)
        out.push_back(row.value);
    return out;
}

std::vector<std::string> labels(const ParameterRows& rows)
{
    std::vector<std::string> out;
    for (const auto& row : rows)
        out.push_back(row.parameter);
    return out;
}

using Decoder = ParameterRows (*)(std::string_view);

struct StatusCase {
    const char* name;
    // A plain function pointer, so that one table and one test body serve all three decoders.
    Decoder decode;
    std::string bits;
    std::vector<std::string> expected;

    friend void PrintTo(const StatusCase& c, std::ostream* os) { *os << c.name; }
};

class StatusByte : public testing::TestWithParam<StatusCase> {};

TEST_P(StatusByte, GivesValues)
{
    EXPECT_EQ(values(GetParam().decode(GetParam().bits)), GetParam().expected);
}

// Bits are numbered from the right in the case names, while the decoders read the text from the
// left. In data2 the first character of each half weighs 1 and the last 8: 10100011 gives 1 + 4 =
// 5 and 4 + 8 = 12. The same first character also sets the switch. Short text is padded on the
// left for data2 only: "1" counts as 00000001, but data1 reads "11" as its first two flags. In
// data3 the last two characters pick the mission: 00 None, 01 Earth, 10 Sun, 11 Unknown.
INSTANTIATE_TEST_SUITE_P(
    Bits, StatusByte,
    testing::Values(
        StatusCase{"data1_all_clear", telemetry::decode_data1, "00000000",
                   {"Off", "Off", "Off", "False", "False", "False", "False", "False"}},
        StatusCase{"data1_all_set", telemetry::decode_data1, "11111111",
                   {"On", "On", "On", "True", "True", "True", "True", "True"}},
        StatusCase{"data1_sample", telemetry::decode_data1, "10110101",
                   {"On", "Off", "On", "True", "False", "True", "False", "True"}},
        StatusCase{"data1_minus_x_cell_only", telemetry::decode_data1, "00010000",
                   {"Off", "Off", "Off", "True", "False", "False", "False", "False"}},
        // Mirrored reading: reserved count, received count, switch.
        StatusCase{"data2_top_bit", telemetry::decode_data2, "10000000", {"1", "0", "On"}},
        StatusCase{"data2_low_nibble", telemetry::decode_data2, "00001111", {"0", "15", "Off"}},
        StatusCase{"data2_bit0_weighs_eight", telemetry::decode_data2, "00000001",
                   {"0", "8", "Off"}},
        StatusCase{"data2_all_set", telemetry::decode_data2, "11111111", {"15", "15", "On"}},
        StatusCase{"data2_sample_a3", telemetry::decode_data2, "10100011", {"5", "12", "On"}},
        StatusCase{"data2_short_text_padded", telemetry::decode_data2, "1", {"0", "8", "Off"}},
        StatusCase{"data3_sample", telemetry::decode_data3, "11100110",
                   {"1", "On", "No Error", "Mission OnGoing", "APRS On", "Sun"}},
        StatusCase{"data3_bit6_ignored", telemetry::decode_data3, "01000000",
                   {"0", "Off", "No Error", "Mission OnGoing", "No APRS", "None"}},
        StatusCase{"data3_all_clear", telemetry::decode_data3, "00000000",
                   {"0", "Off", "No Error", "Mission OnGoing", "No APRS", "None"}},
        StatusCase{"data3_earth", telemetry::decode_data3, "00011101",
                   {"0", "Off", "Error Occurred", "Mission Finished", "APRS On", "Earth"}},
        StatusCase{"data3_unknown_mission", telemetry::decode_data3, "00000011",
                   {"0", "Off", "No Error", "Mission OnGoing", "No APRS", "Unknown"}},
        // Text that is not a bit string falls to each flag's other outcome.
        StatusCase{"data3_empty", telemetry::decode_data3, "",
                   {"0", "Off", "Error Occurred", "Mission Finished", "No APRS", "Unknown"}},
        StatusCase{"data1_short", telemetry::decode_data1, "11",
                   {"On", "On", "Off", "False", "False", "False", "False", "False"}}),
    [](const testing::TestParamInfo<StatusCase>& info) { return std::string(info.param.name); });

TEST(StatusLabels, StandInFixedOrder)
{
    // The labels do not depend on the bits, so one input per decoder is enough. The parentheses
    // around the expected vector keep the preprocessor from splitting it into macro arguments at
    // its commas.
    EXPECT_EQ(labels(telemetry::decode_data1("00000000")),
              (std::vector<std::string>{"Local Current Limiter 5V", "Antenna Deployment PWR Line",
                                        "Transponder PWR Line", "Solar Power on Cell +X",
                                        "Solar Power on Cell +Y", "Solar Power on Cell -Y",
                                        "Solar Power on Cell +Z", "Solar Power on Cell -Z"}));
    EXPECT_EQ(labels(telemetry::decode_data2("00000000")),
              (std::vector<std::string>{"Number of reserved commands",
                                        "Number of received commands",
                                        "KILL Solar cells power supply switch"}));
    EXPECT_EQ(labels(telemetry::decode_data3("00000000")),
              (std::vector<std::string>{"KILL SW Occurrences", "Mission PIC On/Off",
                                        "Mission Error", "Mission END", "APRS Mission",
                                        "Ongoing Mission"}));
}

// Every byte value: the mirrored counts are the bit-reversed nibbles.
TEST(StatusByte, Data2CountsAreMirroredNibbles)
{
    // Swaps the outer two bits and the inner two: 3 (0011) becomes 8 + 4 = 12, and 10 (1010)
    // becomes 4 + 1 = 5.
    const auto reverse_nibble = [](int n) {
        return ((n & 1) << 3) | ((n & 2) << 1) | ((n & 4) >> 1) | ((n & 8) >> 3);
    };
    for (int byte = 0; byte < 256; ++byte) {
        // Spells the byte as two hex digits, high one first: 163 gives "A3". The braces matter, as
        // parentheses would select the constructor that takes a count and a character.
        const auto bits = telemetry::hex_to_bin(std::string{"0123456789ABCDEF"[byte >> 4],
                                                            "0123456789ABCDEF"[byte & 15]});
        // Must stop the test on failure, because the optional is dereferenced next.
        ASSERT_TRUE(bits.has_value());
        const auto rows = values(telemetry::decode_data2(*bits));
        EXPECT_EQ(rows[0], std::to_string(reverse_nibble(byte >> 4))) << byte;
        EXPECT_EQ(rows[1], std::to_string(reverse_nibble(byte & 15))) << byte;
        // The top bit counts twice: it is the switch and also adds 1 to the reserved count, so
        // 0x80 gives 1, 0 and On.
        EXPECT_EQ(rows[2], (byte & 0x80) ? "On" : "Off") << byte;
    }
}

} // namespace
