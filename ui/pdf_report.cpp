#include "pdf_report.h"

#include "print_sheet.h"

#include <QDir>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

namespace rudder::ui {

void savePdfReport(FrmPrint& sheet, const QString& path) {
    const QFileInfo target(path);
    const QString cannotWrite = QStringLiteral("файл «%1» не удаётся записать").arg(path);
    if (target.isDir()) {
        throw PrintError(cannotWrite);
    }
    // Only its name is wanted: QPrinter opens the file itself.
    QTemporaryFile partial(
        target.absoluteDir().filePath(target.fileName() + QStringLiteral(".XXXXXX")));
    if (!partial.open()) {
        throw PrintError(cannotWrite);
    }
    partial.close();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(partial.fileName());
    printer.setDocName(QStringLiteral("Расчет рулей"));
    try {
        renderSheet(sheet, printer);
    } catch (const PrintError&) {
        throw PrintError(cannotWrite);
    }
    // Over an existing file in one step (QFile::rename would refuse it).
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(partial.fileName().toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), ec);
    if (ec) {
        throw PrintError(cannotWrite);
    }
    partial.setAutoRemove(false);
}

} // namespace rudder::ui
