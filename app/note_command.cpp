// --note OUT.odt|OUT.pdf DESIGN: the design calculated and its calculation
// note written, as the window writes it, with no window shown; --note
// FOLDER/ TABLE, a note for each row of a variants table.

#include "app/command_line.h"
#include "app/design_loading.h"
#include "app/offscreen_application.h"
#include "app/table_notes.h"
#include "cli/commands.h"
#include "cli/variants.h"
#include "core/messages.h"
#include "core/plausibility.h"
#include "files/command_failure.h"
#include "files/file_names.h"
#include "files/platform.h"
#include "files/whole_file.h"
#include "ui/note/note_document.h"
#include "ui/print/print_service.h"
#include "ui/shared/user_locale.h"

#include <QFile>
#include <QFileInfo>

namespace rudder::cli {

namespace {

// The folder form: a name that ends with a slash, or an existing folder.
bool namesAFolder(const std::string& path) {
    return (!path.empty() && files::platform::isFolderSeparator(path.back()))
           || files::platform::isFolder(path);
}

} // namespace

int runNoteCommand(const Invocation& call) {
    const char* usage = "нужно: rudder-loads --note ЗАПИСКА.odt|ЗАПИСКА.pdf ПРОЕКТ или "
                        "rudder-loads --note ПАПКА/ ТАБЛИЦА [--note-format odt|pdf]";
    // --note-format, anywhere after --note, also as --note-format=odt.
    std::vector<std::string> names;
    std::optional<ui::NoteFormat> chosen;
    for (std::size_t i = 0; i < call.arguments.size(); ++i) {
        const std::string& arg = call.arguments[i];
        if (arg.rfind("--", 0) != 0) {
            names.push_back(arg);
            continue;
        }
        std::optional<std::string> value;
        if (arg.rfind("--note-format=", 0) == 0) {
            value = arg.substr(std::string_view("--note-format=").size());
        } else if (arg == "--note-format" && i + 1 < call.arguments.size()) {
            value = call.arguments[++i];
        } else if (arg != "--note-format") {
            return unknownOption(arg);
        }
        if (!value || chosen) {
            return commandLineError("параметр --note-format задан без значения или дважды");
        }
        if (*value == "odt" || *value == "pdf") {
            chosen = *value == "odt" ? ui::NoteFormat::Odt : ui::NoteFormat::Pdf;
        } else {
            return commandLineError("формат записки " + *value + " не известен: odt или pdf");
        }
    }
    if (names.size() != 2) {
        return commandLineError(usage);
    }
    if (namesAFolder(names[0])) {
        return writeTableNotes(call, names[0], names[1], chosen.value_or(ui::NoteFormat::Pdf));
    }
    if (chosen) {
        return commandLineError("--note-format — для записок в папку; формат одной записки "
                                "задаёт расширение её имени (.odt или .pdf)");
    }
    const QString out = files::pathText(names[0]);
    const std::optional<ui::NoteFormat> format = ui::noteFormatOf(out);
    if (!format) {
        return commandLineError(std::string(usage) + " (формат — по расширению .odt или .pdf)");
    }
    const std::string& designPath = names[1];
    // Checked by the file itself, not its spelling: "./d.pdf" or a link
    // to the design would otherwise be written over the design being read.
    if (const auto same = files::sameFileReason(names[0], {designPath})) {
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
        const QString name = QFileInfo(files::pathText(designPath)).fileName();
        ui::NoteContent note =
            ui::noteContent(run.input, run.steps, name, QStringLiteral(RUDDER_VERSION),
                            load.design->allowableShearStress);
        note.titlePage = load.design->titlePage;
        note.warnings = plausibilityWarnings(run.input, ui::decimalSeparator());
        ui::saveNote(note, *format, names[0]); // the name's bytes as given
    } catch (const CalculationError& error) {
        return designNotCalculated(designPath, calculationErrorMessage(error));
    } catch (const Failure& error) {
        return files::report({error.reason().toStdString(), usageError});
    }
    return allCalculated;
}

} // namespace rudder::cli
