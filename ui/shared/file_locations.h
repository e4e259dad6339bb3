#pragma once

// Where the program looks for and offers the user's files.

#include <QString>

namespace rudder::ui {

// Where a file dialog starts before the user has chosen a folder: the
// documents folder, or the home folder where there is none (a dialog would
// offer the missing folder's name as the file's).
QString documentsFolder();

// The file a save dialog offers: with a design open (`design`, its path),
// beside it under its name followed by `designEnding`, every time, so that
// what belongs to one design lies with it; with none, `ownName` in `folder`.
QString offeredSavePath(const QString& design, const QString& designEnding, const QString& folder,
                        const QString& ownName);

} // namespace rudder::ui
