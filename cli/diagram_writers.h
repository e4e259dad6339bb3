#pragma once

// The moment diagram of one design as a file: every point of the three cases,
// the largest moment of each and its balance angles.
//
// CSV, comma-separated with decimal points, one row per point and columns
// case, kind, angle (rad), degrees, force, arm, moment. kind is "point", or
// "design" for the design angle's point (the window's result); after the
// points of a case come a row "largest" (the point of the largest moment
// again) and a row "balance" for each angle where the moment changes sign
// (its force and arm empty, its moment 0). Numbers as the window writes them.
//
// JSON, one object: {"design": path, "cases": [{"case", "points": [{angle,
// degrees, force, arm, moment}...], "designPoint", "largestMoment",
// "balanceAngles": [{angle, degrees}...]}...], "stock": {...}}, the numbers
// the shortest decimals that read back as the same singles (the stock's, as
// the same doubles).

#include "core/load_diagram.h"
#include "core/stock_sizing.h"

#include <ostream>
#include <string>
#include <string_view>

namespace rudder::cli {

using rudder::caseKey;

void writeDiagramCsv(std::ostream& out, const LoadDiagram& diagram);
// With the stock and steering gear that the largest moments ask for, as
// "stock": {allowableShearStress, largestMoment, diameter, mainGearPower,
// auxiliaryGearPower}, in double.
void writeDiagramJson(std::ostream& out, const std::string& design, const LoadDiagram& diagram,
                      const StockSizing& stock);

} // namespace rudder::cli
