#include "core/plausibility.h"

#include "core/number_text.h"

#include <cmath>

namespace rudder {
namespace {

// How far a blade's area or aspect ratio may stand from what its height and
// length give before it is taken for a slip: a profiled blade's outline is
// near enough a rectangle.
constexpr double shapeTolerance = 0.10;

// The relative difference, |a − b| / b, in whole per cent.
long percentOff(double value, double expected) {
    return std::lround(std::abs(value - expected) / expected * 100.0);
}

bool farFrom(double value, double expected) {
    return expected > 0 && std::abs(value - expected) > shapeTolerance * expected;
}

std::string text(float value, char decimalSeparator) {
    return formatSingle(value, decimalSeparator);
}

} // namespace

std::vector<InputWarning> plausibilityWarnings(const RudderInput& in, char decimalSeparator) {
    std::vector<InputWarning> warnings;
    // The window takes efficiencies in per cent: 0,98 there is 0,98 %.
    for (const Field efficiency : {Field::hval, Field::hv}) {
        const float percent = fractionToPercent(fieldMember(in, efficiency));
        if (percent > 0 && percent <= 1) {
            warnings.push_back({efficiency, std::string(fieldCaption(efficiency)) + " "
                                                + text(percent, decimalSeparator)
                                                + " % — похоже на долю; КПД вводится в процентах"});
        }
    }
    if (in.T > in.B) {
        warnings.push_back({Field::T, "осадка " + text(in.T, decimalSeparator)
                                          + " м больше ширины судна " + text(in.B, decimalSeparator)
                                          + " м"});
    }
    if (in.Dv > in.T) {
        warnings.push_back({Field::Dv, "диаметр гребного винта " + text(in.Dv, decimalSeparator)
                                           + " м больше осадки " + text(in.T, decimalSeparator)
                                           + " м"});
    }
    const double area = static_cast<double>(in.H) * in.br;
    if (farFrom(in.Fp, area)) {
        warnings.push_back(
            {Field::Fp, "площадь пера " + text(in.Fp, decimalSeparator) + " м² отличается от h·b = "
                            + text(static_cast<float>(area), decimalSeparator) + " м² на "
                            + std::to_string(percentOff(in.Fp, area)) + " %"});
    }
    if (in.br > 0) {
        const double ratio = static_cast<double>(in.H) / in.br;
        if (farFrom(in.J, ratio)) {
            warnings.push_back(
                {Field::J, "удлинение " + text(in.J, decimalSeparator) + " отличается от h/b = "
                               + text(static_cast<float>(ratio), decimalSeparator) + " на "
                               + std::to_string(percentOff(in.J, ratio)) + " %"});
        }
    }
    if (in.H > in.T) {
        warnings.push_back({Field::H, "высота руля " + text(in.H, decimalSeparator)
                                          + " м больше осадки " + text(in.T, decimalSeparator)
                                          + " м"});
    }
    return warnings;
}

std::string warningLine(const std::vector<InputWarning>& warnings) {
    std::string line;
    for (const InputWarning& w : warnings) {
        if (!line.empty()) {
            line += "; ";
        }
        line += w.reason;
    }
    return line;
}

} // namespace rudder
