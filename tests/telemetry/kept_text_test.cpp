// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// A huge paste cut down: what is kept reads as the whole text.
#include "telemetry.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

using telemetry::KeptText;

namespace {

constexpr std::size_t limit = telemetry::kept_text_min_limit;

std::string repeated(const std::string& piece, std::size_t times)
{
    std::string text;
    for (std::size_t i = 0; i < times; ++i)
        text += piece;
    return text;
}

// The checks every kept text passes; empty when it does.
std::string kept_faults(const std::string& text, const KeptText& kept, std::size_t bound)
{
    std::string faults;
    // One character past the limit at most: the lead, up to four bytes.
    if (kept.text.size() > bound + 4)
        faults += "longer than the limit; ";
    if (telemetry::read_beacon(kept.text).rows != telemetry::read_beacon(text).rows)
        faults += "decodes otherwise; ";
    // Typing at the end goes on as it would with the whole text: a digit,
    // a blank, a wide blank and a four-byte character.
    for (const std::string typed : {"7", " ", "\xE3\x80\x80", "\xF0\x9F\x93\xA1"}) {
        if (telemetry::read_beacon(kept.text + typed).rows != telemetry::read_beacon(text + typed).rows)
            faults += "decodes otherwise after typing; ";
    }
    // Pieces of the whole text, in its order.
    if (kept.text.substr(kept.lead) != text.substr(kept.from, kept.gap_from - kept.from) +
                                           text.substr(kept.gap_to))
        faults += "not the whole text's pieces; ";
    if (kept.map(text.size()) != kept.text.size())
        faults += "the end does not map to the end; ";
    return faults;
}

struct KeptCase {
    const char* name;
    std::string text;
};

void PrintTo(const KeptCase& c, std::ostream* os) { *os << c.name; }

class KeptTextReads : public testing::TestWithParam<KeptCase> {};

const std::string frame = "C87D80594AB5A3E6";
const std::string blanks(200, ' ');
const std::string filler(200, 'x');
// U+1F4E1 (satellite antenna): four bytes, one character.
const std::string antenna = "\xF0\x9F\x93\xA1";

TEST_P(KeptTextReads, AsTheWholeText)
{
    const std::string& text = GetParam().text;
    const KeptText kept = telemetry::kept_text(text, limit);
    EXPECT_EQ(kept_faults(text, kept, limit), "");
    if (text.size() <= limit)
        EXPECT_EQ(kept.text, text);
    else
        EXPECT_LT(kept.text.size(), text.size());
}

INSTANTIATE_TEST_SUITE_P(
    Texts, KeptTextReads,
    testing::Values(
        KeptCase{"short_text_as_it_is", "KORIVA QZ2KVA QZ2KVB " + frame},
        KeptCase{"frame_at_the_end", filler + frame},
        KeptCase{"lower_case", filler + "c87d80594ab5a3e6"},
        KeptCase{"trailing_blanks", filler + frame + blanks},
        KeptCase{"only_blanks", blanks + blanks},
        KeptCase{"short_content_in_blanks", blanks + "C87D" + blanks},
        KeptCase{"blank_run_up_to_the_frame", "X" + blanks + "ABC"},
        KeptCase{"blank_run_content_ends_in_it", "Z" + blanks + "C87D8" + blanks},
        KeptCase{"unicode_blanks", filler + frame + repeated("\xE3\x80\x80", 60) +
                                       repeated("\xC2\xA0", 30)},
        KeptCase{"stray_letter_after_frame", filler + frame + " K"},
        KeptCase{"four_byte_characters_around_the_cut", filler + repeated(antenna, 40) + frame},
        KeptCase{"four_byte_characters_in_the_frame", filler + repeated(antenna, 40)},
        KeptCase{"malformed_bytes", filler + "\xE3\x80" + repeated("\x80", 50) + frame},
        KeptCase{"malformed_lead_before_blanks", "AB\xE3" + blanks + "C87D8"}));

TEST(KeptText, MapsPositionsIntoTheKeptText)
{
    const std::string text = filler + frame + blanks;
    const KeptText kept = telemetry::kept_text(text, limit);
    ASSERT_GT(kept.from, 0U);
    EXPECT_EQ(kept.map(0), kept.lead);
    // The frame's first character stays the frame's first character.
    const std::size_t at = kept.map(filler.size());
    EXPECT_EQ(kept.text.substr(at, frame.size()), frame);
    // Inside the dropped white space: where the kept white space starts.
    EXPECT_EQ(kept.map(kept.gap_to - 1), kept.gap_from - kept.from + kept.lead);
    EXPECT_EQ(kept.map(text.size()), kept.text.size());
}

TEST(KeptText, SmallLimitsCountAsTheSmallestOne)
{
    const std::string text = filler + frame;
    EXPECT_EQ(telemetry::kept_text(text, 0).text, telemetry::kept_text(text, limit).text);
}

// Texts of hex digits, letters, blanks of several widths, four-byte
// characters and stray bytes; long blank runs are the hard case.
TEST(KeptText, RandomTextsReadAsTheWhole)
{
    const std::string pieces[] = {"0", "7", "a", "F", "x", "K", " ", "\t", "\n",
                                  "\xE3\x80\x80", "\xC2\xA0", antenna, "\x80", "\xF0"};
    std::mt19937 random(20261217);
    for (int round = 0; round < 3000; ++round) {
        const std::size_t this_limit = limit + random() % 64;
        std::string text;
        const std::size_t length = random() % 400;
        for (std::size_t i = 0; i < length; ++i) {
            if (random() % 20 == 0)
                text += std::string(random() % 200, ' ');
            else
                text += pieces[random() % std::size(pieces)];
        }
        const KeptText kept = telemetry::kept_text(text, this_limit);
        ASSERT_EQ(kept_faults(text, kept, this_limit), "")
            << "limit " << this_limit << ", " << text.size() << " bytes, kept "
            << kept.text.size() << " (lead " << kept.lead << ", from " << kept.from << ", gap "
            << kept.gap_from << "-" << kept.gap_to << ")";
    }
}

} // namespace
