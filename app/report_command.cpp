// --report OUT.pdf DESIGN: the design calculated and its print sheet saved as
// a PDF, as the window saves it after «Вычислить», with no window shown.

#include "app/command_line.h"
#include "app/design_loading.h"
#include "app/offscreen_application.h"
#include "cli/commands.h"
#include "cli/variants.h"
#include "files/command_failure.h"
#include "files/whole_file.h"
#include "ui/print/frmPrint.h"
#include "ui/print/pdf_report.h"
#include "ui/print/print_sheet.h"

namespace rudder::cli {

int runReportCommand(const Invocation& call) {
    if (call.arguments.size() != 2 || call.arguments[0].rfind("--", 0) == 0
        || call.arguments[1].rfind("--", 0) == 0) {
        return commandLineError("нужно: rudder-loads --report ОТЧЁТ.pdf ПРОЕКТ");
    }
    const std::string& pdf = call.arguments[0];
    const std::string& designPath = call.arguments[1];
    // Checked by the file itself, not its spelling: "./d.pdf" or a link
    // to the design would otherwise be written over the design being read.
    if (const auto same = files::sameFileReason(pdf, {designPath})) {
        return commandLineError(*same);
    }
    const DesignArgument load = readDesignArgument(designPath);
    if (!load.design) {
        return load.status;
    }

    // The sheet is a widget, so Qt's application is needed.
    const auto app = offscreenApplication(call.argv[0]);

    const VariantOutcome outcome = evaluate(*load.design, '.'); // as the design was read
    if (!outcome.loads) {
        return designNotCalculated(designPath, outcome.error);
    }
    ui::PrintSheet sheet;
    sheet.fillPrintSheet(outcome.input, *outcome.loads, load.design->titlePage);
    try {
        ui::savePdfReport(*sheet.built(), pdf); // the name's bytes as given
    } catch (const Failure& error) {
        return files::report({error.reason().toStdString(), usageError});
    }
    return allCalculated;
}

} // namespace rudder::cli
