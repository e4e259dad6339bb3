// Start: with one of the program's own options first, the command line runs
// without any window and before Qt's application exists. Otherwise the look is
// installed, the main window is built and shown, with the design named on the
// command line if there is one, and the events are dispatched until the main
// window closes.

#include "command_line.h"
#include "frmMain.h"
#include "look.h"
#include "start_design.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QTranslator>

int main(int argc, char* argv[]) {
    if (rudder::cli::wantsCommandLine(argc, argv)) {
        return rudder::cli::runCommandLine(argc, argv);
    }
    QApplication app(argc, argv);
    // Names the configuration folder of the last inputs: ~/.config/rudder-loads.
    QApplication::setApplicationName(QStringLiteral("rudder-loads"));
    QApplication::setApplicationVersion(QStringLiteral(RUDDER_VERSION)); // for the note
    rudder::ui::installLook();
    // Qt's own dialogs (the file dialogs, the buttons of message boxes) speak
    // Russian like the rest of the program, whatever the user's locale.
    QTranslator qtTexts;
    if (qtTexts.load(QStringLiteral("qtbase_ru"),
                     QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QApplication::installTranslator(&qtTexts);
    }

    rudder::ui::FrmMain window;
    QObject::connect(&window.flow(), &rudder::ui::WindowFlow::ended, &app, &QApplication::quit,
                     Qt::QueuedConnection);
    window.show();
    rudder::ui::openDesignArgument(window, QApplication::arguments());
    return QApplication::exec();
}
