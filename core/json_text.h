#pragma once

// Texts as JSON strings, for every JSON the program writes (design files,
// the command line's results and diagrams), so that each escapes alike.

#include <cstddef>
#include <string>
#include <string_view>

namespace rudder {

// What a lead byte begins in UTF-8: the length of its sequence (0: none,
// also for an ASCII byte) and the range of the byte after it; the others are
// 0x80-0xBF. Neither overlong forms nor surrogates are well formed.
struct Utf8Lead {
    int length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
};
Utf8Lead utf8Lead(unsigned char lead);

// The length of the well-formed UTF-8 sequence at the start of text, or 0
// (for an ASCII byte as well).
std::size_t utf8Sequence(std::string_view text);

// The value as a JSON string, quotes included, appended to out: quotes,
// backslashes and control characters escaped; U+FEFF escaped too, since
// readers take it for a byte order mark at the start of a string and drop
// it; bytes that are not UTF-8 become U+FFFD, so that the output is always
// valid.
void appendJsonString(std::string& out, std::string_view value);

} // namespace rudder
