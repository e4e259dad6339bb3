// The print module's plugin (see print_module.h): a failure comes back as
// its reason.

#include "ui/print/default_printer.h"
#include "ui/print/frmPrint.h"
#include "ui/print/print_module.h"
#include "ui/print/print_sheet.h"

#include <QObject>
#include <QPrinter>
#include <QPrinterInfo>

// At the top level, where Q_IMPORT_PLUGIN names it (print_linked.cpp).
class RudderPrintPlugin : public QObject, public rudder::ui::PrintModule {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID RUDDER_PRINT_MODULE_IID)
    Q_INTERFACES(rudder::ui::PrintModule)

public:
    bool printSheet(QWidget& sheet, QString& error) const override {
        try {
            QPrinter printer(rudder::ui::defaultPrinterTakingJobs(), QPrinter::HighResolution);
            printer.setFullPage(false); // the printer's own margins are kept
            printer.setCopyCount(1);
            printer.setDocName(QStringLiteral("Расчет рулей"));
            rudder::ui::renderSheet(static_cast<rudder::ui::FrmPrint&>(sheet), printer,
                                    printer.printerName());
            return true;
        } catch (const rudder::Failure& failure) {
            error = failure.reason();
        } catch (...) {
            error = QStringLiteral("задание печати не удалось составить");
        }
        return false;
    }
};

#include "print_entry.moc"
