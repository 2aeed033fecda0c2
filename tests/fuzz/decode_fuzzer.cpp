// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: whatever text is pasted, the decoders answer with
// well-formed rows and valid UTF-8 on one line, and never crash or hang;
// format characters at the ends change nothing; the reading
// says what its rows say; and a text cut down for the input field reads
// as the whole, also with one more character typed.
#include "telemetry.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

// Deliberately independent of the library's own UTF-8 code.
bool is_valid_utf8(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        std::size_t n = 0;
        std::uint32_t cp = 0;
        if (c < 0x80) {
            ++i;
            continue;
        } else if (c >= 0xC2 && c <= 0xDF) {
            n = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            n = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            n = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        if (s.size() - i <= n)
            return false;
        for (std::size_t k = 1; k <= n; ++k) {
            const auto d = static_cast<unsigned char>(s[i + k]);
            if ((d & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (d & 0x3F);
        }
        if ((n == 2 && cp < 0x800) || (n == 3 && (cp < 0x10000 || cp > 0x10FFFF)) ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += n + 1;
    }
    return true;
}

[[noreturn]] void fail(const char* what)
{
    std::fprintf(stderr, "decode_fuzzer: %s\n", what);
    std::abort();
}

// A control character, a line break among them, in a text that is shown on
// one line.
bool has_control(std::string_view s)
{
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        const bool c1 = c == 0xC2 && i + 1 < s.size() &&
                        static_cast<unsigned char>(s[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(s[i + 1]) <= 0x9F;
        if (c < 0x20 || c == 0x7F || c1)
            return true;
    }
    return false;
}

void check_texts(const telemetry::ParameterRows& rows)
{
    for (const auto& row : rows) {
        if (!is_valid_utf8(row.parameter) || !is_valid_utf8(row.value))
            fail("a returned text is not valid UTF-8");
        if (has_control(row.parameter) || has_control(row.value))
            fail("a returned text holds a control character");
    }
}

bool is_bit_string(std::string_view s)
{
    if (s.size() != 8)
        return false;
    for (const char c : s) {
        if (c != '0' && c != '1')
            return false;
    }
    return true;
}

constexpr std::array<std::string_view, 8> labels{
    "BAT-V (Battery Voltage)",     "BAT-I (Battery Current)",
    "BAT-T (Battery Temperature)", "BPB-T (Circuit Board Temperature)",
    "RAW-I (Power Supply Current)", "data1", "data2", "data3"};

// The input field's cut of a long paste, at a limit the input's first byte
// picks so that most inputs are cut somewhere.
void check_kept_text(std::string_view text, const telemetry::ParameterRows& rows)
{
    const std::size_t limit =
        telemetry::kept_text_min_limit + (text.empty() ? 0 : static_cast<unsigned char>(text[0]));
    const telemetry::KeptText kept = telemetry::kept_text(text, limit);
    if (kept.text.size() > limit + 4)
        fail("the kept text is longer than the limit");
    if (text.size() <= limit && kept.text != text)
        fail("a text within the limit was not kept whole");
    if (telemetry::read_beacon(kept.text).rows != rows)
        fail("the kept text decodes otherwise than the whole");
    if (kept.text.substr(kept.lead) !=
        std::string(text.substr(kept.from, kept.gap_from - kept.from)) +
            std::string(text.substr(kept.gap_to)))
        fail("the kept text is not the whole text's pieces");
    if (kept.map(text.size()) != kept.text.size())
        fail("the whole text's end does not map to the kept text's end");
    // Typing at the end: whole characters, as a field types them (a stray
    // continuation byte could merge with a malformed tail, which a field's
    // text never has).
    std::string whole(text);
    for (const std::string_view typed : {"7", " ", "\xE3\x80\x80", "\xF0\x9F\x93\xA1"}) {
        if (telemetry::read_beacon(kept.text + std::string(typed)).rows !=
            telemetry::read_beacon(whole + std::string(typed)).rows)
            fail("the kept text decodes otherwise after a typed character");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const telemetry::Reading reading = telemetry::read_beacon(text);
    const telemetry::ParameterRows& rows = reading.rows;
    check_texts(rows);
    if (rows.size() == 1) {
        if (rows[0].parameter != "Error")
            fail("a single row that is not \"Error\"");
        if (reading.decoded() || *reading.error != rows[0].value)
            fail("an error row the reading does not call an error");
        for (const auto& bits : reading.status) {
            if (!bits.empty())
                fail("status bytes beside an error");
        }
    } else if (rows.size() == labels.size()) {
        if (!reading.decoded())
            fail("telemetry rows the reading calls an error");
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (rows[i].parameter != labels[i])
                fail("telemetry rows out of order");
        }
        constexpr std::array<std::size_t, 3> expected_rows{8, 3, 6};
        const std::array decoders{telemetry::decode_data1, telemetry::decode_data2,
                                  telemetry::decode_data3};
        for (std::size_t k = 0; k < decoders.size(); ++k) {
            const std::string& bits = rows[5 + k].value;
            if (reading.status[k] != bits)
                fail("a status byte that is not its row's");
            if (!is_bit_string(bits))
                fail("a status row is not eight bits");
            const telemetry::ParameterRows status = decoders[k](bits);
            if (status.size() != expected_rows[k])
                fail("a status decoder returned the wrong number of rows");
            check_texts(status);
        }
    } else {
        fail("neither one error row nor eight telemetry rows");
    }

    // The status decoders on raw text too: public functions, any input.
    const std::size_t counts[]{8, 3, 6};
    const telemetry::ParameterRows raw[]{telemetry::decode_data1(text),
                                         telemetry::decode_data2(text),
                                         telemetry::decode_data3(text)};
    for (std::size_t k = 0; k < 3; ++k) {
        if (raw[k].size() != counts[k])
            fail("a status decoder returned the wrong number of rows for raw text");
        check_texts(raw[k]);
    }

    // And the frame decoder on its own.
    const telemetry::ParameterRows direct = telemetry::decode_message(text);
    check_texts(direct);
    if (direct.size() != 1 && direct.size() != labels.size())
        fail("decode_message returned an odd number of rows");

    // Format characters at the ends (zero-width space, byte-order mark,
    // word joiner) change nothing: they are trimmed as white space is.
    const std::string wrapped = "\xEF\xBB\xBF" + std::string(text) + "\xE2\x81\xA0\xE2\x80\x8B";
    if (telemetry::read_beacon(wrapped).rows != rows)
        fail("format characters at the ends changed the rows");

    check_kept_text(text, rows);
    return 0;
}
