#include "json_text.h"

namespace rudder {

std::size_t utf8Sequence(std::string_view text) {
    const auto at = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = at(0);
    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return 0;
    }
    if (text.size() < length || at(1) < low || at(1) > high) {
        return 0;
    }
    for (std::size_t i = 2; i < length; ++i) {
        if (at(i) < 0x80 || at(i) > 0xBF) {
            return 0;
        }
    }
    return length;
}

void appendJsonString(std::string& out, std::string_view value) {
    static constexpr char hex[] = "0123456789abcdef";
    constexpr std::string_view byteOrderMark = "\xEF\xBB\xBF";
    out.push_back('"');
    while (!value.empty()) {
        const auto c = static_cast<unsigned char>(value.front());
        if (c >= 0x80) {
            const std::size_t length = utf8Sequence(value);
            if (length == 0) {
                out.append("\xEF\xBF\xBD");
                value.remove_prefix(1);
            } else {
                const std::string_view character = value.substr(0, length);
                out.append(character == byteOrderMark ? "\\ufeff" : character);
                value.remove_prefix(length);
            }
            continue;
        }
        if (c == '"' || c == '\\') {
            out.push_back('\\');
            out.push_back(static_cast<char>(c));
        } else if (c < 0x20) {
            out.append("\\u00");
            out.push_back(hex[c >> 4]);
            out.push_back(hex[c & 0xF]);
        } else {
            out.push_back(static_cast<char>(c));
        }
        value.remove_prefix(1);
    }
    out.push_back('"');
}

} // namespace rudder
