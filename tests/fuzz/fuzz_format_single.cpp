// formatSingle on any single's bit pattern: a text of the promised form that
// parses back to the same single whenever that single needs no more than 7
// significant digits.

#include "core/number_text.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

// Significant digits of the shortest text that reads back as this single.
int shortestDigits(float value) {
    char buffer[64];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    int digits = 0;
    for (const char* p = buffer; p != result.ptr && *p != 'e'; ++p) {
        digits += *p >= '0' && *p <= '9';
    }
    return digits;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < sizeof(float)) {
        return 0;
    }
    float value;
    std::memcpy(&value, data, sizeof value);
    if (!std::isfinite(value)) {
        return 0; // the calculation never stores one
    }
    for (const char separator : {',', '.'}) {
        const std::string text = rudder::formatSingle(value, separator);
        if (text.empty() || text.size() > 16
            || text.find(separator == ',' ? '.' : ',') != std::string::npos) {
            std::abort();
        }
        const float back = rudder::parseSingle(text, separator); // must convert
        if (shortestDigits(value) <= 7 && back != value) {
            std::abort();
        }
    }
    return 0;
}
