#pragma once

// Qt's own file dialog, fitted to what the program's dialogs show: the file
// sizes in Russian units, each column of its list of details as wide as its
// longest text, and the dialog as wide as its columns where the screen
// allows.

namespace rudder::ui {

// From now on every file dialog of Qt's own is fitted so as it is shown,
// wherever in the program it is opened. Once, after the application exists.
void fitFileDialogsAsShown();

} // namespace rudder::ui
