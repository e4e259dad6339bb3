#pragma once

// One press of "Вычислить", from the field texts to the nine loads, in the
// order the window reads its fields: K and br wait until X̄ has passed its
// test, and the first calculation step runs ahead of the λ test. A field is read
// only when its turn comes, so a bad text after a failed test goes unnoticed.

#include "number_text.h"
#include "rudder_input.h"
#include "rudder_loads.h"

#include <array>
#include <stdexcept>
#include <string>

namespace rudder {

// The fifteen input fields, in the order they are read.
enum class Field { J, N, hv, hval, V, L, B, T, z, H, Dv, Fp, xi, K, br };

inline constexpr std::array<Field, 15> readingOrder = {
    Field::J, Field::N, Field::hv, Field::hval, Field::V,  Field::L, Field::B,  Field::T,
    Field::z, Field::H, Field::Dv, Field::Fp,   Field::xi, Field::K, Field::br,
};

// A field whose text did not convert.
class FieldError : public ConversionError {
public:
    FieldError(Field field, ConversionFault fault) : ConversionError(fault), field_(field) {}
    Field field() const noexcept { return field_; }

private:
    Field field_;
};

// What the window supplies, each when it is asked for.
class InputSource {
public:
    virtual ~InputSource() = default;
    virtual std::string text(Field field) = 0;
    virtual RudderPlacement placement() = 0;
    virtual ShipClass shipClass() = 0;
    virtual bool aboveWater() = 0;
};

struct RunOutcome {
    InputCheck check = InputCheck::Ok; // anything but Ok: no loads
    RudderInput input;                 // as far as it was read
    RudderLoads loads;                 // only when check is Ok
};

// Throws FieldError at the first field that does not convert, and
// CalculationError at the first step that faults.
RunOutcome runCalculation(InputSource& source, char decimalSeparator);

} // namespace rudder
