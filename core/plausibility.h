#pragma once

// Inputs that the formulas accept but that are almost surely a slip of the
// hand: an efficiency typed as a fraction, a blade area or an aspect ratio
// that does not match the blade's height and length, a draught larger than
// the breadth. The variant is still calculated; each slip is told beside
// its results.

#include "core/fields.h"
#include "core/rudder_input.h"

#include <string>
#include <vector>

namespace rudder {

struct InputWarning {
    Field field;        // the field to mark
    std::string reason; // a Russian sentence without a final full stop
};

// In a fixed order; none for a sound variant. The numbers in the
// reasons have the given decimal separator.
std::vector<InputWarning> plausibilityWarnings(const RudderInput& input, char decimalSeparator);

// The reasons in one line, "; " between them: a table's cell, a remark.
std::string warningLine(const std::vector<InputWarning>& warnings);

} // namespace rudder
