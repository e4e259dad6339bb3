// Start: with one of the program's own options first, the command line runs
// without any window and before Qt's application exists. Otherwise the look is
// installed, the main window is built and shown, with the design named on the
// command line if there is one, and the events are dispatched until the main
// window closes. What is typed is kept when the program is ended from outside
// as well.

#include "app/command_line.h"
#include "files/standard_streams.h"
#include "ui/main/end_of_session.h"
#include "ui/main/frmMain.h"
#include "ui/main/start_design.h"
#include "ui/shared/look.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    rudder::files::openClosedStandardDescriptors();
    if (rudder::cli::wantsCommandLine(argc, argv)) {
        return rudder::cli::runCommandLine(argc, argv);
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
