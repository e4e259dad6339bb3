#pragma once

// What the largest stock moments over the rudder angle ask of the stock and
// the steering gear: the stock's diameter by its torsion alone, and the
// power at the stock of the main and the auxiliary steering gear at the
// rates of turning that SOLAS-74 regulation II-1/29 sets.

#include "core/load_diagram.h"

#include <string>
#include <vector>

namespace rudder {

// The moment of largest magnitude of a set of cases, and where it stands.
struct LargestMoment {
    double moment = 0; // Н·м, its magnitude
    LoadCase loadCase = LoadCase::Ahead;
    float angle = 0; // rad
};

struct StockSizing {
    float allowableShearStress = 0; // [τ], Н/мм², the single its field gave
    LargestMoment largest;          // over going ahead and astern
    double diameter = 0;            // мм: d = ∛(16·M·10³ / (π·[τ])), M in Н·м
    LargestMoment ahead;            // for the main gear
    LargestMoment emergency;        // for the auxiliary gear
    double mainGearPower = 0;       // Вт: M_ahead · ω, ω in rad/s
    double auxiliaryGearPower = 0;  // Вт: M_emergency · ω
};

// In double, from the moments the diagram stored and [τ] as its field reads
// it (readFieldValue). Precondition: allowableShearStress > 0.
StockSizing sizeStock(const LoadDiagram& diagram, float allowableShearStress);

// The section «Баллер и рулевая машина» in lines of Russian text, each figure
// with its formula and its numbers: the steering gear's torque rating, the
// largest |M| ahead and astern, and the powers at the stock (the gear's
// efficiency left to its maker) to four significant digits in кН·м and кВт,
// the diameter with one decimal. withSources cites the note's list of
// sources (core/rules.h) for the rules applied.
std::vector<std::string> stockLines(const StockSizing& stock, char decimalSeparator,
                                    bool withSources = false);

// The mean rates of turning, in radians a second.
double mainGearRate();
double auxiliaryGearRate();

} // namespace rudder
