#include "core/text_match.h"

#include <array>

namespace rudder {

namespace {

// The spaces of Unicode (its category Zs) and the tab, in UTF-8: a
// spreadsheet or a word processor puts no-break and thin spaces where a
// person sees only a space. Not the byte order mark, a space of no width
// that marks the start of a file.
constexpr std::array<std::string_view, 18> spaces = {
    " ",      "\t",     "\u00A0", "\u1680", "\u2000", "\u2001", "\u2002", "\u2003", "\u2004",
    "\u2005", "\u2006", "\u2007", "\u2008", "\u2009", "\u200A", "\u202F", "\u205F", "\u3000",
};

// Whether a space may start at the byte: the first bytes of those above.
bool mayStartSpace(char c) {
    switch (static_cast<unsigned char>(c)) {
    case ' ':
    case '\t':
    case 0xC2:
    case 0xE1:
    case 0xE2:
    case 0xE3:
        return true;
    default:
        return false;
    }
}

} // namespace

std::size_t spaceAt(std::string_view text) {
    if (text.empty() || !mayStartSpace(text.front())) {
        return 0;
    }
    for (const std::string_view s : spaces) {
        if (text.substr(0, s.size()) == s) {
            return s.size();
        }
    }
    return 0;
}

std::string_view trimmed(std::string_view text) {
    while (const std::size_t n = spaceAt(text)) {
        text.remove_prefix(n);
    }
    for (bool more = true; more && !text.empty();) {
        more = false;
        const auto last = static_cast<unsigned char>(text.back());
        if (last < 0x80 && last != ' ' && last != '\t') {
            break; // nearly every text ends so
        }
        for (const std::string_view s : spaces) {
            if (text.size() >= s.size() && text.substr(text.size() - s.size()) == s) {
                text.remove_suffix(s.size());
                more = true;
                break;
            }
        }
    }
    return text;
}

std::string foldedCase(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Zero past the end, so a lone 0xD0 as the last byte is copied unchanged.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0U;
        if (c >= 'A' && c <= 'Z') {
            out.push_back(static_cast<char>(c + ('a' - 'A')));
        } else if (c == 0xD0 && next >= 0x90 && next <= 0x9F) { // А-П
            out.push_back('\xD0');
            out.push_back(static_cast<char>(next + 0x20));
            ++i;
        } else if (c == 0xD0 && next >= 0xA0 && next <= 0xAF) { // Р-Я
            // In lower case these letters follow 0xD1: Р, D0 A0, becomes D1 80.
            out.push_back('\xD1');
            out.push_back(static_cast<char>(next - 0x20));
            ++i;
        } else if (c == 0xD0 && next == 0x81) { // Ё
            out.append("\xD1\x91");
            ++i;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

} // namespace rudder
