#pragma once

// Printing, which alone needs Qt Print Support, lives in a module of its own
// (librudder_print.so, beside the diagram's): a Qt plugin loaded when the
// print sheet is first sent to a printer, so that a start maps none of Qt
// Print Support. The diagram window, itself in a module, links the printing
// code. A program that links it itself (the window tests) carries the same
// plugin, linked in.

#include "ui/shared/module_path.h"

#include <QString>
#include <QtPlugin>

class QWidget;

namespace rudder::ui {

// Nothing thrown crosses it (see DiagramModule).
class PrintModule {
public:
    virtual ~PrintModule() = default;
    // Sends the filled print sheet (an FrmPrint) to the default printer as
    // one page; false, with the reason in error, where no print could be
    // made.
    virtual bool printSheet(QWidget& sheet, QString& error) const = 0;
};

// The printing code, loaded on the first call; null where the module is
// missing or is not the program's.
const PrintModule* printModule();

// "не загружается модуль печати «…»", for the print's error box.
QString printModuleFault();

} // namespace rudder::ui

#define RUDDER_PRINT_MODULE_IID "org.rudder-loads.PrintModule/1"
Q_DECLARE_INTERFACE(rudder::ui::PrintModule, RUDDER_PRINT_MODULE_IID)
