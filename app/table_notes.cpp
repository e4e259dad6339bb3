/*
 * Turns each row of a variants table into a note file in one folder, going on past rows that give
 * no result. The table is opened first, then the folder is prepared, then Qt's application is
 * started, so a failure at one step leaves the later ones undone. Each row read becomes a design,
 * then a note, then a file. A row without a note costs one message and a count, while a thrown
 * failure ends the loop; the counts and the status then decide the folder's fate and the exit
 * code.
 */
#include "app/table_notes.h"

#include "app/offscreen_application.h"
#include "cli/calc_command.h"
#include "cli/calc_sources.h"
#include "cli/commands.h"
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

namespace {

// "строка N из M" on a terminal, written over itself; cleared before any
// other line and at the end.
class Progress {
public:
    // Descriptor 2 is the error stream, where the progress goes: redirected to a file, it gets no
    // carriage returns or escape codes.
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
            // Back to the line's start, then the terminal's code that erases to its end.
            files::standardError() << "\r\033[K" << std::flush;
        }
    }

private:
    bool shown_;
};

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
    // Sets made, which the clean-up after the loop relies on.
    if (const std::optional<std::string> why = prepareNoteFolder(folderName, made)) {
        return files::report({*why, usageError});
    }
    const std::string folder = ui::noteFolderName(folderName);
    // Held until the return and declared before the writer, so it outlives the drawing of the
    // notes.
    const auto app = offscreenApplication(call.argv[0]);

    const QString tableName = QFileInfo(files::pathText(table)).fileName();
    const QString version = QStringLiteral(RUDDER_VERSION);
    ui::NoteWriter notes(folder, table, format);
    std::size_t failed = 0;
    std::size_t written = 0;
    std::size_t done = 0;
    int status = allCalculated;
    {
        Progress progress;
        try {
            TableRow row;
            while (rows->next(row)) {
                // Counted before the row is tried, so done includes failed rows and the first
                // shows as 1.
                progress.show(++done, rows->count());
                RowNote note;
                if (row.design) {
                    note = rowNote(*row.design, rows->decimalSeparator(),
                                   ui::rowNoteName(tableName, row.line), version);
                }
                // Covers both a row that gave no design and a design that gave no note; past here
                // row.design is set.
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
                notes.write(*note.note, row.design->titlePage, row.line);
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
        // With even one note written the folder stays, also after a failure midway.
        files::platform::removeEmptyFolder(folder);
    }
    if (status != allCalculated) {
        return status;
    }
    // An empty table is reported, yet it ends as a success, since failed is 0.
    if (done == 0) {
        files::reportLine("в таблице " + files::quoted(table)
                          + " нет ни одной строки вариантов: записок нет");
    }
    // Five rows with two lacking results: three notes are written and someFailed is returned.
    return failed == 0 ? allCalculated : someFailed;
}

} // namespace rudder::cli
