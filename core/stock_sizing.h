#pragma once

// What the largest stock moments over the rudder angle ask of the stock and
// the steering gear: the stock's diameter by its torsion alone, and the
// power at the stock of the main and the auxiliary steering gear at the
// rates of turning that SOLAS-74 regulation II-1/29 sets.

#include "core/load_diagram.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rudder {

// A stock steel of 235 Н/мм² yield.
inline constexpr double defaultAllowableShearStress = 68; // Н/мм²

// The field of [τ], as the window labels it and messages name it.
inline constexpr std::string_view allowableShearCaption = "Допускаемое напряжение кручения [τ]";
inline constexpr std::string_view allowableShearUnit = "Н/мм²";
// Its key in design files, beside the choices; a file without it means 68.
inline constexpr std::string_view allowableShearKey = "allowableShearStress";

// [τ] read from its text as the main window reads its fields; a text that is
// no positive number gives no value and one Russian sentence why.
struct AllowableShearStress {
    std::optional<double> value;
    std::string error;
};
AllowableShearStress readAllowableShearStress(std::string_view text, char decimalSeparator);

// The main gear turns the rudder from 35° on one side to 30° on the other
// in 28 s at most; the auxiliary gear from 15° to 15° in 60 s.
inline constexpr double mainGearSweepDegrees = 65;
inline constexpr double mainGearSeconds = 28;
inline constexpr double auxiliaryGearSweepDegrees = 30;
inline constexpr double auxiliaryGearSeconds = 60;

// The moment of largest magnitude of a set of cases, and where it stands.
struct LargestMoment {
    double moment = 0; // Н·м, its magnitude
    LoadCase loadCase = LoadCase::Ahead;
    float angle = 0; // rad
};

struct StockSizing {
    double allowableShearStress = 0; // [τ], Н/мм²
    LargestMoment largest;           // over going ahead and astern
    double diameter = 0;             // мм: d = ∛(16·M·10³ / (π·[τ])), M in Н·м
    LargestMoment ahead;             // for the main gear
    LargestMoment emergency;         // for the auxiliary gear
    double mainGearPower = 0;        // Вт: M_ahead · ω, ω in rad/s
    double auxiliaryGearPower = 0;   // Вт: M_emergency · ω
};

// In double, from the moments the diagram stored. Precondition:
// allowableShearStress > 0.
StockSizing sizeStock(const LoadDiagram& diagram, double allowableShearStress);

// The section «Баллер и рулевая машина» in lines of Russian text, each figure
// with its formula and its numbers; numbers as the window writes them, the
// diameter with one decimal.
std::vector<std::string> stockLines(const StockSizing& stock, char decimalSeparator);

// The mean rates of turning, in radians a second.
double mainGearRate();
double auxiliaryGearRate();

} // namespace rudder
