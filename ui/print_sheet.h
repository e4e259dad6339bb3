#pragma once

// The print sheet's two operations. The sheet is built, hidden, on the first
// fill or print, whichever comes first, and lives until its owner (the main
// window) goes. Printing puts one page on the system's default printer, with
// no dialog: the sheet's whole client area at its designed size, 7.23 × 8.00
// inches, from the top-left corner of the printable area, with its text kept
// as text.

#include "print_service.h"

#include <QString>
#include <memory>

class QPrinter;

namespace rudder {
struct RudderInput;
struct RudderLoads;
} // namespace rudder

namespace rudder::ui {

class FrmPrint;

class PrintSheet {
public:
    PrintSheet();
    ~PrintSheet();

    void fillPrintSheet(const RudderInput& input, const RudderLoads& loads);

    // Throws PrintError when there is no default printer, it refuses jobs,
    // or the job cannot be made.
    void printSheet();

    // The sheet, if it has been built.
    FrmPrint* built() const { return sheet_.get(); }

private:
    FrmPrint& sheet();

    std::unique_ptr<FrmPrint> sheet_;
};

// Draws the sheet as one page onto any printer (a PDF file as well), at the
// top-left corner of the printable area, 15 twips to a logical pixel.
void renderSheet(FrmPrint& sheet, QPrinter& printer);

} // namespace rudder::ui
