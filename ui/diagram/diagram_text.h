#pragma once

// The diagram's words and numbers as the window, its table and its page show
// them: the case and quantity names, the rows of the table and the one-line
// summary of the largest moments and the balance angles. Numbers are written
// as the main window writes them, with the locale's decimal separator.

#include "core/load_diagram.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace rudder::ui {

enum class DiagramQuantity { Moment, Force, Arm };

QString caseName(LoadCase c); // "Передний ход"

// "Момент на баллере руля, Н·м": the value axis's title.
QString quantityTitle(DiagramQuantity q);

// A column head of the table: "момент, Н·м".
QString quantityColumn(DiagramQuantity q);

float quantityOf(const CaseLoads& loads, DiagramQuantity q);

// The table's columns: the angle, then force, arm and moment of each case.
inline constexpr std::array<DiagramQuantity, 3> tableQuantities = {
    DiagramQuantity::Force, DiagramQuantity::Arm, DiagramQuantity::Moment};
inline constexpr int tableColumns = 1 + 3 * 3;

// One row per angle of any case, by rising angle; a case without a point at
// that angle (the emergency drive beyond its range, each case at the other's
// design angle) has empty cells.
struct DiagramRow {
    float angle;
    std::array<std::optional<CaseLoads>, 3> cases;
};
std::vector<DiagramRow> diagramRows(const LoadDiagram& diagram);

// The row's cells as text, in the table's column order.
QStringList rowTexts(const DiagramRow& row);

QString degreesText(float radians); // "35,008°"

// A number as the chart writes it, from the text the window writes
// ("-32341,24"): the minus sign in place of the hyphen, and an integer part
// of five digits or more grouped by three with a narrow no-break space
// ("−32 341,24"), as a printed figure is set.
QString chartNumber(const QString& windowText);

// Its case's line pattern, so that the curves part on a page printed in
// black: solid ahead, dashed astern, dotted for the emergency drive.
Qt::PenStyle caseLineStyle(LoadCase c);

// "Наибольший момент: передний ход 5940,756 Н·м при 35,008°, ...
//  Смена знака момента: передний ход при 20,623°." (only the cases with one,
// or "нет").
QString diagramSummary(const LoadDiagram& diagram);

} // namespace rudder::ui
