// Start: with an option first, the command line runs without any window and
// before Qt's application exists. Otherwise the look is installed, the main
// window is built and shown, and the events are dispatched until the main
// window closes.

#include "command_line.h"
#include "frmMain.h"
#include "toolkit.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    if (rudder::cli::wantsCommandLine(argc, argv)) {
        return rudder::cli::runCommandLine(argc, argv);
    }
    QApplication app(argc, argv);
    rudder::ui::installLook();

    rudder::ui::FrmMain window;
    QObject::connect(&window.flow(), &rudder::ui::WindowFlow::ended, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    return QApplication::exec();
}
