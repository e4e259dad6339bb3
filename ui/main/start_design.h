#pragma once

// A design named on the command line, `rudder-loads design.rudder`, as the
// file manager passes it: opened in the main window once it is shown.

#include <QString>
#include <QStringList>

namespace rudder::ui {

class FrmMain;

// The first argument after the program's name that is not an option (any
// argument after "--"); empty when there is none.
QString designArgument(const QStringList& arguments);

// Opens that design, if there is one; a refused file gives its error box and
// leaves the window in its start state.
void openDesignArgument(FrmMain& window, const QStringList& arguments);

} // namespace rudder::ui
