/*
 * Turns a design's texts into the input record and runs the load steps on it. The field table's
 * reading steps are inverted at compile time into one ordered array, which runCalculation walks in
 * two stretches with the X̄ test between them. A failed test comes back as an outcome without
 * loads; a text that does not convert leaves as an exception.
 */
#include "core/calculation_run.h"

#include <algorithm>

namespace rudder {

namespace {

// The fields by their reading step.
constexpr std::array<Field, recordFieldCount> readingOrder = [] {
    std::array<Field, recordFieldCount> order{};
    for (const FieldFacts& f : inputFields) {
        order[static_cast<std::size_t>(f.readingStep)] = f.field;
    }
    return order;
}();

constexpr bool eachFieldReadOnce = [] {
    std::array<bool, recordFieldCount> seen{};
    for (const FieldFacts& f : inputFields) {
        // The range test stands first because it guards the index into seen. Fifteen distinct
        // steps from 0 to 14 fill every slot of readingOrder, so none is left at its
        // zero-initialised Field, V.
        if (f.readingStep < 0 || f.readingStep >= static_cast<int>(recordFieldCount)
            || seen[static_cast<std::size_t>(f.readingStep)]) {
            return false;
        }
        seen[static_cast<std::size_t>(f.readingStep)] = true;
    }
    return true;
}();
static_assert(eachFieldReadOnce, "every field needs a reading step of its own");

// The fields up to X̄ are what its test waits for.
constexpr auto afterSectionPosition =
    std::find(readingOrder.begin(), readingOrder.end(), Field::xi) + 1;

void readFields(const Design& design, char separator, const Field* from, const Field* to,
                RudderInput& in) {
    for (const Field* f = from; f != to; ++f) {
        fieldMember(in, *f) = readFieldValue(*f, design.text(*f), separator);
    }
}

} // namespace

float readFieldValue(Field f, std::string_view text, char decimalSeparator) {
    float value = 0;
    try {
        value = facts(f).percent ? parsePercent(text, decimalSeparator)
                                 : parseSingle(text, decimalSeparator);
    } catch (const ConversionError& e) {
        throw FieldError(f, e.fault());
    }
    // Written as a negation so that NaN is refused too. In the field table only [τ] sets
    // notPositive.
    if (!facts(f).notPositive.empty() && !(value > 0)) {
        throw FieldError(f, ConversionFault::NotPositive);
    }
    return value;
}

RunOutcome runCalculation(const Design& design, char decimalSeparator) {
    RunOutcome out;
    RudderInput& in = out.input;
    in.placement = design.placement;
    readFields(design, decimalSeparator, readingOrder.begin(), afterSectionPosition, in);

    out.check = checkSectionPosition(in.xi);
    if (out.check != InputCheck::Ok) {
        return out;
    }

    // Steps 13 and 14, K and br: a bad text in either is reported ahead of any λ fault.
    readFields(design, decimalSeparator, afterSectionPosition, readingOrder.end(), in);
    baseCoefficient(in.J); // J = -2 faults here, before the λ test could name it

    out.check = checkAspectRatio(in.J);
    if (out.check != InputCheck::Ok) {
        return out;
    }

    in.aboveWater = design.aboveWater;
    in.shipClass = design.shipClass;
    out.steps = calculateLoadSteps(in);
    return out;
}

} // namespace rudder
