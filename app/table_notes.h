#pragma once

// --note FOLDER/ TABLE: one calculation note for each row of a variants
// table that calculates, named by the row's variant and student, its title
// page from the row's columns.

#include "app/command_line.h"
#include "core/design.h"
#include "ui/note/note_document.h"

#include <QString>
#include <optional>
#include <string>

namespace rudder::cli {

// The note of one row's design, calculated as the window calculates it,
// with the row's title page; or none, and why, in the batch's words (the
// diagram's fault too). The design's numbers are written with that
// separator.
struct RowNote {
    std::optional<ui::NoteContent> note;
    std::string error;
};
RowNote rowNote(const Design& design, char decimalSeparator, const QString& name,
                const QString& version);

// The folder ready to take notes: there already, or made now, where its
// parent is there (a mistyped path is told, not grown into folders no one
// asked for). Nullopt, or the sentence that says why it cannot be, naming
// it; made tells whether this call made it. The name without its trailing
// slashes.
std::optional<std::string> prepareNoteFolder(const std::string& folderName, bool& made);

// The command itself, once the arguments are read.
int writeTableNotes(const Invocation& call, const std::string& folderName, const std::string& table,
                    ui::NoteFormat format);

} // namespace rudder::cli
