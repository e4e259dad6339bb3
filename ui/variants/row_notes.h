#pragma once

// The notes of a variants table's rows, as --note FOLDER/ TABLE writes them
// and the variants window too: a row's design into its note, the folder
// they go into, and each note's name in it.

#include "cli/note_names.h"
#include "core/design.h"
#include "ui/note/note_document.h"

#include <QString>
#include <cstddef>
#include <optional>
#include <string>

namespace rudder::ui {

// The note of one row's design, calculated as the window calculates it,
// with the row's title page; or none, and why, in the batch's words (the
// diagram's fault too). The design's numbers are written with that
// separator.
struct RowNote {
    std::optional<NoteContent> note;
    std::string error;
};
RowNote rowNote(const Design& design, char decimalSeparator, const QString& name,
                const QString& version);

// The name a row's note gives its design: the table's and the line's.
QString rowNoteName(const QString& tableName, std::size_t line);

// The folder ready to take notes: there already, or made now, where its
// parent is there (a mistyped path is told, not grown into folders no one
// asked for). Nullopt, or the sentence that says why it cannot be, naming
// it; made tells whether this call made it. The name without its trailing
// slashes.
std::optional<std::string> prepareNoteFolder(const std::string& folderName, bool& made);

// The folder's name without its trailing slashes ("/" stays).
std::string noteFolderName(std::string folder);

// The notes of one run going into one folder, each named by its row's title
// page (cli::NoteNames); another row's note, the table itself under any of
// its names, and a folder of a note's name are never written over.
class NoteWriter {
public:
    NoteWriter(const std::string& folder, std::string table, NoteFormat format);

    // The note of the row on that line, saved; its path. Throws Failure
    // where it cannot be written.
    std::string write(const NoteContent& note, const TitlePage& page, std::size_t line);

private:
    std::string inFolder_;
    std::string table_;
    NoteFormat format_;
    std::string extension_;
    cli::NoteNames names_;
};

} // namespace rudder::ui
