#pragma once

// Every number the user gives or is shown, in a window, a design file or a
// table of variants, reaches the calculation as text and leaves it as text;
// these functions are the one place where text and number turn into each
// other. They never ask the process for its locale, which Qt or the C
// library may have set to anything: the caller says which separator its user
// writes, ',' or '.', so the same text reads the same everywhere.
//
// Accepted text: optional blanks, an optional + or -, digits with at most one
// decimal separator, at least one digit, an optional exponent (E or e,
// optional sign, digits), optional blanks. Nothing else converts: no group
// separators, no inf or nan, no hexadecimal.
//
// The separator read is the one passed, and the point besides it: a user of
// a comma locale may type 1,5 or 1.5. Where the point is the separator, a
// comma is a group separator to the user ("600,000" for six hundred
// thousand), so it is refused as NotANumber rather than read as a decimal.

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace rudder {

enum class ConversionFault {
    NotANumber, // the text is not a number in the form above
    OutOfRange, // a number, but too large in magnitude for its type
    // A number, but not above zero, in a field that takes only such; never
    // from the conversions here, which take any sign.
    NotPositive,
};

class ConversionError : public std::runtime_error {
public:
    explicit ConversionError(ConversionFault fault);
    ConversionFault fault() const noexcept { return fault_; }

private:
    ConversionFault fault_;
};

// The denoted number rounded once, correctly, to the nearest single. A value
// that rounds to a subnormal or to zero is no error; one that rounds beyond
// the largest single is OutOfRange. decimalSeparator is the locale's: with
// ',' both the comma and the point are read as the decimal separator, with
// '.' only the point.
float parseSingle(std::string_view text, char decimalSeparator);

// The same in double precision, with the same separators.
double parseDouble(std::string_view text, char decimalSeparator);

// An efficiency typed in per cent, held as a fraction: parsed as a double,
// divided by 100 in double and rounded once to single ("65" gives 0.649999976).
// It reads the separators that parseDouble reads for decimalSeparator.
// OutOfRange where the fraction, or its echo in per cent, would not fit a single.
float parsePercent(std::string_view text, char decimalSeparator);

// The per-cent echo of a fraction held by parsePercent: times 100 in double,
// rounded to single. parsePercent("65") comes back as 65.
float fractionToPercent(float fraction);

// Whether the text is a number in the form above with those separators, of
// any magnitude.
bool readsAsNumber(std::string_view text, char decimalSeparator);

// A text that reads as a number with the separators of `from` (any
// magnitude), with its separator made `to`; any other text comes back exactly
// as it was. Design files keep numbers with a point, the windows show the
// locale's.
std::string withDecimalSeparator(std::string_view text, char from, char to);

// At most 7 significant digits of the exact value (as %.7g rounds), without
// trailing zeros or a trailing separator; plain digits for decimal exponents
// from -4 to 6, otherwise a mantissa and an exponent like 1,234568E+07 or
// 5E-05, with decimalSeparator as the separator. Negative zero is written 0.
// The value must be finite.
std::string formatSingle(float value, char decimalSeparator);

// At most `digits` significant digits (1 to 17) of a double, in the form
// formatSingle writes: formatSignificant(float, 7) is formatSingle's text.
// For a document that shows a quantity to the digits its figures support.
std::string formatSignificant(double value, int digits, char decimalSeparator);

// A finite value with `decimals` digits after a point, as %.*f rounds it in
// the C locale, whatever locale the process has set: "3.0".
std::string fixedDecimals(double value, int decimals);
// The same without its trailing zeros or a bare point: never an exponent,
// for a number that a person writes out ("134.3", "600000").
std::string fixedText(double value, int decimals);

// The same text written into out, which has room for formattedSingleRoom
// characters; returns its length. For writing many numbers without a string
// for each.
inline constexpr std::size_t formattedSingleRoom = 32;
std::size_t formatSingle(float value, char decimalSeparator, char* out);

} // namespace rudder
