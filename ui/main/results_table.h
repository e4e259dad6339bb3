#pragma once

// The last calculation as a table for other programs: the fifteen inputs, the
// three choices and the nine results, one per row, with the quantity in words, its symbol, the
// value with the locale's decimal separator and the unit. Tab-separated text
// pastes into a spreadsheet as numbers in cells, the HTML as a table into a
// word processor.

#include <QString>

class QMimeData;

namespace rudder {
struct RudderInput;
struct RudderLoads;
} // namespace rudder

namespace rudder::ui {

struct ResultsTable {
    QString text; // a row per line, cells separated by tabs
    QString html;
};

// The inputs as the calculation read them (the efficiencies in per cent), as
// the print sheet shows them.
ResultsTable resultsTable(const RudderInput& input, const RudderLoads& loads);

// Both flavours, text/plain and text/html, for the clipboard.
QMimeData* resultsMimeData(const RudderInput& input, const RudderLoads& loads);

} // namespace rudder::ui
