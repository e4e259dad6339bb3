#pragma once

// How each quantity of the load calculation is written out for a student's
// note, from its row (core/step_note_rows.h): its title and symbol, its
// formula in symbols and with the numbers put in, or the rule that chose its
// value, and the value stored with its unit.

#include "core/fields.h"
#include "core/load_steps.h"

#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace rudder {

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
    // What each constant of the formula is and where it comes from:
    // "где 5,7 — наклон ... [1]"; empty for a formula without constants.
    std::string where;
};

// Where the calculation's stages begin, for the note's headings.
struct NoteStage {
    std::string_view firstStep;
    std::string_view heading;
};
extern const std::array<NoteStage, 5> noteStages;

// The steps of one calculation, from the input as read and every quantity
// the chain stored on its way; the numbers are written as the window writes
// them (seven significant digits, the given separator), but where a reader
// working a formula out from its printed numbers would not get its printed
// result to one unit of the last digit: there an operand has more digits,
// as far as its own formula bears them out, or the result fewer.
std::vector<NoteStep> noteSteps(const RudderInput& input, const LoadSteps& steps,
                                char decimalSeparator);

// A text as a printed document sets it (the window writes the same plainly):
// a minus sign (U+2212) for the hyphen before a negative number, a power of
// ten as ×10 and its exponent set above the line, the integer part of five
// digits or more grouped in threes by a thin no-break space (U+202F), and a
// no-break space between a number and the unit after it. A hyphen after a
// letter or a digit ("СОЛАС-74", "II-1") is no minus and stays.
DisplayLine typeset(std::string_view text, char decimalSeparator);

// The runs as plain text, sub- and superscripts inline: for messages and
// tests.
std::string plainText(const DisplayLine& line);

} // namespace rudder
