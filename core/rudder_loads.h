#pragma once

// The hydrodynamic loads on the rudder for the three load cases, and the
// calculation that gives them from a checked RudderInput.

#include "core/quantity_list.h"
#include "core/rudder_input.h"
#include "core/rules.h"

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string_view>

namespace rudder {

enum class LoadCase { Ahead, Astern, Emergency };

// "ahead", "astern", "emergency": a case as the command line's files name it.
std::string_view caseKey(LoadCase c);

struct CaseLoads {
    float force;  // normal force on the blade, N
    float arm;    // its arm about the stock, m (may be negative)
    float moment; // moment on the stock, N·m (may be negative)
};

struct RudderLoads {
    std::array<CaseLoads, 3> cases{};

    const CaseLoads& operator[](LoadCase c) const { return cases[static_cast<std::size_t>(c)]; }
    CaseLoads& operator[](LoadCase c) { return cases[static_cast<std::size_t>(c)]; }
};

enum class ArithmeticFault {
    DivisionByZero,
    InvalidOperation, // 0 ÷ 0, or an operand that is not a finite number
    Overflow,         // too large for a double on the way, or for the single it is stored in
    NegativeRoot,     // a square root, or the 1/3 power, of a negative number
};

// Every quantity the calculation stores and can fault at, in the order it
// computes them (quantity_list.h).
#define RUDDER_QUANTITY_ENUMERATOR(name, words) name,
enum class Quantity {
    RUDDER_QUANTITIES(RUDDER_QUANTITY_ENUMERATOR, RUDDER_QUANTITY_ENUMERATOR, RUDDER_SKIP_QUANTITY,
                      RUDDER_QUANTITY_ENUMERATOR)
};
#undef RUDDER_QUANTITY_ENUMERATOR

// The quantity's name as the code spells it ("cy0", "forceAhead").
std::string_view quantityName(Quantity q);

// A fault at one step: what happened, and at which quantity.
class CalculationError : public std::runtime_error {
public:
    CalculationError(ArithmeticFault fault, Quantity quantity);
    ArithmeticFault fault() const noexcept { return fault_; }
    Quantity quantity() const noexcept { return quantity_; }

private:
    ArithmeticFault fault_;
    Quantity quantity_;
};

// The first step, cy0, which depends only on J. The window computes it
// before the aspect-ratio test, so that J = -2 is a division by zero rather
// than a range message.
float baseCoefficient(float J);

// The rudder angles the chain runs at, in radians, held as singles.
struct RudderAngles {
    float ahead;     // ahead and astern
    float emergency; // on the emergency drive
};

// The design's angles, 35° and 20° as the main window takes them.
inline constexpr RudderAngles designAngles{rules::aheadAngle, rules::emergencyAngle};

// All nine loads. Precondition: checkInput(input) gave Ok. Throws
// CalculationError at the first step that faults. At an angle of 0 the
// centre of pressure is its limit x0: the coefficient and the force are 0,
// and sin² α ÷ cn, which would be 0 ÷ 0 there, goes to 0.
RudderLoads calculateLoads(const RudderInput& input, RudderAngles angles = designAngles);

} // namespace rudder
