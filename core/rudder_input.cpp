/*
 * Tests xi and J against their accepted ranges and returns the verdict as a value, neither
 * throwing nor clamping.
 */
#include "core/rudder_input.h"

namespace rudder {

namespace {
bool within(float x, SingleBounds bounds) {
    // A NaN fails both comparisons, so it is reported as out of range.
    return bounds.low <= x && x <= bounds.high;
}
} // namespace

InputCheck checkSectionPosition(float xi) {
    return within(xi, sectionPositionBounds) ? InputCheck::Ok : InputCheck::XiOutOfRange;
}

InputCheck checkAspectRatio(float J) {
    return within(J, aspectRatioBounds) ? InputCheck::Ok : InputCheck::LambdaOutOfRange;
}

InputCheck checkInput(const RudderInput& input) {
    // With xi = 0.4 and J = 5 the result is XiOutOfRange; J is not tested until xi passes.
    if (const InputCheck xi = checkSectionPosition(input.xi); xi != InputCheck::Ok) {
        return xi;
    }
    return checkAspectRatio(input.J);
}

} // namespace rudder
