#pragma once

// One press of "Вычислить", from the field texts to the nine loads, in the
// order the window reads its fields: K and br wait until X̄ has passed its
// test, and the first calculation step runs ahead of the λ test. A field is
// read only when its turn comes, so a bad text after a failed test goes
// unnoticed.

#include "core/design.h"
#include "core/load_steps.h"
#include "core/number_text.h"
#include "core/rudder_input.h"
#include "core/rudder_loads.h"

namespace rudder {

// A field whose text did not convert.
class FieldError : public ConversionError {
public:
    FieldError(Field field, ConversionFault fault) : ConversionError(fault), field_(field) {}
    Field field() const noexcept { return field_; }

private:
    Field field_;
};

// The field's text read as «Вычислить» reads every field: an efficiency in
// per cent as its fraction, every other number as the single nearest, with
// the given decimal separator; a field that takes only positive numbers
// refuses the others (NotPositive). Throws FieldError.
float readFieldValue(Field f, std::string_view text, char decimalSeparator);

struct RunOutcome {
    InputCheck check = InputCheck::Ok; // anything but Ok: no loads
    RudderInput input;                 // as far as it was read
    LoadSteps steps;                   // only when check is Ok

    const RudderLoads& loads() const { return steps.loads; }
};

// Throws FieldError at the first field, in the reading order, that does not
// convert, and CalculationError at the first step that faults.
RunOutcome runCalculation(const Design& design, char decimalSeparator);

} // namespace rudder
