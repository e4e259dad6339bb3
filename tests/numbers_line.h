#pragma once

// Reading a step's formula with its numbers put in, as a reader of the note
// would, and working it out: for the steps as the core writes them and for
// the note's files as they were written.

#include "core/number_text.h"
#include "core/step_notes.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace rudder::testdata {

// A value known to lie between two bounds: a number as the note writes it
// stands for everything that rounds to it.
struct Interval {
    double low;
    double high;
};

inline Interval operator+(Interval a, Interval b) {
    return {a.low + b.low, a.high + b.high};
}
inline Interval operator-(Interval a, Interval b) {
    return {a.low - b.high, a.high - b.low};
}
inline Interval spanOf(std::initializer_list<double> values) {
    return {std::min(values), std::max(values)};
}
inline Interval operator*(Interval a, Interval b) {
    return spanOf({a.low * b.low, a.low * b.high, a.high * b.low, a.high * b.high});
}
inline Interval operator/(Interval a, Interval b) {
    return spanOf({a.low / b.low, a.low / b.high, a.high / b.low, a.high / b.high});
}

// A number as the note prints it, read from `at`: an optional minus (a
// hyphen or U+2212), digits maybe grouped by U+202F, the separator and
// digits, then an exponent, E-05 or ×10^{−5}; its value, one unit of its
// last digit, and where it ends.
struct PrintedNumber {
    double value;
    double unit;
    std::size_t end;
    bool typeset; // with a sign, a group or a power that only the printed note writes
};
inline std::optional<PrintedNumber> readPrinted(const std::string& text, std::size_t at,
                                                char separator) {
    const std::string minus = "\u2212";
    const std::string thin = "\u202F";
    std::string plain;
    bool typeset = false;
    std::size_t i = at;
    if (text.compare(i, minus.size(), minus) == 0) {
        plain += '-';
        i += minus.size();
        typeset = true;
    } else if (i < text.size() && text[i] == '-') {
        plain += '-';
        ++i;
    }
    int fractionDigits = 0;
    bool fraction = false;
    bool digits = false;
    for (;;) {
        if (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i]))) {
            plain += text[i++];
            digits = true;
            fractionDigits += fraction ? 1 : 0;
        } else if (digits && !fraction && i + 1 < text.size() && text[i] == separator
                   && std::isdigit(static_cast<unsigned char>(text[i + 1]))) {
            plain += '.';
            fraction = true;
            ++i;
        } else if (digits && !fraction && text.compare(i, thin.size(), thin) == 0) {
            i += thin.size();
            typeset = true;
        } else {
            break;
        }
    }
    if (!digits) {
        return std::nullopt;
    }
    int exponent = 0;
    const std::string power = "×10^{";
    if (text.compare(i, power.size(), power) == 0) {
        std::size_t e = i + power.size();
        const bool negative = text.compare(e, minus.size(), minus) == 0;
        e += negative ? minus.size() : 0;
        const std::size_t close = text.find('}', e);
        exponent = std::stoi(text.substr(e, close - e)) * (negative ? -1 : 1);
        i = close + 1;
        typeset = true;
    } else if (i + 2 < text.size() && text[i] == 'E') {
        std::size_t e = i + 1;
        const bool negative = text[e] == '-';
        ++e;
        std::size_t end = e;
        while (end < text.size() && std::isdigit(static_cast<unsigned char>(text[end]))) {
            ++end;
        }
        exponent = std::stoi(text.substr(e, end - e)) * (negative ? -1 : 1);
        i = end;
    }
    const double scale = std::pow(10.0, exponent);
    return PrintedNumber{parseDouble(plain, '.') * scale, std::pow(10.0, -fractionDigits) * scale,
                         i, typeset};
}

// Reads a display line with the numbers put in: numbers with the decimal
// separator (and maybe an exponent), · / + −, brackets, √( and sin(, powers
// set as superscripts, written ^{…} in a text.
class NumbersLine {
public:
    explicit NumbersLine(std::string text, char separator = ',')
        : text_(std::move(text)), separator_(separator) {}

    // Each number taken as exactly what it says, as a calculator takes it,
    // not as everything that rounds to it.
    NumbersLine& exactly() {
        exact_ = true;
        return *this;
    }
    explicit NumbersLine(const DisplayLine& line, char separator = ',') : separator_(separator) {
        for (const TextRun& run : line) {
            if (run.kind == TextRun::Kind::Superscript) {
                text_ += "^{" + run.text + "}";
            } else {
                text_ += run.text;
            }
        }
    }

    // The value, or nothing where the text does not read as a whole; then
    // fault() says where.
    std::optional<Interval> value() {
        const Interval v = sum();
        if (at_ != text_.size()) {
            fail("unread: ");
        }
        return fault_.empty() ? std::optional<Interval>(v) : std::nullopt;
    }

    const std::string& fault() const { return fault_; }

private:
    void fail(std::string_view what) {
        if (fault_.empty()) {
            fault_ = std::string(what) + text_.substr(std::min(at_, text_.size()));
        }
    }

    bool take(std::string_view token) {
        while (at_ < text_.size() && text_[at_] == ' ') {
            ++at_;
        }
        if (text_.compare(at_, token.size(), token) == 0) {
            at_ += token.size();
            return true;
        }
        return false;
    }

    Interval sum() {
        Interval v = take("−") ? Interval{0, 0} - product() : product();
        for (;;) {
            if (take("+")) {
                v = v + product();
            } else if (take("−")) {
                v = v - product();
            } else {
                return v;
            }
        }
    }

    Interval product() {
        Interval v = power();
        for (;;) {
            if (take("·")) {
                v = v * power();
            } else if (take("/")) {
                v = v / power();
            } else {
                return v;
            }
        }
    }

    Interval power() {
        const Interval base = primary();
        if (!take("^{")) {
            return base;
        }
        const std::size_t close = text_.find('}', at_);
        if (close == std::string::npos) {
            fail("no end of the power: ");
            return base;
        }
        const std::string exponent = text_.substr(at_, close - at_);
        at_ = close + 1;
        const double e = exponent == "1/3" ? 1.0 / 3 : std::stod(exponent);
        return spanOf({std::pow(base.low, e), std::pow(base.high, e)});
    }

    Interval primary() {
        if (take("√(")) {
            const Interval v = closed();
            return {std::sqrt(v.low), std::sqrt(v.high)};
        }
        if (take("sin(")) {
            const Interval v = closed(); // the design angles, where sine rises
            return {std::sin(v.low), std::sin(v.high)};
        }
        if (take("(")) {
            return closed();
        }
        return number();
    }

    Interval closed() {
        const Interval v = sum();
        if (!take(")")) {
            fail("no closing bracket: ");
        }
        return v;
    }

    // Seven significant digits with the trailing zeros left out: half a unit
    // of the seventh digit either side. As the printed note sets it too: a
    // minus sign, digits grouped by thin spaces, a power of ten as ×10^{…}.
    Interval number() {
        take("");
        if (const std::optional<PrintedNumber> printed = readPrinted(text_, at_, separator_)) {
            if (exact_ || printed->typeset) {
                at_ = printed->end;
                const double v = printed->value;
                if (exact_ || v == 0) {
                    return {v, v};
                }
                const double half = 0.5 * std::pow(10.0, std::floor(std::log10(std::abs(v))) - 6);
                return {v - half, v + half};
            }
        }
        const auto digit = [this](std::size_t i) {
            return i < text_.size() && std::isdigit(static_cast<unsigned char>(text_[i]));
        };
        std::size_t end = at_;
        if (end < text_.size() && text_[end] == '-') {
            ++end; // a negative number, written as the window writes it
        }
        const std::size_t digits = end;
        while (digit(end) || (end < text_.size() && text_[end] == separator_)) {
            ++end;
        }
        if (end == digits) {
            fail("no number at: ");
            return {0, 0};
        }
        if (end < text_.size() && text_[end] == 'E') {
            end += 2; // E and its sign
            while (digit(end)) {
                ++end;
            }
        }
        const double value = parseDouble(text_.substr(at_, end - at_), separator_);
        at_ = end;
        if (value == 0) {
            return {0, 0};
        }
        const double half = 0.5 * std::pow(10.0, std::floor(std::log10(std::abs(value))) - 6);
        return {value - half, value + half};
    }

    std::string text_;
    char separator_;
    std::size_t at_ = 0;
    std::string fault_;
    bool exact_ = false;
};

} // namespace rudder::testdata
