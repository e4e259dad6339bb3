#include "core/plausibility.h"

#include "core/number_text.h"

#include <cmath>
#include <string_view>

namespace rudder {
namespace {

// How far a blade's area or aspect ratio may stand from what its height and
// length give before it is taken for a slip: a profiled blade's outline is
// near enough a rectangle.
constexpr double shapeTolerance = 0.10;

// Between a number and its unit, so that no line parts them.
constexpr std::string_view beforeUnit = "\u00A0";

// How far the value stands from what is expected, |a − b| / b in whole per
// cent; a value ten times off and more in words, where per cent say nothing
// and a long would not hold them.
std::string howFarOff(double value, double expected) {
    const double percent = std::abs(value - expected) / expected * 100.0;
    if (!(percent < 1000.0)) {
        return "более чем в 10 раз";
    }
    return "на " + std::to_string(std::lround(percent)) + std::string(beforeUnit) + "%";
}

bool farFrom(double value, double expected) {
    return expected > 0 && std::abs(value - expected) > shapeTolerance * expected;
}

std::string text(float value, char decimalSeparator) {
    return formatSingle(value, decimalSeparator);
}

// A number and its unit, kept on one line.
std::string quantity(float value, std::string_view unit, char decimalSeparator) {
    std::string written = text(value, decimalSeparator);
    if (!unit.empty()) {
        written += beforeUnit;
        written += unit;
    }
    return written;
}

// What h·b or h/b comes to, " = " and the number, or nothing where it is
// beyond a single (inputs of 1E+30 and the like) and has no text.
std::string expectedText(double expected, std::string_view unit, char decimalSeparator) {
    const auto single = static_cast<float>(expected);
    if (!std::isfinite(single)) {
        return {};
    }
    return " = " + quantity(single, unit, decimalSeparator);
}

} // namespace

std::vector<InputWarning> plausibilityWarnings(const RudderInput& in, char decimalSeparator) {
    const auto q = [decimalSeparator](float value, std::string_view unit) {
        return quantity(value, unit, decimalSeparator);
    };
    std::vector<InputWarning> warnings;
    // The window takes efficiencies in per cent: 0,98 there is 0,98 %.
    for (const Field efficiency : {Field::hval, Field::hv}) {
        const float percent = fractionToPercent(fieldMember(in, efficiency));
        if (percent > 0 && percent <= 1) {
            warnings.push_back({efficiency, std::string(fieldCaption(efficiency)) + " "
                                                + q(percent, fieldUnit(efficiency))
                                                + " — похоже на долю; КПД вводится в процентах"});
        }
    }
    if (in.T > in.B) {
        warnings.push_back({Field::T, "осадка " + q(in.T, fieldUnit(Field::T))
                                          + " больше ширины судна "
                                          + q(in.B, fieldUnit(Field::B))});
    }
    if (in.Dv > in.T) {
        warnings.push_back({Field::Dv, "диаметр гребного винта " + q(in.Dv, fieldUnit(Field::Dv))
                                           + " больше осадки " + q(in.T, fieldUnit(Field::T))});
    }
    const double area = static_cast<double>(in.H) * in.br;
    if (farFrom(in.Fp, area)) {
        warnings.push_back(
            {Field::Fp, "площадь пера " + q(in.Fp, fieldUnit(Field::Fp)) + " отличается от h·b"
                            + expectedText(area, fieldUnit(Field::Fp), decimalSeparator) + " "
                            + howFarOff(in.Fp, area)});
    }
    if (in.br > 0) {
        const double ratio = static_cast<double>(in.H) / in.br;
        if (farFrom(in.J, ratio)) {
            warnings.push_back({Field::J, "удлинение " + q(in.J, fieldUnit(Field::J))
                                              + " отличается от h/b"
                                              + expectedText(ratio, "", decimalSeparator) + " "
                                              + howFarOff(in.J, ratio)});
        }
    }
    if (in.H > in.T) {
        warnings.push_back({Field::H, "высота руля " + q(in.H, fieldUnit(Field::H))
                                          + " больше осадки " + q(in.T, fieldUnit(Field::T))});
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

std::string warningRemark(const std::vector<InputWarning>& warnings) {
    if (warnings.empty()) {
        return {};
    }
    return "Замечание: " + warningLine(warnings) + ".";
}

} // namespace rudder
