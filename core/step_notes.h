#pragma once

// How each quantity of the load calculation is written out for a student's
// note: its Russian name, its symbol, its unit and its formula. The rows
// stand in the order of quantity_list.h, and the build checks that they name
// the same quantities in the same order, so that a step added to the chain
// cannot be left out of the note.
//
// A formula is a small text that gives both lines of a step: the one in
// symbols and the one with the numbers put in. {name} stands for an operand
// (an input's key, a quantity's name, alpha or alphaE for the design angles,
// pf for the placement factor) and {=name} for a constant of core/rules.h,
// written as its number; * is a multiplication sign, ^2, ^3 and ^(1/3) are
// powers, sqrt( a root; the rest is written as it stands.

#include "core/fields.h"
#include "core/load_steps.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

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

// A piece of a display line: plain text, or set below or above the line.
struct TextRun {
    enum class Kind { Plain, Subscript, Superscript };
    Kind kind = Kind::Plain;
    std::string text;

    friend bool operator==(const TextRun&, const TextRun&) = default;
};
using DisplayLine = std::vector<TextRun>;

// Everything the note says about one step.
struct NoteStep {
    int number = 0;        // from 1, in the order of the calculation
    std::string_view name; // as quantity_list.h spells it
    std::string title;
    DisplayLine symbol;
    DisplayLine formula; // in symbols; empty for a step chosen by a rule
    DisplayLine numbers; // the formula with the numbers put in
    DisplayLine result;  // the stored value and its unit
    std::string rule;    // for a step chosen by a rule: which, and why
};

// Where the calculation's stages begin, for the note's headings.
struct NoteStage {
    std::string_view firstStep;
    std::string_view heading;
};
extern const std::array<NoteStage, 5> noteStages;

// The steps of one calculation, from the input as read and every quantity
// the chain stored on its way; the numbers are written as the window writes
// them (seven significant digits, the given separator).
std::vector<NoteStep> noteSteps(const RudderInput& input, const LoadSteps& steps,
                                char decimalSeparator);

// The runs as plain text, sub- and superscripts inline: for messages and
// tests.
std::string plainText(const DisplayLine& line);

} // namespace rudder
