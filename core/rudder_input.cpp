#include "rudder_input.h"

namespace rudder {

namespace {
constexpr float xiLow = 0.25f;
constexpr float xiHigh = 0.30f;
constexpr float lambdaLow = 0.85f;
constexpr float lambdaHigh = 3.00f;
} // namespace

InputCheck checkSectionPosition(float xi) {
    return xiLow <= xi && xi <= xiHigh ? InputCheck::Ok : InputCheck::XiOutOfRange;
}

InputCheck checkAspectRatio(float J) {
    return lambdaLow <= J && J <= lambdaHigh ? InputCheck::Ok : InputCheck::LambdaOutOfRange;
}

InputCheck checkInput(const RudderInput& input) {
    if (const InputCheck xi = checkSectionPosition(input.xi); xi != InputCheck::Ok) {
        return xi;
    }
    return checkAspectRatio(input.J);
}

} // namespace rudder
