#include "core/number_fast.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>

namespace rudder::detail {

namespace {

// An exact quotient of two exactly representable numbers is correctly
// rounded only where the arithmetic is done in the type itself.
constexpr bool exactArithmetic = FLT_EVAL_METHOD == 0;

struct Digits {
    std::uint64_t mantissa = 0; // the digits as an integer
    int fractionDigits = 0;
    bool negative = false;
};

// Reads what simpleSingle describes; nothing where the text is anything else
// or has more digits than the fast path takes.
std::optional<Digits> plainDigits(std::string_view text, char decimalSeparator,
                                  std::uint64_t limit) {
    Digits d;
    std::size_t i = 0;
    if (!text.empty() && text[0] == '-') {
        d.negative = true;
        i = 1;
    }
    bool separator = false;
    bool anyDigit = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= '0' && c <= '9') {
            d.mantissa = d.mantissa * 10 + static_cast<std::uint64_t>(c - '0');
            if (d.mantissa > limit) {
                return std::nullopt;
            }
            anyDigit = true;
            d.fractionDigits += separator ? 1 : 0;
        } else if (!separator && (c == '.' || (c == ',' && decimalSeparator == ','))) {
            separator = true;
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit) {
        return std::nullopt;
    }
    return d;
}

template <typename Float, std::size_t Powers>
std::optional<Float> simple(std::string_view text, char decimalSeparator, std::uint64_t limit,
                            const std::array<Float, Powers>& powers) {
    if (!exactArithmetic) {
        return std::nullopt;
    }
    const std::optional<Digits> d = plainDigits(text, decimalSeparator, limit);
    if (!d || d->fractionDigits >= static_cast<int>(Powers)) {
        return std::nullopt;
    }
    const Float value =
        static_cast<Float>(d->mantissa) / powers[static_cast<std::size_t>(d->fractionDigits)];
    return d->negative ? -value : value;
}

template <typename Float, std::size_t N> constexpr std::array<Float, N> powersOfTen() {
    std::array<Float, N> p{};
    Float v = 1;
    for (Float& x : p) {
        x = v;
        v *= 10;
    }
    return p;
}

constexpr std::array<std::uint64_t, 11> powersOfFive = {1,     5,     25,     125,     625,    3125,
                                                        15625, 78125, 390625, 1953125, 9765625};

// 10^-4 ... 10^7.
constexpr std::array<double, 12> guessPowers = {1e-4, 1e-3, 1e-2, 1e-1, 1e0, 1e1,
                                                1e2,  1e3,  1e4,  1e5,  1e6, 1e7};

constexpr std::array<std::uint64_t, 8> decimal = {1,     10,     100,     1000,
                                                  10000, 100000, 1000000, 10000000};

} // namespace

// Up to 2^24 and 10^10 for a single, 2^53 and 10^22 for a double: the
// integers and powers of ten each type holds exactly.
std::optional<float> simpleSingle(std::string_view text, char decimalSeparator) {
    static constexpr auto powers = powersOfTen<float, 11>();
    return simple<float>(text, decimalSeparator, std::uint64_t{1} << 24, powers);
}

std::optional<double> simpleDouble(std::string_view text, char decimalSeparator) {
    static constexpr auto powers = powersOfTen<double, 23>();
    return simple<double>(text, decimalSeparator, std::uint64_t{1} << 53, powers);
}

// The value is m · 2^p exactly. For the decimal exponent e, m · 2^p · 10^(6-e)
// = m · 5^k · 2^(p+k) with k = 6 - e lies in [10^6, 10^7) and is rounded to
// an integer, half to even, all in integers: the seven digits.
std::size_t plainSevenDigits(float value, char decimalSeparator, char* out) {
    const auto bits = std::bit_cast<std::uint32_t>(value);
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    if (biased == 0 || biased == 0xFF) {
        return 0; // zero, subnormal, infinite or invalid
    }
    const std::uint64_t m = (bits & 0x7FFFFF) | 0x800000;
    const int p = biased - 150;

    // A first guess of the decimal exponent from the widened value; the exact
    // test below corrects it where it falls on the wrong side of a power.
    const double magnitude = std::fabs(static_cast<double>(value));
    std::size_t below = 0; // the powers not above the value
    while (below < guessPowers.size() && magnitude >= guessPowers[below]) {
        ++below;
    }
    int e = static_cast<int>(below) - 5;
    std::uint64_t n = 0;
    for (int attempt = 0;; ++attempt) {
        if (e < -4 || e > 6 || attempt == 3) {
            return 0;
        }
        const int k = 6 - e;
        std::uint64_t scaled = m * powersOfFive[static_cast<std::size_t>(k)];
        const int s = p + k;
        if (s >= 0) {
            if (s > 20) {
                return 0;
            }
            scaled <<= s;
            if (scaled < decimal[6]) {
                --e;
                continue;
            }
            if (scaled >= decimal[7]) {
                ++e;
                continue;
            }
            n = scaled;
            break;
        }
        const int shift = -s;
        if (shift > 40) {
            return 0;
        }
        // scaled / 2^shift compared with 10^6 and 10^7 without losing bits.
        if (scaled < (decimal[6] << shift)) {
            --e;
            continue;
        }
        if (scaled >= (decimal[7] << shift)) {
            ++e;
            continue;
        }
        const std::uint64_t whole = scaled >> shift;
        const std::uint64_t rest = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        n = whole + ((rest > half || (rest == half && (whole & 1) != 0)) ? 1 : 0);
        if (n == decimal[7]) { // rounded up to the next power of ten
            n = decimal[6];
            ++e;
            if (e > 6) {
                return 0;
            }
        }
        break;
    }

    char digits[7];
    for (int i = 6; i >= 0; --i) {
        digits[i] = static_cast<char>('0' + n % 10);
        n /= 10;
    }
    int last = 6; // the last digit kept: trailing zeros go
    while (last > 0 && digits[last] == '0') {
        --last;
    }

    char* o = out;
    if ((bits >> 31) != 0) {
        *o++ = '-';
    }
    if (e >= 0) {
        o = std::copy(digits, digits + e + 1, o);
        if (last > e) {
            *o++ = decimalSeparator;
            o = std::copy(digits + e + 1, digits + last + 1, o);
        }
    } else {
        *o++ = '0';
        *o++ = decimalSeparator;
        o = std::fill_n(o, -e - 1, '0');
        o = std::copy(digits, digits + last + 1, o);
    }
    return static_cast<std::size_t>(o - out);
}

std::optional<std::string> plainSevenDigits(float value, char decimalSeparator) {
    char text[plainSevenDigitsRoom];
    const std::size_t length = plainSevenDigits(value, decimalSeparator, text);
    if (length == 0) {
        return std::nullopt;
    }
    return std::string(text, length);
}

} // namespace rudder::detail
