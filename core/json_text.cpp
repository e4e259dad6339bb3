/*
 * Writes text as JSON strings that stay valid UTF-8 whatever bytes come in. appendJsonString
 * consumes the value from the front and asks utf8Sequence for the length of each non-ASCII
 * character, which in turn takes the lead byte's rules from utf8Lead.
 */
#include "core/json_text.h"

namespace rudder {

Utf8Lead utf8Lead(unsigned char lead) {
    if (lead >= 0xC2 && lead <= 0xDF) {
        return {2};
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        // After E0 a byte below A0 would be an overlong form of a code point under U+0800; after
        // ED one above 9F would begin a surrogate.
        return {3, static_cast<unsigned char>(lead == 0xE0 ? 0xA0 : 0x80),
                static_cast<unsigned char>(lead == 0xED ? 0x9F : 0xBF)};
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // The bounds keep the code point within U+10000 to U+10FFFF.
        return {4, static_cast<unsigned char>(lead == 0xF0 ? 0x90 : 0x80),
                static_cast<unsigned char>(lead == 0xF4 ? 0x8F : 0xBF)};
    }
    return {};
}

std::size_t utf8Sequence(std::string_view text) {
    const auto at = [&text](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const Utf8Lead lead = utf8Lead(at(0));
    const auto length = static_cast<std::size_t>(lead.length);
    // The size is tested before at(1) is read. The text itself must not be empty, since at(0) is
    // read unconditionally.
    if (length == 0 || text.size() < length || at(1) < lead.low || at(1) > lead.high) {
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
                // Only one byte is dropped, so scanning resumes at the next: E2 82 41 becomes two
                // U+FFFD and then A.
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
