#pragma once

// Where the program looks for and offers the user's files.

#include <QString>

namespace rudder::ui {

// Where a file dialog starts before the user has chosen a folder: the
// documents folder, or the home folder where there is none (a dialog would
// offer the missing folder's name as the file's).
QString documentsFolder();

} // namespace rudder::ui
