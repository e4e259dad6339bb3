#pragma once

// The note's row for each quantity of the load calculation: its Russian
// title, its symbol, its unit and its formula, in the order of
// quantity_list.h; the build checks that the rows name the same quantities
// in the same order, and that the formulas name only constants the rules
// give.
//
// A formula is a small text that gives both lines of a step: the one in
// symbols and the one with the numbers put in. {name} stands for an operand
// (an input's key, a quantity's name, alpha or alphaE for the design angles,
// pf for the placement factor) and {=name} for a constant of core/rules.h,
// written as its number; * is a multiplication sign, ^2, ^3 and ^(1/3) are
// powers, sqrt( a root; the rest is written as it stands.

#include "core/fields.h"
#include "core/rules.h"

#include <span>
#include <string_view>

namespace rudder {

struct StepNote {
    std::string_view name; // as quantity_list.h spells it
    std::string_view title;
    Symbol symbol;
    std::string_view unit;
    // Empty for the steps whose value is chosen by a rule (the factors, the
    // wake corrections): the note then says which rule applied and why.
    std::string_view formula;
};

// Every row, in the order of the calculation.
std::span<const StepNote> stepNoteRows();

// The row of the quantity of that name (as quantity_list.h spells it), or
// null.
const StepNote* stepNote(std::string_view name);

// The value of the rules' constant that a formula names as {=name}.
double ruleConstantValue(std::string_view name);

// What that constant is and where it comes from.
const rules::ConstantFacts& ruleConstantFacts(std::string_view name);

} // namespace rudder
