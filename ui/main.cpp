// Start: the look is installed, the main window is built and shown, and the
// events are dispatched until the main window closes. Nothing is read or
// stored: no settings, files or command-line options.

#include "frmMain.h"
#include "toolkit.h"

#include <QApplication>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    rudder::ui::installLook();

    rudder::ui::FrmMain window;
    QObject::connect(&window.flow(), &rudder::ui::WindowFlow::ended, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    return QApplication::exec();
}
