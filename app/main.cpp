// Start: with one of the program's own options first, the command line runs
// without any window and before Qt's application exists. Otherwise the look is
// installed, the main window is built and shown, with the design named on the
// command line if there is one, and the events are dispatched until the main
// window closes. What is typed is kept when the program is ended from outside
// as well.

#include "app/command_line.h"
#include "files/platform.h"
#include "files/standard_streams.h"
#include "ui/main/end_of_session.h"
#include "ui/main/frmMain.h"
#include "ui/main/start_design.h"
#include "ui/shared/look.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    // In UTF-8 on every system (Windows hands argv over in its ANSI code page).
    rudder::files::platform::Utf8Arguments utf8(argc, argv);
    const bool commandLine = rudder::cli::wantsCommandLine(utf8.argc(), utf8.argv());
    if (commandLine) {
        // A window program on Windows: its output goes to the console it was
        // started from, where it was not redirected.
        rudder::files::platform::attachToParentConsole();
    }
    rudder::files::openClosedStandardDescriptors();
    if (commandLine) {
        return rudder::cli::runCommandLine(utf8.argc(), utf8.argv());
    }
    QApplication app(argc, argv);
    // Names the configuration folder of the last inputs: ~/.config/rudder-loads.
    QApplication::setApplicationName(QStringLiteral("rudder-loads"));
    QApplication::setApplicationVersion(QStringLiteral(RUDDER_VERSION)); // for the note
    rudder::ui::installLook();
    rudder::ui::installQtTexts();

    rudder::ui::FrmMain window;
    // Before the design is opened: a signal that comes while it opens waits
    // in its pipe until the events are dispatched.
    const rudder::ui::EndOfSession endOfSession(
        [&window] { window.designs().keepTypedInputs(true); });
    QObject::connect(&window.flow(), &rudder::ui::WindowFlow::ended, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    rudder::ui::openDesignArgument(window, QApplication::arguments());
    return QApplication::exec();
}
