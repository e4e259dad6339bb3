#include "text_encoding.h"

#include <array>
#include <cstdint>

namespace rudder::cli {

namespace {

// Windows-1251 from 0x80 to 0xBF; 0xC0 to 0xFF are А to я in order. 0x98 is
// unassigned and kept as the control character of that number.
constexpr std::array<std::uint16_t, 64> upperHalf = {
    0x0402, 0x0403, 0x201A, 0x0453, 0x201E, 0x2026, 0x2020, 0x2021, 0x20AC, 0x2030, 0x0409,
    0x2039, 0x040A, 0x040C, 0x040B, 0x040F, 0x0452, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x0098, 0x2122, 0x0459, 0x203A, 0x045A, 0x045C, 0x045B, 0x045F, 0x00A0,
    0x040E, 0x045E, 0x0408, 0x00A4, 0x0490, 0x00A6, 0x00A7, 0x0401, 0x00A9, 0x0404, 0x00AB,
    0x00AC, 0x00AD, 0x00AE, 0x0407, 0x00B0, 0x00B1, 0x0406, 0x0456, 0x0491, 0x00B5, 0x00B6,
    0x00B7, 0x0451, 0x2116, 0x0454, 0x00BB, 0x0458, 0x0405, 0x0455, 0x0457,
};

void appendUtf8(std::string& out, std::uint16_t code) {
    if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
    } else {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
    }
    out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
}

} // namespace

bool looksLikeUtf8(std::string_view text, bool moreFollows) {
    while (!text.empty()) {
        if (static_cast<unsigned char>(text.front()) < 0x80) {
            text.remove_prefix(1);
            continue;
        }
        const std::size_t length = utf8Sequence(text);
        if (length == 0) {
            // Cut short by the end of text: a lead byte and what follows it
            // so far, all of the right kind.
            return moreFollows && text.size() < 4
                   && utf8Sequence(std::string(text) + "\x80\x80\x80") != 0;
        }
        text.remove_prefix(length);
    }
    return true;
}

void appendWindows1251AsUtf8(std::string& out, std::string_view text) {
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            out.push_back(c);
        } else if (byte >= 0xC0) {
            appendUtf8(out, static_cast<std::uint16_t>(0x0410 + (byte - 0xC0)));
        } else {
            appendUtf8(out, upperHalf[byte - 0x80]);
        }
    }
}

} // namespace rudder::cli
