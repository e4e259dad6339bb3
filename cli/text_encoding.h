#pragma once

// The two encodings a table of variants comes in: UTF-8, as LibreOffice and
// "CSV UTF-8" write it, and Windows-1251, the code page in which a Russian
// Excel saves plain CSV.

#include "json_text.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace rudder::cli {

using rudder::utf8Sequence;

// Whether text is UTF-8 throughout; where more follows it, a sequence that
// the end of text cut short counts as UTF-8.
bool looksLikeUtf8(std::string_view text, bool moreFollows);

// Appends text, read as Windows-1251, in UTF-8.
void appendWindows1251AsUtf8(std::string& out, std::string_view text);

} // namespace rudder::cli
