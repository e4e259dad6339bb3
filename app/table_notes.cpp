#include "app/table_notes.h"

#include "app/offscreen_application.h"
#include "cli/calc_command.h"
#include "cli/calc_sources.h"
#include "cli/commands.h"
#include "cli/note_names.h"
#include "cli/table_designs.h"
#include "cli/variants.h"
#include "core/messages.h"
#include "files/command_failure.h"
#include "files/failure.h"
#include "files/file_names.h"
#include "files/output_place.h"
#include "files/platform.h"
#include "files/whole_file.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>

namespace rudder::cli {

RowNote rowNote(const Design& design, char decimalSeparator, const QString& name,
                const QString& version) {
    RunOutcome run;
    const VariantOutcome outcome = evaluate(design, decimalSeparator, &run);
    if (!outcome.loads) {
        return {std::nullopt, outcome.error};
    }
    // The note reads [τ] as a file writes it; the row's text was read as a
    // number already, so its comma is its one separator.
    std::string allowable = design.allowableShearStress;
    if (decimalSeparator == ',') {
        std::replace(allowable.begin(), allowable.end(), ',', '.');
    }
    try {
        ui::NoteContent note = ui::noteContent(run.input, run.steps, name, version, allowable);
        note.titlePage = design.titlePage;
        return {std::move(note), {}};
    } catch (const CalculationError& error) {
        return {std::nullopt, calculationErrorMessage(error)};
    }
}

namespace {

std::string withoutTrailingSlashes(std::string folder) {
    while (folder.size() > 1 && files::platform::isFolderSeparator(folder.back())) {
        folder.pop_back();
    }
    return folder;
}

std::string cannotMake(const std::string& folder, const std::string& why) {
    return "папку " + files::quoted(folder) + " для записок не удаётся создать: " + why;
}

} // namespace

std::optional<std::string> prepareNoteFolder(const std::string& folderName, bool& made) {
    made = false;
    const std::string folder = withoutTrailingSlashes(folderName);
    bool isFolder = false;
    if (const int error = files::platform::lookUp(folder, isFolder); error != 0) {
        const std::string parent = files::place::folderOf(folder);
        if (error != ENOENT) {
            return cannotMake(folder, files::place::reasonFor(error, parent));
        }
        // Where another made the folder meanwhile, it is as good; anything
        // else of that name, a link to nowhere too, is not.
        if (const int failed = files::platform::makeFolder(folder); failed == 0) {
            made = true;
        } else if (failed != EEXIST || !files::platform::isFolder(folder)) {
            const bool dangling = files::platform::isDanglingLink(folder);
            return cannotMake(folder, dangling ? "на этом месте символическая ссылка, которая "
                                                 "никуда не ведёт"
                                      : failed == EEXIST ? "на этом месте уже есть файл, а не папка"
                                                         : files::place::reasonFor(failed, parent));
        }
    } else if (!isFolder) {
        return cannotMake(folder, "на этом месте уже есть файл, а не папка");
    }
    // A full disk or a folder without the right to write, found before any
    // row is calculated.
    if (const std::optional<std::string> why = files::cannotMakeFileBeside(folder + "/note")) {
        if (made) {
            files::platform::removeEmptyFolder(folder);
            made = false;
        }
        return "в папку " + files::quoted(folder) + " не записать записки: " + *why;
    }
    return std::nullopt;
}

namespace {

// "строка N из M" on a terminal, written over itself; cleared before any
// other line and at the end.
class Progress {
public:
    Progress() : shown_(files::platform::isTerminal(2)) {}
    ~Progress() { clear(); }
    Progress(const Progress&) = delete;
    Progress& operator=(const Progress&) = delete;

    void show(std::size_t row, std::size_t rows) const {
        if (shown_) {
            files::standardError() << "\rстрока " << row << " из " << rows << std::flush;
        }
    }
    void clear() const {
        if (shown_) {
            files::standardError() << "\r\033[K" << std::flush;
        }
    }

private:
    bool shown_;
};

std::string noteExtension(ui::NoteFormat format) {
    return format == ui::NoteFormat::Odt ? ".odt" : ".pdf";
}

} // namespace

int writeTableNotes(const Invocation& call, const std::string& folderName, const std::string& table,
                    ui::NoteFormat format) {
    Source source;
    std::optional<TableDesigns> rows;
    try {
        source = inspect(table);
        if (source.design) {
            return commandLineError(
                files::quoted(table)
                + " — проект, а в папку пишутся записки таблицы вариантов; для одного "
                  "проекта назовите файл записки: rudder-loads --note ЗАПИСКА.pdf ПРОЕКТ");
        }
        rows.emplace(source);
    } catch (const CommandFailure& failure) {
        return files::report(failure);
    }
    bool made = false;
    if (const std::optional<std::string> why = prepareNoteFolder(folderName, made)) {
        return files::report({*why, usageError});
    }
    const std::string folder = withoutTrailingSlashes(folderName);
    const std::string inFolder = folder == "/" ? folder : folder + "/";
    const auto app = offscreenApplication(call.argv[0]);

    const QString tableName = QFileInfo(files::pathText(table)).fileName();
    const QString version = QStringLiteral(RUDDER_VERSION);
    const std::string extension = noteExtension(format);
    // Another row's note, and the table itself under any of its names, are
    // never written over; nor is a folder of a note's name taken for one.
    const auto refused = [&](const std::string& name) {
        const std::string path = inFolder + name + extension;
        return files::sameFileReason(path, {table}).has_value() || files::platform::isFolder(path);
    };
    NoteNames names;
    std::size_t failed = 0;
    std::size_t written = 0;
    std::size_t done = 0;
    int status = allCalculated;
    {
        Progress progress;
        try {
            TableRow row;
            while (rows->next(row)) {
                progress.show(++done, rows->count());
                RowNote note;
                if (row.design) {
                    note =
                        rowNote(*row.design, rows->decimalSeparator(),
                                tableName + QStringLiteral(", строка ") + QString::number(row.line),
                                version);
                }
                if (!note.note) {
                    progress.clear();
                    ++failed;
                    files::reportLine(row.unread ? row.error + " Записка не написана."
                                                 : "в строке " + std::to_string(row.line)
                                                       + " файла " + files::quoted(table)
                                                       + " нет результатов, записка не "
                                                         "написана: "
                                                       + (row.design ? note.error : row.error));
                    continue;
                }
                const std::string name =
                    names.claim(noteStem(row.design->titlePage), row.line, refused);
                std::string path = inFolder;
                path += name;
                path += extension;
                ui::saveNote(*note.note, format, path);
                ++written;
            }
        } catch (const Failure& error) {
            progress.clear();
            status = files::report({error.reason().toStdString(), usageError});
        } catch (const CommandFailure& failure) {
            progress.clear();
            status = files::report(failure);
        }
    }
    // A folder made for notes that none went into is not left behind.
    if (made && written == 0) {
        files::platform::removeEmptyFolder(folder);
    }
    if (status != allCalculated) {
        return status;
    }
    if (done == 0) {
        files::reportLine("в таблице " + files::quoted(table)
                          + " нет ни одной строки вариантов: записок нет");
    }
    return failed == 0 ? allCalculated : someFailed;
}

} // namespace rudder::cli
