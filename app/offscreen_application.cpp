#include "app/offscreen_application.h"

#include "files/standard_streams.h"
#include "ui/shared/look.h"

namespace rudder::cli {

std::unique_ptr<QApplication> offscreenApplication(char* program) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString& text) {
        if (type == QtCriticalMsg || type == QtFatalMsg) {
            files::standardError() << text.toStdString() << '\n';
        }
    });
    // QApplication keeps a reference to its argument count.
    static int argc = 1;
    static char* argv[] = {program, nullptr};
    auto app = std::make_unique<QApplication>(argc, argv);
    ui::installLook();
    return app;
}

} // namespace rudder::cli
