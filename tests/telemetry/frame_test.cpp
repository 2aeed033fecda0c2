// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "koriva_sample.h"
#include "telemetry.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <cmath>
#include <locale>
#include <optional>

using telemetry::ParameterRow;
using telemetry::ParameterRows;

namespace {

ParameterRows telemetry_rows(const std::array<std::string, 8>& values)
{
    static const std::array<std::string, 8> labels{
        "BAT-V (Battery Voltage)",     "BAT-I (Battery Current)",
        "BAT-T (Battery Temperature)", "BPB-T (Circuit Board Temperature)",
        "RAW-I (Power Supply Current)", "data1", "data2", "data3"};
    ParameterRows rows;
    for (std::size_t i = 0; i < labels.size(); ++i)
        rows.push_back({labels[i], values[i]});
    return rows;
}

ParameterRows error(const std::string& message) { return {{"Error", message}}; }

const ParameterRows sample_rows = koriva_sample::parameter_rows();
const std::string sample_frame(koriva_sample::frame);
const std::string sample_line(koriva_sample::line);

struct BeaconCase {
    const char* name;
    std::string input;
    ParameterRows expected;

    friend void PrintTo(const BeaconCase& c, std::ostream* os) { *os << c.name; }
};

class DecodeBeacon : public testing::TestWithParam<BeaconCase> {};

TEST_P(DecodeBeacon, GivesRows)
{
    EXPECT_EQ(telemetry::read_beacon(GetParam().input).rows, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, DecodeBeacon,
    testing::Values(
        BeaconCase{"sample_frame", sample_frame, sample_rows},
        BeaconCase{"full_beacon_line", sample_line, sample_rows},
        BeaconCase{"lower_case", "c87d80594ab5a3e6", sample_rows},
        BeaconCase{"blanks_around", "   C87D80594AB5A3E6 \t\n", sample_rows},
        BeaconCase{"no_break_space_after", "C87D80594AB5A3E6\u00A0", sample_rows},
        BeaconCase{"ideographic_space_before", "\u3000C87D80594AB5A3E6\u2003", sample_rows},
        BeaconCase{"all_zero", "0000000000000000",
                   telemetry_rows({"0.00 V", "6330.00 mA", "Calculation error", "180.96 °C",
                                   "-1951.00 mA", "00000000", "00000000", "00000000"})},
        BeaconCase{"all_f", "FFFFFFFFFFFFFFFF",
                   telemetry_rows({"6.57 V", "-6432.75 mA", "-62.42 °C", "-298.53 °C",
                                   "11268.20 mA", "11111111", "11111111", "11111111"})},
        BeaconCase{"fifteen_characters", "C87D80594AB5A3E", error("Check your HEX")},
        BeaconCase{"empty", "", error("Check your HEX")},
        BeaconCase{"only_white_space", " \u00A0\t ", error("Check your HEX")},
        // The last sixteen characters are "7D80594AB5A3E6 K".
        BeaconCase{"stray_letter", "C87D80594AB5A3E6 K",
                   error("invalid literal for base-16 integer: ' K'")},
        BeaconCase{"leftmost_bad_group", "ZZ7D8059XXB5A3E6",
                   error("invalid literal for base-16 integer: 'ZZ'")},
        BeaconCase{"bad_group_upper_cased", "C87D80594AB5A3zz",
                   error("invalid literal for base-16 integer: 'ZZ'")},
        BeaconCase{"signed_group", "-1C87D80594AB5A3",
                   error("invalid literal for base-16 integer: '-1'")},
        BeaconCase{"blank_in_group", "C8 F80594AB5A3E6",
                   error("invalid literal for base-16 integer: ' F'")},
        // Multi-byte characters count once and are never cut apart.
        BeaconCase{"e_acute_in_group", "C87D80594AB5A3\u00E9E",
                   error("invalid literal for base-16 integer: '\u00E9E'")},
        BeaconCase{"euro_sign_counts_once", "C87D80594AB5A3\u20AC", error("Check your HEX")},
        BeaconCase{"euro_sign_before_frame", "\u20ACC87D80594AB5A3E6", sample_rows},
        BeaconCase{"fullwidth_digits_are_not_hex",
                   "C87D80594AB5A3\uFF21\uFF21",
                   error("invalid literal for base-16 integer: '\uFF21\uFF21'")},
        // Format characters at the ends are trimmed like white space, as
        // copying from web pages and chat programs leaves them unseen.
        BeaconCase{"zero_width_space_after", "C87D80594AB5A3E6\u200B", sample_rows},
        BeaconCase{"word_joiner_and_byte_order_mark_around",
                   "\uFEFFC87D80594AB5A3E6\u2060 \uFEFF\n", sample_rows},
        BeaconCase{"tag_characters_after", "C87D80594AB5A3E6\U000E0041\U000E007F", sample_rows},
        BeaconCase{"only_format_characters", "\u200B\u200D", error("Check your HEX")},
        // Inside the frame they fail, shown by their code: what the field
        // shows as nothing or as a blank, and a line break, which would
        // split the status line.
        BeaconCase{"zero_width_space_inside", "C87D80594AB5A3E\u200B6",
                   error("invalid literal for base-16 integer: '<U+200B>6'")},
        BeaconCase{"line_break_inside", "C87D80594AB5A3\nE6",
                   error("invalid literal for base-16 integer: '3<U+000A>'")},
        BeaconCase{"tab_inside", "C87D80594AB5\tA3E6",
                   error("invalid literal for base-16 integer: '5<U+0009>'")},
        BeaconCase{"no_break_space_inside", "C87D80594AB5A3\u00A0F",
                   error("invalid literal for base-16 integer: '<U+00A0>F'")},
        BeaconCase{"tag_character_inside", "C87D80594AB5A3\U000E0041F",
                   error("invalid literal for base-16 integer: '<U+E0041>F'")},
        // Malformed UTF-8 is shown as U+FFFD, so the message stays valid text.
        BeaconCase{"malformed_bytes", "C87D80594AB5A3\xC3\xFF",
                   error("invalid literal for base-16 integer: '\uFFFD\uFFFD'")}),
    [](const testing::TestParamInfo<BeaconCase>& info) { return std::string(info.param.name); });

TEST(DecodeMessage, ChecksLengthInCharactersNotBytes)
{
    EXPECT_EQ(telemetry::decode_message(sample_frame), sample_rows);
    EXPECT_EQ(telemetry::decode_message(sample_frame + "F"), error("Check your HEX"));
    // Sixteen characters, eighteen bytes.
    EXPECT_EQ(telemetry::decode_message("C87D80594AB5A3\u00E9\u00E9"),
              error("invalid literal for base-16 integer: '\u00E9\u00E9'"));
}

// What the reading says of its rows, so that no caller reads their texts.
TEST(ReadBeacon, SaysWhetherItFailedAndGivesTheStatusBytes)
{
    struct Case {
        std::string input;
        std::optional<std::string> error;
        std::array<std::string, 3> status;
    };
    const Case cases[] = {
        {sample_line, std::nullopt,
         {sample_rows[5].value, sample_rows[6].value, sample_rows[7].value}},
        {"00000000000000ff", std::nullopt, {"00000000", "00000000", "11111111"}},
        {"", "Check your HEX", {}},
        {"C87D80594AB5A3ZZ", "invalid literal for base-16 integer: 'ZZ'", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.input);
        const telemetry::Reading reading = telemetry::read_beacon(c.input);
        EXPECT_EQ(reading.error, c.error);
        EXPECT_EQ(reading.decoded(), !c.error.has_value());
        EXPECT_EQ(reading.status, c.status);
        if (c.error) {
            EXPECT_EQ(reading.rows, error(*c.error));
            continue;
        }
        // The status bytes are the rows' own, data1 to data3 in their places.
        ASSERT_EQ(reading.rows.size(), 8U);
        for (std::size_t i = 0; i < c.status.size(); ++i) {
            EXPECT_EQ(reading.rows[5 + i].parameter, "data" + std::to_string(i + 1));
            EXPECT_EQ(reading.rows[5 + i].value, c.status[i]);
        }
    }
}

TEST(ExtractHexPart, KeepsLastSixteenCharacters)
{
    EXPECT_EQ(telemetry::extract_hex_part("KORIVA QZ2KVA QZ2KVB C87D80594AB5A3E6"),
              "C87D80594AB5A3E6");
    EXPECT_EQ(telemetry::extract_hex_part("short"), "short");
    EXPECT_EQ(telemetry::extract_hex_part(""), "");
    EXPECT_EQ(telemetry::extract_hex_part("x\u00E9\u20AC\U0001F6F0ABCDEFGHIJKLMN"),
              "\u20AC\U0001F6F0ABCDEFGHIJKLMN");
}

TEST(HexReading, AcceptsTwoDigitsInEitherCaseOnly)
{
    EXPECT_EQ(telemetry::hex_to_dec("00"), 0);
    EXPECT_EQ(telemetry::hex_to_dec("b5"), 0xB5);
    EXPECT_EQ(telemetry::hex_to_dec("Ff"), 255);
    for (const char* bad : {"", "F", "FFF", "-1", "+F", " F", "F ", "0x", "GG", "\u00E9"})
        EXPECT_FALSE(telemetry::hex_to_dec(bad).has_value()) << "'" << bad << "'";

    EXPECT_EQ(telemetry::hex_to_bin("B5"), "10110101");
    EXPECT_EQ(telemetry::hex_to_bin("01"), "00000001");
    EXPECT_FALSE(telemetry::hex_to_bin("-1").has_value());
    EXPECT_EQ(telemetry::invalid_hex_message("ZZ"), "invalid literal for base-16 integer: 'ZZ'");
}

TEST(Conversions, TemperaturesHaveNoValueOutsideTheirDomain)
{
    EXPECT_TRUE(std::isnan(telemetry::calculate_bat_t(0)));
    EXPECT_TRUE(std::isnan(telemetry::calculate_bat_t(256)));
    EXPECT_TRUE(std::isnan(telemetry::calculate_bat_t(-1)));
    EXPECT_NEAR(telemetry::calculate_bat_t(128), 1185000.0 / 3976.0 - 273.0, 1e-9);
    for (int v = 1; v <= 255; ++v)
        EXPECT_FALSE(std::isnan(telemetry::calculate_bat_t(v))) << v;

    EXPECT_TRUE(std::isnan(telemetry::calculate_bpb_t(531)));
    for (int v = 0; v <= 255; ++v) {
        EXPECT_FALSE(std::isnan(telemetry::calculate_bpb_t(v))) << v;
        if (v > 0) {
            EXPECT_LT(telemetry::calculate_bpb_t(v), telemetry::calculate_bpb_t(v - 1)) << v;
        }
    }
}

// Under a locale with a decimal comma, printf-style formatting would give
// "5,16"; the decoder must not.
TEST(NumberFormatting, IgnoresCommaLocale)
{
    const std::string previous = std::setlocale(LC_ALL, nullptr);
#ifdef _WIN32
    // The MinGW C runtime takes the long Windows name, not "de-DE"; its C++
    // library knows only the "C" locale, so the C library's is the one to set.
    const char* const german = "German_Germany";
    ASSERT_NE(std::setlocale(LC_ALL, german), nullptr) << german << " is not known";
#else
    const char* const german = "de_DE.UTF-8"; // Debian: locales-all
    ASSERT_NE(std::setlocale(LC_ALL, german), nullptr) << german << " is not installed";
    const std::locale previous_global = std::locale::global(std::locale(german));
#endif
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%.2f", 5.16);
    EXPECT_STREQ(buffer, "5,16") << "the locale did not take effect";

    const ParameterRows rows = telemetry::read_beacon("C87D80594AB5A3E6").rows;

#ifndef _WIN32
    std::locale::global(previous_global);
#endif
    std::setlocale(LC_ALL, previous.c_str());
    EXPECT_EQ(rows, sample_rows);
}

TEST(DecodeBeacon, LongPasteDecodesItsLastSixteenCharacters)
{
    std::string paste(1 << 20, 'x');
    paste += " KORIVA QZ2KVA QZ2KVB C87D80594AB5A3E6\n";
    EXPECT_EQ(telemetry::read_beacon(paste).rows, sample_rows);
}

} // namespace
