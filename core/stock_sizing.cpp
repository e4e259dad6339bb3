#include "stock_sizing.h"

#include <cmath>
#include <numbers>

namespace rudder {

namespace {

LargestMoment largestOf(const CaseDiagram& diagram, LoadCase c) {
    const DiagramPoint& p = diagram.largest();
    return {std::fabs(static_cast<double>(p.loads.moment)), c, p.angle};
}

double radiansPerSecond(double degrees, double seconds) {
    return degrees * std::numbers::pi / 180 / seconds;
}

} // namespace

double mainGearRate() {
    return radiansPerSecond(mainGearSweepDegrees, mainGearSeconds);
}

double auxiliaryGearRate() {
    return radiansPerSecond(auxiliaryGearSweepDegrees, auxiliaryGearSeconds);
}

StockSizing sizeStock(const LoadDiagram& diagram, double allowableShearStress) {
    StockSizing s;
    s.allowableShearStress = allowableShearStress;
    s.ahead = largestOf(diagram[LoadCase::Ahead], LoadCase::Ahead);
    const LargestMoment astern = largestOf(diagram[LoadCase::Astern], LoadCase::Astern);
    s.largest = astern.moment > s.ahead.moment ? astern : s.ahead;
    s.emergency = largestOf(diagram[LoadCase::Emergency], LoadCase::Emergency);
    const double momentNmm = s.largest.moment * 1000;
    s.diameter = std::cbrt(16 * momentNmm / (std::numbers::pi * allowableShearStress));
    s.mainGearPower = s.ahead.moment * mainGearRate();
    s.auxiliaryGearPower = s.emergency.moment * auxiliaryGearRate();
    return s;
}

} // namespace rudder
