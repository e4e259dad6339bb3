/*
 * Judges typed answers by relative error and words the verdict. checkAnswers walks a row's cells:
 * each is stripped of spaces, read as a number and compared with the figure that answerFigure
 * picks from the outcome. One index covers two lists, the load results first and the stock values
 * after them, and answerName uses the same split. The tolerance is a fraction throughout, 0.005
 * for half a per cent, and is turned into per cent only for the text.
 */
#include "cli/answer_check.h"

#include "core/number_text.h"
#include "core/text_match.h"

#include <cmath>

namespace rudder::cli {

namespace {

constexpr std::string_view noBreakSpace = "\u00A0";

// The text without spaces of any kind, which people put between the digits
// of a large number, and around it.
std::string withoutSpaces(std::string_view text) {
    std::string out;
    while (!text.empty()) {
        // spaceAt gives the length in bytes of a space at the front, 0 if there is none, so a
        // space of several bytes goes whole. Other bytes are copied one by one, in order, which
        // keeps multi-byte characters intact.
        if (const std::size_t space = spaceAt(text); space > 0) {
            text.remove_prefix(space);
            continue;
        }
        out.push_back(text.front());
        text.remove_prefix(1);
    }
    return out;
}

// Either separator is a decimal one here: a tolerance is one number alone.
std::optional<double> readNumber(std::string_view text, char decimalSeparator) {
    try {
        const double value = parseDouble(text, decimalSeparator);
        // A value that is not finite counts as no number. A NaN let through would compare false
        // with the tolerance and pass for a right answer.
        if (std::isfinite(value)) {
            return value;
        }
    } catch (const ConversionError&) {
    }
    return std::nullopt;
}

// Does no range check of its own: call it only with an index for which answerFigure has returned a
// figure.
std::string_view answerName(int answer) {
    const auto i = static_cast<std::size_t>(answer);
    return i < resultColumns.size() ? resultColumns[i] : stockColumns[i - resultColumns.size()].key;
}

// The relative error in per cent, with as many decimals as it takes to show
// it above the tolerance (0,6 % rather than 1 %; 0,12 % above 0,1 %).
std::string percentText(double error, double tolerance, char decimalSeparator) {
    int decimals = 1;
    // Tries 1, 2, then 3 decimals and stops at the first that rounds to more than the tolerance; 4
    // is taken untested. With a tolerance of 0.005, an error of 0.00504 gives 0.5 and 0.50, which
    // do not exceed 0.5, then 0.504, so three decimals are written.
    while (decimals < 4) {
        const double scale = std::pow(10.0, decimals);
        if (std::round(error * 100 * scale) / scale > tolerance * 100) {
            break;
        }
        ++decimals;
    }
    std::string text = fixedDecimals(error * 100, decimals);
    for (char& c : text) {
        c = c == '.' ? decimalSeparator : c;
    }
    return text;
}

} // namespace

std::string toleranceRefusal(std::string_view text) {
    return "допуск «" + std::string(text)
           + "» не подходит: нужно число больше нуля, в процентах (0,5%, меньше 100%) или долей "
             "(0.005, меньше 0,1)";
}

std::optional<double> readTolerance(std::string_view text) {
    std::string number = withoutSpaces(text);
    bool percent = false;
    // The spaces are already gone, so the sign is the last character in "0.5 %" as well.
    if (!number.empty() && number.back() == '%') {
        percent = true;
        number.pop_back();
    }
    const std::optional<double> value = readNumber(number, ',');
    if (!value) {
        return std::nullopt;
    }
    const double fraction = percent ? *value / 100 : *value;
    // "0,5%" becomes 0.005 and passes, and so does "20%" as 0.2; a bare "0,2" is refused by the
    // last test, which applies only without the sign.
    if (!(fraction > 0) || !(fraction < 1) || (!percent && fraction >= 0.1)) {
        return std::nullopt;
    }
    return fraction;
}

std::optional<double> answerFigure(const VariantOutcome& outcome, int answer) {
    if (!outcome.loads || answer < 0) {
        return std::nullopt;
    }
    const auto i = static_cast<std::size_t>(answer);
    if (i < resultColumns.size()) {
        return static_cast<double>(resultValues(*outcome.loads)[i]);
    }
    // Past the load results the index counts into the stock columns, so it needs both a sized
    // stock and an index inside that list.
    if (!outcome.stock || i >= resultColumns.size() + stockColumns.size()) {
        return std::nullopt;
    }
    return stockValues(*outcome.stock)[i - resultColumns.size()];
}

AnswerVerdict checkAnswers(const std::vector<int>& answerIndex,
                           const std::vector<std::string>& cells, const VariantOutcome& outcome,
                           double tolerance, char readDecimal, char writeDecimal) {
    AnswerVerdict verdict;
    // A wrong quantity's words, its parts appended one after another.
    const auto wrong = [&verdict](std::initializer_list<std::string_view> parts) {
        verdict.text += verdict.text.empty() ? "" : "; ";
        for (const std::string_view part : parts) {
            verdict.text += part;
        }
        verdict.wrong = true;
    };
    if (!outcome.loads) {
        wrong({outcome.error});
        return verdict;
    }
    // A row may have fewer cells than the header has columns, or more; only the pairs present in
    // both are looked at.
    const std::size_t n = std::min(answerIndex.size(), cells.size());
    for (std::size_t i = 0; i < n; ++i) {
        const int answer = answerIndex[i];
        // A negative index marks a column that holds no answer.
        if (answer < 0) {
            continue;
        }
        const std::string given = withoutSpaces(cells[i]);
        if (given.empty()) {
            continue; // not answered, which is no wrong answer
        }
        const std::optional<double> right = answerFigure(outcome, answer);
        if (!right) {
            wrong({outcome.error});
            // Wrong answers found in earlier cells stay in the text, with the error after them;
            // the cells that follow are not checked.
            return verdict;
        }
        const std::string_view name = answerName(answer);
        const std::string rightText = groupedFigure(*right, writeDecimal);
        const std::optional<double> value = readNumber(given, readDecimal);
        if (!value) {
            wrong({name, ": «", trimmed(cells[i]), "» не число (верно ", rightText, ")"});
            continue;
        }
        // The relative error divides by the figure, so a figure of zero is handled apart: only an
        // exact zero is right, whatever the tolerance.
        if (*right == 0) {
            if (*value != 0) {
                wrong(
                    {name, ": ", groupedFigure(*value, writeDecimal), " (верно ", rightText, ")"});
            }
            continue;
        }
        const double error = std::abs(*value - *right) / std::abs(*right);
        // An error equal to the tolerance is still right: 201 against 200 is off by 0.005 and
        // passes at 0.005.
        if (error > tolerance) {
            wrong({name, ": ", percentText(error, tolerance, writeDecimal), " % (верно ", rightText,
                   ")"});
        }
    }
    return verdict;
}

std::string groupedFigure(double value, char decimalSeparator) {
    // The logarithm of zero is minus infinity, which cannot be converted to an int, so such values
    // must leave before it is taken.
    if (value == 0 || !std::isfinite(value)) {
        return "0";
    }
    const int exponent = static_cast<int>(std::floor(std::log10(std::abs(value))));
    // The exponent is the place of the leading digit: 81291.09 has 4, which leaves 6 - 4 = 2
    // decimals, and 0.0029 has -3, which gives 9. From ten million up the difference is negative
    // and is held at 0.
    const std::string text = fixedText(value, std::max(0, 6 - exponent));
    const bool negative = text.front() == '-';
    std::string digits = text.substr(negative ? 1 : 0);
    const std::size_t point = digits.find('.');
    std::string whole = digits.substr(0, point);
    const std::string fraction = point == std::string::npos ? "" : digits.substr(point + 1);
    if (whole.size() >= 5) {
        std::string grouped;
        for (std::size_t i = 0; i < whole.size(); ++i) {
            // A break goes where the digits left are a multiple of three: in "81291" that is
            // before index 2, with three left, giving 81 and 291. The test on i keeps a six-digit
            // number from starting with a space.
            if (i > 0 && (whole.size() - i) % 3 == 0) {
                grouped += noBreakSpace;
            }
            grouped += whole[i];
        }
        whole = grouped;
    }
    std::string out = negative ? "-" : "";
    out += whole;
    if (!fraction.empty()) {
        out += decimalSeparator;
        out += fraction;
    }
    return out == "-0" ? "0" : out;
}

} // namespace rudder::cli
