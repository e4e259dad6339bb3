#pragma once

// --note FOLDER/ TABLE: one calculation note for each row of a variants
// table that calculates, named by the row's variant and student, its title
// page from the row's columns.

#include "app/command_line.h"
#include "core/design.h"
#include "ui/note/note_document.h"
#include "ui/variants/row_notes.h"

#include <string>

namespace rudder::cli {

// A row's note and the notes' folder, shared with the variants window.
using ui::prepareNoteFolder;
using ui::RowNote;
using ui::rowNote;

// The command itself, once the arguments are read.
int writeTableNotes(const Invocation& call, const std::string& folderName, const std::string& table,
                    ui::NoteFormat format);

} // namespace rudder::cli
