// SPDX-FileCopyrightText: 2026 QX7RNB
// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: whatever text is pasted, the decoders answer with
// well-formed rows and valid UTF-8, and never crash or hang.
#include "telemetry.h"

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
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

void check_texts(const telemetry::ParameterRows& rows)
{
    for (const auto& row : rows) {
        if (!is_valid_utf8(row.parameter) || !is_valid_utf8(row.value))
            fail("a returned text is not valid UTF-8");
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

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);

    const telemetry::ParameterRows rows = telemetry::decode_beacon(text);
    check_texts(rows);
    if (rows.size() == 1) {
        if (rows[0].parameter != "Error")
            fail("a single row that is not \"Error\"");
    } else if (rows.size() == labels.size()) {
        for (std::size_t i = 0; i < labels.size(); ++i) {
            if (rows[i].parameter != labels[i])
                fail("telemetry rows out of order");
        }
        constexpr std::array<std::size_t, 3> expected_rows{8, 3, 6};
        const std::array decoders{telemetry::decode_data1, telemetry::decode_data2,
                                  telemetry::decode_data3};
        for (std::size_t k = 0; k < decoders.size(); ++k) {
            const std::string& bits = rows[5 + k].value;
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
    return 0;
}
