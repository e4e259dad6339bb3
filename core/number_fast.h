#pragma once

// Fast paths of the number conversions for the texts met nearly always:
// short plain decimals in, and results between 0,0001 and 9999999 out. Each
// gives exactly what the general path gives, or nothing, and then the
// general path runs. They matter when a table of a million variants is
// calculated; a window never notices them.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace rudder::detail {

// A text of an optional '-', digits and at most one separator ('.', or ','
// where that is the locale's), with no blanks or exponent, whose digits and
// scale let one exact division give the correctly rounded result.
std::optional<float> simpleSingle(std::string_view text, char decimalSeparator);
std::optional<double> simpleDouble(std::string_view text, char decimalSeparator);

// formatSingle's text for a normal single whose rounding to seven digits
// has a decimal exponent from -4 to 6, the plain-digits form.
std::optional<std::string> plainSevenDigits(float value, char decimalSeparator);

// The same into out, which has room for plainSevenDigitsRoom characters: the
// length written, or 0 where the fast path does not apply.
inline constexpr std::size_t plainSevenDigitsRoom = 16;
std::size_t plainSevenDigits(float value, char decimalSeparator, char* out);

} // namespace rudder::detail
