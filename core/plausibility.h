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
    Field field; // the field to mark
    // A Russian sentence without a final full stop; a no-break space between
    // each number and its unit.
    std::string reason;
};

// In a fixed order; none for a sound variant. The numbers in the
// reasons have the given decimal separator.
std::vector<InputWarning> plausibilityWarnings(const RudderInput& input, char decimalSeparator);

// The reasons in one line, "; " between them: a table's cell, a remark.
std::string warningLine(const std::vector<InputWarning>& warnings);

// The reasons as the note and the report tell them below the inputs, a
// sentence of their own: "Замечание: " and the line, with a full stop.
// Empty for a sound variant.
std::string warningRemark(const std::vector<InputWarning>& warnings);

} // namespace rudder
