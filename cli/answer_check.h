#pragma once

// A student's answers against the program's own figures: each answer given
// is right when it stands within a relative tolerance of the figure, and a
// wrong one is named with the figure and how far off it is.

#include "cli/variants.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rudder::cli {

// The relative tolerance a teacher types: "0,5%", "0.5 %" (per cent) or
// "0.005", "0,005" (a fraction); none for a text that is no number, or a
// tolerance not above 0 or not below 100 %. A fraction of 0,1 or more is
// refused too: "0,5" is far likelier half a per cent than half the answer.
std::optional<double> readTolerance(std::string_view text);

inline constexpr double defaultTolerance = 0.005;

// Why a tolerance readTolerance refuses cannot be taken, naming it.
std::string toleranceRefusal(std::string_view text);

// What one row's answers came to.
struct AnswerVerdict {
    std::string text; // empty when every answer given is right
    bool wrong = false;
};

// The figure of the answer 0 … 12 (VariantColumns::answerIndex) of an
// outcome with loads; none where the stock was not sized.
std::optional<double> answerFigure(const VariantOutcome& outcome, int answer);

// The row's answers (cells under the columns that answerIndex names) read
// with readDecimal and set against the outcome; numbers in the verdict with
// writeDecimal. An empty cell is no answer; a row without results, or
// without a stock where a stock answer is given, has its error as the
// verdict.
AnswerVerdict checkAnswers(const std::vector<int>& answerIndex,
                           const std::vector<std::string>& cells, const VariantOutcome& outcome,
                           double tolerance, char readDecimal, char writeDecimal);

// A figure as a person writes it in a remark: seven significant digits at
// most, no exponent, no trailing zeros, the thousands of a number of five
// digits or more set apart by a no-break space: "81 291,09".
std::string groupedFigure(double value, char decimalSeparator);

} // namespace rudder::cli
