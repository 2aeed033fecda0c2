// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf8.h"

#include <gtest/gtest.h>

namespace utf8 = telemetry::utf8;

namespace {

TEST(Utf8, DecodesBothWaysAlike)
{
    const std::string text = "a\u00E9\u20AC\U0001F6F0";
    std::vector<char32_t> forward;
    for (std::size_t pos = 0; pos < text.size();) {
        const auto cp = utf8::decode_at(text, pos);
        forward.push_back(cp.value);
        pos += cp.size;
    }
    std::vector<char32_t> backward;
    for (std::size_t end = text.size(); end > 0;) {
        const auto cp = utf8::decode_before(text, end);
        backward.insert(backward.begin(), cp.value);
        end -= cp.size;
    }
    const std::vector<char32_t> expected{U'a', U'\u00E9', U'\u20AC', U'\U0001F6F0'};
    EXPECT_EQ(forward, expected);
    EXPECT_EQ(backward, expected);
}

TEST(Utf8, MalformedBytesBecomeReplacementOneByOne)
{
    struct Case {
        const char* name;
        std::string bytes;
    };
    for (const Case& c : {Case{"lone continuation", "\x80"}, Case{"truncated", "\xE2\x82"},
                          Case{"overlong", "\xC0\xAF"}, Case{"surrogate", "\xED\xA0\x80"},
                          Case{"past U+10FFFF", "\xF4\x90\x80\x80"}, Case{"invalid lead", "\xFF"}}) {
        const auto first = utf8::decode_at(c.bytes, 0);
        EXPECT_EQ(first.value, utf8::replacement) << c.name;
        EXPECT_EQ(first.size, 1u) << c.name;
        const auto last = utf8::decode_before(c.bytes, c.bytes.size());
        EXPECT_EQ(last.value, utf8::replacement) << c.name;
        EXPECT_EQ(last.size, 1u) << c.name;
    }
}

TEST(Utf8, TrimsUnicodeWhiteSpaceOnly)
{
    EXPECT_EQ(utf8::trim(" \t\u00A0\u2009abc def\u3000\n"), "abc def");
    EXPECT_EQ(utf8::trim("\u00A0"), "");
    EXPECT_EQ(utf8::trim(""), "");
    // Zero-width space is not white space, and a malformed tail stays.
    EXPECT_EQ(utf8::trim("\u200Babc\xC2"), "\u200Babc\xC2");
}

} // namespace
