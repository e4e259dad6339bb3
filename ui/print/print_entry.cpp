// The print module's C function (see print_module.h). Nothing thrown may
// cross into a caller that knows only C: a failure comes back as its reason.

#include "ui/print/default_printer.h"
#include "ui/print/frmPrint.h"
#include "ui/print/print_module.h"
#include "ui/print/print_sheet.h"

#include <QPrinter>
#include <QPrinterInfo>

extern "C" bool rudder_print_sheet(QWidget* sheet, QString* error) noexcept {
    try {
        QPrinter printer(rudder::ui::defaultPrinterTakingJobs(), QPrinter::HighResolution);
        printer.setFullPage(false); // the printer's own margins are kept
        printer.setCopyCount(1);
        printer.setDocName(QStringLiteral("Расчет рулей"));
        rudder::ui::renderSheet(*static_cast<rudder::ui::FrmPrint*>(sheet), printer,
                                printer.printerName());
        return true;
    } catch (const rudder::Failure& failure) {
        *error = failure.reason();
    } catch (...) {
        *error = QStringLiteral("задание печати не удалось составить");
    }
    return false;
}
