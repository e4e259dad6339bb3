#pragma once

// Printing, which alone needs Qt Print Support, lives in a module of its own
// (librudder_print.so, beside the diagram's): loaded when the print sheet is
// first sent to a printer, so that a start maps none of Qt Print Support.
// The diagram window, itself in a module, links the printing code. A program
// that links it itself (the window tests) hands it over instead.

#include "ui/shared/module_path.h"

#include <QString>

class QWidget;

extern "C" {
// Sends the filled print sheet (an FrmPrint) to the default printer as one
// page; false, with the reason in *error, where no print could be made.
RUDDER_MODULE_EXPORT bool rudder_print_sheet(QWidget* sheet, QString* error) noexcept;
}

namespace rudder::ui {

struct PrintCode {
    decltype(&rudder_print_sheet) printSheet;
};

// The printing code, loaded on the first call; null where the module is
// missing or is not the program's.
const PrintCode* printCode();

// "не загружается модуль печати «…»", for the print's error box.
QString printModuleFault();

// For a program that links the printing code: it is used from then on.
void useLinkedPrinting(const PrintCode& code);

} // namespace rudder::ui
