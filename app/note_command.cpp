// --note OUT.odt|OUT.pdf DESIGN: the design calculated and its calculation
// note written, as the window writes it, with no window shown.

#include "app/command_line.h"
#include "app/design_loading.h"
#include "app/offscreen_application.h"
#include "cli/commands.h"
#include "cli/variants.h"
#include "core/messages.h"
#include "core/plausibility.h"
#include "files/command_failure.h"
#include "files/whole_file.h"
#include "ui/note/note_document.h"
#include "ui/print/print_service.h"
#include "ui/shared/user_locale.h"

#include <QFile>
#include <QFileInfo>

namespace rudder::cli {

int runNoteCommand(const Invocation& call) {
    const char* usage = "нужно: rudder-loads --note ЗАПИСКА.odt|ЗАПИСКА.pdf ПРОЕКТ";
    if (call.arguments.size() != 2 || call.arguments[0].rfind("--", 0) == 0
        || call.arguments[1].rfind("--", 0) == 0) {
        return commandLineError(usage);
    }
    const QString out = QFile::decodeName(QByteArray::fromStdString(call.arguments[0]));
    const std::optional<ui::NoteFormat> format = ui::noteFormatOf(out);
    if (!format) {
        return commandLineError(std::string(usage) + " (формат — по расширению .odt или .pdf)");
    }
    const std::string& designPath = call.arguments[1];
    // Checked by the file itself, not its spelling: "./d.pdf" or a link
    // to the design would otherwise be written over the design being read.
    if (const auto same = files::sameFileReason(call.arguments[0], {designPath})) {
        return commandLineError(*same);
    }
    const DesignArgument load = readDesignArgument(designPath);
    if (!load.design) {
        return load.status;
    }
    const auto app = offscreenApplication(call.argv[0]);
    RunOutcome run;
    const VariantOutcome outcome = evaluate(*load.design, '.', &run); // as the design was read
    if (!outcome.loads) {
        return designNotCalculated(designPath, outcome.error);
    }
    try {
        const QString name = QFileInfo(QFile::decodeName(designPath.c_str())).fileName();
        ui::NoteContent note =
            ui::noteContent(run.input, run.steps, name, QStringLiteral(RUDDER_VERSION),
                            load.design->allowableShearStress);
        note.warnings = plausibilityWarnings(run.input, ui::decimalSeparator());
        ui::saveNote(note, *format, call.arguments[0]); // the name's bytes as given
    } catch (const CalculationError& error) {
        return designNotCalculated(designPath, calculationErrorMessage(error));
    } catch (const Failure& error) {
        return files::report({error.reason().toStdString(), usageError});
    }
    return allCalculated;
}

} // namespace rudder::cli
