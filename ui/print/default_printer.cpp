/*
 * Returns the system's default printer, but only after its queue has been asked and no Failure
 * thrown.
 */
#include "ui/print/default_printer.h"

namespace rudder::ui {

QPrinterInfo defaultPrinterTakingJobs() {
    QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        throw Failure(QStringLiteral("в системе не настроен принтер по умолчанию "
                                     "или не работает служба печати"));
    }
    requireQueueTakesJobs(info.printerName());
    return info;
}

} // namespace rudder::ui
