#pragma once

// The chart of one quantity over the rudder angle, for the three load cases:
// a curve per case, the design points and the largest moments marked and
// labelled with their values, and the balance angles marked with theirs.

#include "ui/diagram/diagram_text.h"

class QChart;

namespace rudder::ui {

// A new chart; whoever takes it (a chart view) owns it.
QChart* buildDiagramChart(const LoadDiagram& diagram, DiagramQuantity shown);

// The markers' names as the legend shows them.
inline constexpr const char* designPointsName = "Расчетный угол";
inline constexpr const char* largestMomentsName = "Наибольший момент";
inline constexpr const char* balanceAnglesName = "Смена знака момента";

} // namespace rudder::ui
