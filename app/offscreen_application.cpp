#include "app/offscreen_application.h"

#include "files/standard_streams.h"
#include "ui/shared/look.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFontDatabase>

namespace rudder::cli {

namespace {

// The faces the Windows build carries beside the program (lib/fonts, where
// the offscreen platform looks: DejaVu has the note's ∇ and ∛), read
// through Qt's files, which take any path. The platform's own look opens
// them by their names in the ANSI code page, which misses them in a folder
// such as «Ершова ü». Elsewhere there is no such folder.
void addFacesBesideTheProgram() {
    const QDir fonts(QCoreApplication::applicationDirPath() + QStringLiteral("/lib/fonts"));
    const QStringList faces = fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files);
    for (const QString& face : faces) {
        QFile file(fonts.filePath(face));
        if (file.open(QIODevice::ReadOnly)) {
            QFontDatabase::addApplicationFontFromData(file.readAll());
        }
    }
}

} // namespace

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
    addFacesBesideTheProgram();
    ui::installLook();
    return app;
}

} // namespace rudder::cli
