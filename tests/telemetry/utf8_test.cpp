// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf8.h"

#include <gtest/gtest.h>

#include <cstdint>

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

TEST(Utf8, TrimsWhiteSpaceAndFormatCharactersAtTheEndsOnly)
{
    EXPECT_EQ(utf8::trim(" \t\u00A0\u2009abc def\u3000\n"), "abc def");
    EXPECT_EQ(utf8::trim("\u00A0"), "");
    EXPECT_EQ(utf8::trim(""), "");
    EXPECT_EQ(utf8::trim("\u200B\uFEFFab\u200Dc\u2060\u00AD\U000E0001"), "ab\u200Dc");
    // Neither the letters beside format characters nor a malformed tail.
    EXPECT_EQ(utf8::trim("\u200Babc\xC2"), "abc\xC2");
    EXPECT_EQ(utf8::trim("\u061B\u0606x\u200A\u2065"), "\u061B\u0606x\u200A\u2065");
}

TEST(Utf8, FormatCharactersAreUnicodesCategoryCf)
{
    for (const char32_t cp : {U'\u00AD', U'\u0605', U'\u180E', U'\u200B', U'\u200F', U'\u202E',
                              U'\u2064', U'\u2066', U'\uFEFF', U'\uFFFB', U'\U000E0001',
                              U'\U000E007F'})
        EXPECT_TRUE(utf8::is_format(cp)) << std::hex << std::uint32_t(cp);
    for (const char32_t cp : {U' ', U'A', U'\u00AC', U'\u0606', U'\u2065', U'\uFEFE',
                              U'\uFFFC', U'\U000E0002', U'\U000E0080', utf8::replacement})
        EXPECT_FALSE(utf8::is_format(cp)) << std::hex << std::uint32_t(cp);
}

} // namespace
