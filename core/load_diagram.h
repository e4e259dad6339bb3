#pragma once

// The loads over the rudder angle. The calculation's chain is run at every
// whole degree from 0 up to each case's design angle and at the design angle
// itself, whose point is the main window's result. For each case it finds the
// largest moment on the stock, which need not lie at the last angle, and the
// balance angles, where a balanced rudder's moment changes sign.

#include "core/rudder_loads.h"

#include <array>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

namespace rudder {

struct DiagramPoint {
    float angle; // rudder angle, rad
    CaseLoads loads;
};

struct CaseDiagram {
    std::vector<DiagramPoint> points; // by rising angle; the design angle last
    std::size_t largestMoment = 0;    // the point whose moment is largest in magnitude
    std::vector<float> balanceAngles; // rad, by rising angle; empty when the sign holds

    const DiagramPoint& largest() const { return points[largestMoment]; }
};

struct LoadDiagram {
    std::array<CaseDiagram, 3> cases;

    const CaseDiagram& operator[](LoadCase c) const { return cases[static_cast<std::size_t>(c)]; }
    CaseDiagram& operator[](LoadCase c) { return cases[static_cast<std::size_t>(c)]; }
};

inline constexpr std::array<LoadCase, 3> loadCases = {LoadCase::Ahead, LoadCase::Astern,
                                                      LoadCase::Emergency};

// The case's angles in radians: whole degrees from 0 below its design angle
// (0° to 35° ahead and astern, 0° to 19° on the emergency drive), then the
// design angle.
std::vector<float> diagramAngles(LoadCase c);

// Precondition: checkInput(input) gave Ok. The design angles are run first,
// so whatever fault stops calculateLoads stops the diagram with the same
// CalculationError; a fault at any other angle stops it too.
LoadDiagram calculateLoadDiagram(const RudderInput& input);

// The first of the points with the largest moment in magnitude; 0 for none.
std::size_t largestMomentIndex(std::span<const DiagramPoint> points);

// Each angle where the moment changes sign: linear between the two points
// around the change, or the angle of a point whose moment is exactly 0
// between moments of opposite sign. The zero moment at 0° is no change.
std::vector<float> findBalanceAngles(std::span<const DiagramPoint> points);

double degrees(float radians);

// Degrees with up to three decimals and no trailing zeros: "35,008", "12".
std::string formatDegrees(float radians, char decimalSeparator);

} // namespace rudder
