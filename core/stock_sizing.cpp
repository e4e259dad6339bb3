/*
 * Turns the largest moments of a load diagram into a rudder stock diameter and the power of two
 * steering gears, then writes these out as Russian text lines. Sizing works in full precision and
 * yields one plain struct; the text stage takes that struct, rounds its values and picks how many
 * digits of the moment to show, so that a reader repeating a printed formula gets its printed
 * result. The gear rates are not stored in the struct: both stages take them from the same two
 * functions, which keeps power and printed rate in step.
 */
#include "core/stock_sizing.h"

#include "core/fields.h"
#include "core/number_text.h"
#include "core/rules.h"

#include <charconv>
#include <cmath>
#include <numbers>

namespace rudder {

namespace {

// Drops the sign of the moment, so cases turning the stock opposite ways can be compared by size;
// the angle keeps its sign.
LargestMoment largestOf(const CaseDiagram& diagram, LoadCase c) {
    const DiagramPoint& p = diagram.largest();
    return {std::fabs(static_cast<double>(p.loads.moment)), c, p.angle};
}

double radiansPerSecond(double degrees, double seconds) {
    return degrees * std::numbers::pi / 180 / seconds;
}

} // namespace

double mainGearRate() {
    return radiansPerSecond(rules::mainGearSweepDegrees, rules::mainGearSeconds);
}

double auxiliaryGearRate() {
    return radiansPerSecond(rules::auxiliaryGearSweepDegrees, rules::auxiliaryGearSeconds);
}

// The stress must be above zero, since it divides. The emergency moment counts only towards the
// auxiliary gear, never towards the diameter.
StockSizing sizeStock(const LoadDiagram& diagram, float allowableShearStress) {
    StockSizing s;
    s.allowableShearStress = allowableShearStress;
    s.ahead = largestOf(diagram[LoadCase::Ahead], LoadCase::Ahead);
    const LargestMoment astern = largestOf(diagram[LoadCase::Astern], LoadCase::Astern);
    // On a tie the ahead case stays, and with it the angle that is printed.
    s.largest = astern.moment > s.ahead.moment ? astern : s.ahead;
    s.emergency = largestOf(diagram[LoadCase::Emergency], LoadCase::Emergency);
    // The stress is in N/mm², so the moment goes to N·mm for the cube root to come out in mm.
    const double momentNmm = s.largest.moment * rules::newtonMetreInNewtonMillimetres;
    s.diameter = std::cbrt(rules::torsionFactor * momentNmm
                           / (std::numbers::pi * static_cast<double>(allowableShearStress)));
    // Takes the ahead moment even where astern is larger and sets the diameter. N·m times rad/s
    // gives watts.
    s.mainGearPower = s.ahead.moment * mainGearRate();
    s.auxiliaryGearPower = s.emergency.moment * auxiliaryGearRate();
    return s;
}

namespace {

std::string number(double value, char separator) {
    return formatSingle(static_cast<float>(value), separator);
}

std::string oneDecimal(double value, char separator) {
    char buffer[32];
    const auto end =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    std::string text(buffer, end.ptr);
    for (char& c : text) {
        // to_chars writes a point whatever the locale, so the separator is put in afterwards.
        c = c == '.' ? separator : c;
    }
    return text;
}

// The case's words in the results table: "задний ход".
std::string_view caseWords(LoadCase c) {
    // Relies on resultFields holding three fields in a row for each case, in the order of
    // LoadCase: case value 1 starts at index 3.
    return resultFields[static_cast<std::size_t>(c) * 3].caseWords;
}

// Powers and moments to four significant digits in the units a steering
// gear is rated in; the rate to five, so that the product checks to four.
std::string fourDigits(double value, char separator) {
    return formatSignificant(value, 4, separator);
}
std::string kilo(double value, char separator) {
    return fourDigits(value / 1000, separator);
}

double readBack(const std::string& text, char separator) {
    return parseDouble(text, separator);
}

// The moment in кН·м as a formula takes it: to four digits, as the rating,
// or more where four would not give the formula's printed result to one
// unit of its last digit.
template <typename Formula>
std::string momentOperand(double moment, Formula worked, double printed, double unit,
                          char separator) {
    for (int digits = 4; digits < 9; ++digits) {
        std::string text = formatSignificant(moment / 1000, digits, separator);
        // The tiny slack lets a difference of exactly one unit pass despite binary rounding.
        if (std::abs(worked(readBack(text, separator)) - printed) <= unit * (1 + 1e-9)) {
            return text;
        }
    }
    return formatSignificant(moment / 1000, 9, separator);
}

std::string cite(rules::Source source, bool withSources) {
    return withSources ? " [" + std::to_string(rules::sourceNumber(source)) + "]" : std::string();
}

// The sweep text is only printed, while the rate shown comes from degrees and seconds, so the two
// must be changed together.
std::string gearLine(std::string_view gear, std::string_view sweep, double degrees, double seconds,
                     std::string_view moment, const LargestMoment& m, double rate, double power,
                     char separator, bool withSources) {
    const std::string omega = formatSignificant(rate, 5, separator);
    const std::string kilowatts = kilo(power, separator);
    const double printed = readBack(kilowatts, separator);
    // One unit of the fourth significant digit: for 50,02 the logarithm floors to 1, giving 10^-2.
    // Zero has no finite logarithm and gets a unit of 0.
    const double unit = printed == 0 ? 0 : std::pow(10.0, std::floor(std::log10(printed)) - 3);
    const double omegaRead = readBack(omega, separator);
    // With ω = 0,040515 and M = 1234,6, power prints as 50,02. Four digits, 1235, give 50,036, off
    // by more than 0,01, so 1234,6 is shown.
    const std::string momentText = momentOperand(
        m.moment, [omegaRead](double kNm) { return kNm * omegaRead; }, printed, unit, separator);
    return std::string(gear) + ": " + std::string(sweep) + " = " + number(degrees, separator)
           + "° за " + number(seconds, separator) + " с" + cite(rules::Source::Solas, withSources)
           + ", ω = " + formatSignificant(degrees / seconds, 5, separator) + " °/с = " + omega
           + " рад/с; мощность на баллере (без КПД привода) P = M · ω = " + momentText + " · "
           + omega + " = " + kilowatts + " кВт, M " + std::string(moment) + ".";
}

} // namespace

std::vector<std::string> stockLines(const StockSizing& s, char separator, bool withSources) {
    const std::string degreesAt = formatDegrees(s.largest.angle, separator);
    const FieldFacts& allowable = facts(Field::allowableShearStress);
    const std::string factor = number(rules::torsionFactor, separator);
    const std::string diameter = oneDecimal(s.diameter, separator);
    // Read back from its printed form, because the check must use the number the reader sees.
    const double stress = readBack(number(s.allowableShearStress, separator), separator);
    const std::string momentText = momentOperand(
        s.largest.moment,
        [stress](double kNm) {
            return std::cbrt(rules::torsionFactor * kNm * 1e6 / (std::numbers::pi * stress));
        },
        readBack(diameter, separator), 0.1, separator);
    return {
        std::string(allowable.caption) + " = " + number(s.allowableShearStress, separator) + " "
            + std::string(allowable.unit) + ".",
        "Расчетный момент рулевой машины (наибольший |M| переднего и заднего хода) M = "
            + kilo(s.largest.moment, separator) + " кН·м ("
            + std::string(caseWords(s.largest.loadCase)) + ", " + degreesAt + "°).",
        "Диаметр баллера по кручению" + cite(rules::Source::Strength, withSources) + ": d = ∛("
            + factor + " · M · 10⁶ / (π · [τ])) = ∛(" + factor + " · " + momentText
            + " · 10⁶ / (π · " + number(s.allowableShearStress, separator) + ")) = " + diameter
            + " мм (M в кН·м); это проверка только на кручение.",
        gearLine("Главный рулевой привод", "35° + 30°", rules::mainGearSweepDegrees,
                 rules::mainGearSeconds, "переднего хода", s.ahead, mainGearRate(), s.mainGearPower,
                 separator, withSources),
        gearLine("Вспомогательный рулевой привод", "15° + 15°", rules::auxiliaryGearSweepDegrees,
                 rules::auxiliaryGearSeconds, "запасного привода", s.emergency, auxiliaryGearRate(),
                 s.auxiliaryGearPower, separator, withSources),
    };
}

} // namespace rudder
