#include "core/number_text.h"

#include "core/number_fast.h"
#include "core/single_range.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <system_error>
#include <type_traits>
#include <utility>

namespace rudder {

namespace {

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

bool isBlank(char c) {
    return c == ' ';
}

// The point always; the comma only where it is the locale's separator. Where
// the point is the separator the comma groups thousands, so "600,000" there
// means six hundred thousand to the user and must not be read as 600.
bool isSeparator(char c, char decimalSeparator) {
    return c == '.' || (c == ',' && decimalSeparator == ',');
}

// The text reduced to what std::from_chars reads: no blanks, no '+', its
// significant digits alone as d.ddd and the exponent of the leading one, so
// that the reading of its value cannot hang on how long the text spells it
// ("0,000…001e1000000" is as large as "1e-1" says). And that exponent, which
// tells overflow from underflow and decides the far-out cases at once.
struct Normalised {
    std::string text;
    // The value lies in [10^lead, 10^(lead+1)); meaningless for zero.
    long long lead = 0;
    bool negative = false;
    bool zero = true;
};

// Far beyond any text's length, so that the sums of counts and exponents
// below neither overflow nor lose their sign.
constexpr long long countClamp = 1'000'000'000'000'000;

long long clampedStep(long long count, long long add) {
    return std::min(count + add, countClamp);
}

Normalised normalise(std::string_view in, char decimalSeparator) {
    std::size_t i = 0;
    std::size_t end = in.size();
    while (i < end && isBlank(in[i])) {
        ++i;
    }
    while (end > i && isBlank(in[end - 1])) {
        --end;
    }

    Normalised out;
    // Within the text's own length but for a longer exponent, so that a
    // short text needs no storage beyond the string's own.
    out.text.reserve(end - i + 4);
    if (i < end && (in[i] == '+' || in[i] == '-')) {
        out.negative = in[i] == '-';
        if (out.negative) {
            out.text.push_back('-');
        }
        ++i;
    }

    long long intDigits = 0; // significant ones, before the separator
    long long leadingFractionZeros = 0;
    std::size_t significant = 0;
    bool digits = false;
    bool separator = false;
    for (; i < end && (isDigit(in[i]) || isSeparator(in[i], decimalSeparator)); ++i) {
        const char c = in[i];
        if (isSeparator(c, decimalSeparator)) {
            if (separator) {
                throw ConversionError(ConversionFault::NotANumber);
            }
            separator = true;
            continue;
        }
        digits = true;
        if (significant == 0 && c == '0') {
            if (separator) {
                leadingFractionZeros = clampedStep(leadingFractionZeros, 1);
            }
            continue;
        }
        if (significant == 1) {
            out.text.push_back('.');
        }
        out.text.push_back(c);
        ++significant;
        if (!separator) {
            intDigits = clampedStep(intDigits, 1);
        }
    }
    if (!digits) {
        throw ConversionError(ConversionFault::NotANumber);
    }
    out.zero = significant == 0;
    out.lead = intDigits > 0 ? intDigits - 1 : -1 - leadingFractionZeros;

    if (i < end && (in[i] == 'e' || in[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < end && (in[i] == '+' || in[i] == '-')) {
            negative = in[i] == '-';
            ++i;
        }
        long long exponent = 0;
        bool expDigits = false;
        for (; i < end && isDigit(in[i]); ++i) {
            expDigits = true;
            exponent = std::min(exponent * 10 + (in[i] - '0'), countClamp);
        }
        if (!expDigits) {
            throw ConversionError(ConversionFault::NotANumber);
        }
        out.lead += negative ? -exponent : exponent;
    }
    if (i != end) {
        throw ConversionError(ConversionFault::NotANumber);
    }
    char tail[24] = {'e'};
    const auto written = std::to_chars(tail + 1, tail + sizeof tail, out.lead);
    out.text.append(tail, written.ptr);
    return out;
}

// Beyond this decimal exponent either way every single and double has
// overflowed, or rounds to zero.
constexpr long long farOut = 400;

template <typename Float> Float parse(std::string_view text, char decimalSeparator) {
    if constexpr (std::is_same_v<Float, float>) {
        if (const std::optional<float> quick = detail::simpleSingle(text, decimalSeparator)) {
            return *quick;
        }
    } else {
        if (const std::optional<double> quick = detail::simpleDouble(text, decimalSeparator)) {
            return *quick;
        }
    }
    const Normalised n = normalise(text, decimalSeparator);
    const Float zero = n.negative ? -Float(0) : Float(0);
    if (n.zero || n.lead < -farOut) {
        return zero; // too small for the type rounds to zero, which is no error
    }
    if (n.lead > farOut) {
        throw ConversionError(ConversionFault::OutOfRange);
    }
    Float value{};
    const char* first = n.text.data();
    const char* last = first + n.text.size();
    const auto [ptr, ec] = std::from_chars(first, last, value, std::chars_format::general);
    if (ec == std::errc::result_out_of_range) {
        if (n.lead >= 0) {
            throw ConversionError(ConversionFault::OutOfRange);
        }
        return zero;
    }
    if (ec != std::errc() || ptr != last) {
        throw ConversionError(ConversionFault::NotANumber);
    }
    return value;
}

const char* faultText(ConversionFault fault) {
    switch (fault) {
    case ConversionFault::NotANumber:
        return "text is not a number";
    case ConversionFault::OutOfRange:
        return "number out of range";
    case ConversionFault::NotPositive:
        return "number not above zero";
    }
    return "conversion error";
}

} // namespace

ConversionError::ConversionError(ConversionFault fault)
    : std::runtime_error(faultText(fault)), fault_(fault) {}

float parseSingle(std::string_view text, char decimalSeparator) {
    return parse<float>(text, decimalSeparator);
}

double parseDouble(std::string_view text, char decimalSeparator) {
    return parse<double>(text, decimalSeparator);
}

float parsePercent(std::string_view text, char decimalSeparator) {
    const double fraction = parseDouble(text, decimalSeparator) / 100;
    if (!detail::fitsSingle(fraction)) {
        throw ConversionError(ConversionFault::OutOfRange);
    }
    const auto held = static_cast<float>(fraction);
    // The print sheet echoes the fraction in per cent; that must fit too.
    if (!detail::fitsSingle(static_cast<double>(held) * 100)) {
        throw ConversionError(ConversionFault::OutOfRange);
    }
    return held;
}

bool readsAsNumber(std::string_view text, char decimalSeparator) {
    try {
        normalise(text, decimalSeparator);
    } catch (const ConversionError&) {
        return false;
    }
    return true;
}

std::string withDecimalSeparator(std::string_view text, char from, char to) {
    std::string out(text);
    if (!readsAsNumber(text, from)) {
        return out; // not a number: kept as typed
    }
    // A number has at most one separator and no other comma or point.
    for (char& c : out) {
        if (isSeparator(c, from)) {
            c = to;
        }
    }
    return out;
}

float fractionToPercent(float fraction) {
    return static_cast<float>(static_cast<double>(fraction) * 100);
}

std::size_t formatSingle(float value, char decimalSeparator, char* out) {
    if (value == 0) {
        *out = '0'; // negative zero as well
        return 1;
    }
    if (const std::size_t quick = detail::plainSevenDigits(value, decimalSeparator, out)) {
        return quick;
    }
    // The widened single is its exact value; general format at precision 7
    // rounds it as %.7g does and already drops trailing zeros.
    const auto result = std::to_chars(out, out + formattedSingleRoom, static_cast<double>(value),
                                      std::chars_format::general, 7);
    for (char* c = out; c != result.ptr; ++c) {
        if (*c == '.') {
            *c = decimalSeparator;
        } else if (*c == 'e') {
            *c = 'E';
        }
    }
    return static_cast<std::size_t>(result.ptr - out);
}

std::string formatSingle(float value, char decimalSeparator) {
    char text[formattedSingleRoom];
    return {text, formatSingle(value, decimalSeparator, text)};
}

} // namespace rudder

namespace rudder {

std::string formatSignificant(double value, int digits, char decimalSeparator) {
    if (value == 0) {
        return "0";
    }
    char buffer[48];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, digits);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == '.') {
            c = decimalSeparator;
        } else if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

std::string fixedDecimals(double value, int decimals) {
    // As %.*f writes it, but never with the C library's locale: a window's
    // process has set that to the user's, whose separator may be a comma.
    std::string text(std::numeric_limits<double>::max_exponent10 + 3 + std::max(decimals, 0), '\0');
    const auto written = std::to_chars(text.data(), text.data() + text.size(), value,
                                       std::chars_format::fixed, std::max(decimals, 0));
    text.resize(static_cast<std::size_t>(written.ptr - text.data()));
    return text;
}

std::string fixedText(double value, int decimals) {
    std::string text = fixedDecimals(value, decimals);
    if (text.find('.') != std::string::npos) {
        while (text.back() == '0') {
            text.pop_back();
        }
        if (text.back() == '.') {
            text.pop_back();
        }
    }
    return text;
}

} // namespace rudder
