/*
 * Turns the rows of a variants table into note files in one folder. rowNote evaluates a design and
 * gives either the note's content or an error text, prepareNoteFolder tests the folder before the
 * calculating starts, and NoteWriter chooses a file name and saves. One NoteWriter serves a whole
 * run, because the names already claimed live in it.
 */
#include "ui/variants/row_notes.h"

#include "cli/variants.h"
#include "core/messages.h"
#include "files/command_failure.h"
#include "files/output_place.h"
#include "files/platform.h"
#include "files/whole_file.h"

#include <algorithm>
#include <cerrno>

namespace rudder::ui {

RowNote rowNote(const Design& design, char decimalSeparator, const QString& name,
                const QString& version) {
    RunOutcome run;
    const cli::VariantOutcome outcome = cli::evaluate(design, decimalSeparator, &run);
    if (!outcome.loads) {
        return {std::nullopt, outcome.error};
    }
    // The note reads [τ] as a file writes it; the row's text was read as a
    // number already, so its comma is its one separator.
    std::string allowable = design.allowableShearStress;
    if (decimalSeparator == ',') {
        std::replace(allowable.begin(), allowable.end(), ',', '.');
    }
    // Loads that came out do not ensure a note: building its content can still throw, and the
    // caller then gets an error text and no note, just as for a failed evaluation.
    try {
        NoteContent note = noteContent(run.input, run.steps, name, version, allowable);
        note.titlePage = design.titlePage;
        return {std::move(note), {}};
    } catch (const CalculationError& error) {
        return {std::nullopt, calculationErrorMessage(error)};
    }
}

QString rowNoteName(const QString& tableName, std::size_t line) {
    return tableName + QStringLiteral(", строка ") + QString::number(line);
}

std::string noteFolderName(std::string folder) {
    // The last character is never taken, so "notes//" becomes "notes" while "/" stays, and an
    // empty name is not touched.
    while (folder.size() > 1 && files::platform::isFolderSeparator(folder.back())) {
        folder.pop_back();
    }
    return folder;
}

namespace {

std::string cannotMake(const std::string& folder, const std::string& why) {
    return "папку " + files::quoted(folder) + " для записок не удаётся создать: " + why;
}

} // namespace

std::optional<std::string> prepareNoteFolder(const std::string& folderName, bool& made) {
    made = false;
    const std::string folder = noteFolderName(folderName);
    bool isFolder = false;
    if (const int error = files::platform::lookUp(folder, isFolder); error != 0) {
        const std::string parent = files::place::folderOf(folder);
        // Only a missing name leads on to making the folder; any other failure of the look-up is
        // told as it is.
        if (error != ENOENT) {
            return cannotMake(folder, files::place::reasonFor(error, parent));
        }
        // Where another made the folder meanwhile, it is as good; anything
        // else of that name, a link to nowhere too, is not.
        if (const int failed = files::platform::makeFolder(folder); failed == 0) {
            // Stays false where the folder turned up meanwhile, so that the clean-up below never
            // removes someone else's.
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
        // A folder made just now is taken back when no file can be made in it, and made is cleared
        // to match; one that was there before is left alone.
        if (made) {
            files::platform::removeEmptyFolder(folder);
            made = false;
        }
        return "в папку " + files::quoted(folder) + " не записать записки: " + *why;
    }
    return std::nullopt;
}

NoteWriter::NoteWriter(const std::string& folder, std::string table, NoteFormat format)
    : table_(std::move(table)), format_(format),
      extension_(format == NoteFormat::Odt ? ".odt" : ".pdf") {
    const std::string name = noteFolderName(folder);
    // One separator before the file name: "notes//" gives "notes/", and the root stays "/" rather
    // than "//".
    inFolder_ = name == "/" ? name : name + "/";
}

std::string NoteWriter::write(const NoteContent& note, const TitlePage& page, std::size_t line) {
    const auto refused = [this](const std::string& name) {
        const std::string path = inFolder_ + name + extension_;
        // The test is made on the full path the note would get, extension included. With an empty
        // table_ there is no table file to protect and only the folder test counts.
        return (!table_.empty() && files::sameFileReason(path, {table_}).has_value())
               || files::platform::isFolder(path);
    };
    std::string path = inFolder_;
    path += names_.claim(cli::noteStem(page), line, refused);
    path += extension_;
    saveNote(note, format_, path);
    return path;
}

} // namespace rudder::ui
