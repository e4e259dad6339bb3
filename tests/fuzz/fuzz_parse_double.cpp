// parseDouble and the per-cent step on any bytes: finite numbers that agree
// with each other, or a ConversionError.

#include "core/number_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

namespace {

void check(std::string_view text, char separator) {
    double value = 0;
    try {
        value = rudder::parseDouble(text, separator);
    } catch (const rudder::ConversionError&) {
        return;
    }
    if (!std::isfinite(value)) {
        std::abort();
    }
    // A text that reads as a double reads as a single too, unless too large.
    try {
        const float single = rudder::parseSingle(text, separator);
        if (!std::isfinite(single)) {
            std::abort();
        }
    } catch (const rudder::ConversionError& e) {
        if (e.fault() != rudder::ConversionFault::OutOfRange
            || std::fabs(value) < std::numeric_limits<float>::max()) {
            std::abort();
        }
    }
    try {
        const float fraction = rudder::parsePercent(text, separator);
        if (!std::isfinite(fraction) || !std::isfinite(rudder::fractionToPercent(fraction))) {
            std::abort();
        }
    } catch (const rudder::ConversionError& e) {
        if (e.fault() != rudder::ConversionFault::OutOfRange) {
            std::abort();
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char separator : {',', '.'}) {
        check(text, separator);
    }
    return 0;
}
