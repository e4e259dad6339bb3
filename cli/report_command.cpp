// --report OUT.pdf DESIGN: the design calculated and its print sheet saved as
// a PDF, as the window saves it after «Вычислить», with no window shown.

#include "commands.h"
#include "design_loading.h"
#include "frmPrint.h"
#include "pdf_report.h"
#include "print_sheet.h"
#include "toolkit.h"
#include "variants.h"

#include <QApplication>
#include <iostream>

namespace rudder::cli {

int runReportCommand(const Invocation& call) {
    if (call.arguments.size() != 2 || call.arguments[0].rfind("--", 0) == 0
        || call.arguments[1].rfind("--", 0) == 0) {
        return commandLineError("нужно: rudder-loads --report ОТЧЁТ.pdf ПРОЕКТ");
    }
    const std::string& pdf = call.arguments[0];
    const std::string& designPath = call.arguments[1];
    const DesignArgument load = readDesignArgument(designPath);
    if (!load.design) {
        return load.status;
    }

    // The sheet is a widget, so Qt's application is needed; on the offscreen
    // platform it needs no display, and no window is ever shown.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // Qt's own notes to developers would stand between the command's one-line
    // messages; only its errors go through.
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            std::cerr << text.toStdString() << '\n';
        }
    });
    int argc = 1;
    QApplication app(argc, call.argv);
    ui::installLook();

    const VariantOutcome outcome = evaluate(*load.design, '.'); // as the design was read
    if (!outcome.loads) {
        std::cerr << "rudder-loads: «" << designPath << "»: " << outcome.error << '\n';
        return someFailed;
    }
    ui::PrintSheet sheet;
    sheet.fillPrintSheet(outcome.input, *outcome.loads);
    try {
        ui::savePdfReport(*sheet.built(), pdf); // the name's bytes as given
    } catch (const ui::PrintError& error) {
        std::cerr << "rudder-loads: " << error.reason().toStdString() << '\n';
        return usageError;
    }
    return allCalculated;
}

} // namespace rudder::cli
