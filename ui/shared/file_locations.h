#pragma once

// Where the program looks for and offers the user's files.

#include <QString>

namespace rudder::ui {

// Where a file dialog starts before the user has chosen a folder: the
// documents folder, or the home folder where there is none (a dialog would
// offer the missing folder's name as the file's).
QString documentsFolder();

// The folder of the program's own files (the last inputs, the remembered
// folders): ~/.config/rudder-loads on Linux; on Windows the roaming
// %APPDATA%\rudder-loads, which follows the user from one computer to another.
QString settingsFolder();

// The file a save dialog offers: with a design open (`design`, its path),
// beside it under its name followed by `designEnding`, so that what belongs
// to one design lies with it; with none, `ownName` in `folder`. (A dialog
// whose kind has a remembered folder offers the name there instead; see
// inRememberedFolder.)
QString offeredSavePath(const QString& design, const QString& designEnding, const QString& folder,
                        const QString& ownName);

// The kinds of file whose folder is remembered apart, each for its own
// dialogs: a report in one place need not send the designs there.
enum class SavedKind { Design, Report, Note, Diagram };

// The folder a file of that kind was last chosen in, from this run or an
// earlier one (kept beside the last inputs); empty before the first, or
// where that folder is gone.
QString rememberedFolder(SavedKind kind);
// Remembers the folder that holds `file`.
void rememberFolder(SavedKind kind, const QString& file);
// The offered file under its own name in the remembered folder, where
// there is one; otherwise as offered.
QString inRememberedFolder(SavedKind kind, const QString& offered);

} // namespace rudder::ui
