#include "core/stock_sizing.h"

#include "core/fields.h"
#include "core/number_text.h"
#include "core/rules.h"

#include <charconv>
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
    return radiansPerSecond(rules::mainGearSweepDegrees, rules::mainGearSeconds);
}

double auxiliaryGearRate() {
    return radiansPerSecond(rules::auxiliaryGearSweepDegrees, rules::auxiliaryGearSeconds);
}

StockSizing sizeStock(const LoadDiagram& diagram, float allowableShearStress) {
    StockSizing s;
    s.allowableShearStress = allowableShearStress;
    s.ahead = largestOf(diagram[LoadCase::Ahead], LoadCase::Ahead);
    const LargestMoment astern = largestOf(diagram[LoadCase::Astern], LoadCase::Astern);
    s.largest = astern.moment > s.ahead.moment ? astern : s.ahead;
    s.emergency = largestOf(diagram[LoadCase::Emergency], LoadCase::Emergency);
    const double momentNmm = s.largest.moment * rules::newtonMetreInNewtonMillimetres;
    s.diameter = std::cbrt(rules::torsionFactor * momentNmm
                           / (std::numbers::pi * static_cast<double>(allowableShearStress)));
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
        c = c == '.' ? separator : c;
    }
    return text;
}

// The case's words in the results table: "задний ход".
std::string_view caseWords(LoadCase c) {
    return resultFields[static_cast<std::size_t>(c) * 3].caseWords;
}

std::string gearLine(std::string_view gear, double sweep, double seconds, const LargestMoment& m,
                     double rate, double power, char separator) {
    return std::string(gear) + ": перекладка на " + number(sweep, separator) + "° за "
           + number(seconds, separator) + " с, ω = " + number(sweep / seconds, separator)
           + " °/с = " + number(rate, separator)
           + " рад/с; P = M · ω = " + number(m.moment, separator) + " · " + number(rate, separator)
           + " = " + number(power, separator) + " Вт.";
}

} // namespace

std::vector<std::string> stockLines(const StockSizing& s, char separator) {
    const std::string degreesAt = formatDegrees(s.largest.angle, separator);
    const FieldFacts& allowable = facts(Field::allowableShearStress);
    const std::string factor = number(rules::torsionFactor, separator);
    return {
        std::string(allowable.caption) + " = " + number(s.allowableShearStress, separator) + " "
            + std::string(allowable.unit) + ".",
        "Наибольший момент на баллере M = " + number(s.largest.moment, separator) + " "
            + std::string(momentUnit) + " (" + std::string(caseWords(s.largest.loadCase)) + ", "
            + degreesAt + "°).",
        "Диаметр баллера по кручению: d = ∛(" + factor + " · M · 10³ / (π · [τ])) = ∛(" + factor
            + " · " + number(s.largest.moment, separator) + " · 10³ / (π · "
            + number(s.allowableShearStress, separator)
            + ")) = " + oneDecimal(s.diameter, separator)
            + " мм. Это проверка только на кручение: правила классификационного общества могут "
              "потребовать баллер больше.",
        gearLine("Главный рулевой привод (СОЛАС-74, правило II-1/29; момент переднего хода)",
                 rules::mainGearSweepDegrees, rules::mainGearSeconds, s.ahead, mainGearRate(),
                 s.mainGearPower, separator),
        gearLine("Вспомогательный рулевой привод (СОЛАС-74, правило II-1/29; момент при запасном "
                 "приводе)",
                 rules::auxiliaryGearSweepDegrees, rules::auxiliaryGearSeconds, s.emergency,
                 auxiliaryGearRate(), s.auxiliaryGearPower, separator),
    };
}

} // namespace rudder
