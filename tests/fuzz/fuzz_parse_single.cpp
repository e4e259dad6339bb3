// parseSingle on any bytes: a finite single, or a ConversionError.

#include "core/number_text.h"

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

// Gives the same bytes to parseSingle twice, once with a decimal comma and once with a point. Only
// a ConversionError counts as a refusal; an infinite or NaN result aborts the run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const char separator : {',', '.'}) {
        try {
            const float value = rudder::parseSingle(text, separator);
            if (!std::isfinite(value)) {
                std::abort();
            }
        } catch (const rudder::ConversionError&) {
        }
    }
    return 0;
}
