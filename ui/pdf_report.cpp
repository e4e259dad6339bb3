#include "pdf_report.h"

#include "print_sheet.h"

#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QRandomGenerator>
#include <filesystem>
#include <system_error>

namespace rudder::ui {

namespace {

// A new empty file beside path, made with the permissions any new file of
// the user gets; removed again unless kept.
class PartialFile {
public:
    explicit PartialFile(const QString& path) {
        for (int attempt = 0; attempt < 16 && name_.isEmpty(); ++attempt) {
            const QString candidate =
                path
                + QStringLiteral(".part%1").arg(QRandomGenerator::global()->generate(), 8, 16,
                                                QLatin1Char('0'));
            QFile file(candidate);
            if (file.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
                name_ = candidate;
            } else if (!QFileInfo(QFileInfo(path).absolutePath()).isDir()) {
                return;
            }
        }
    }
    ~PartialFile() {
        if (!name_.isEmpty() && !kept_) {
            QFile::remove(name_);
        }
    }
    PartialFile(const PartialFile&) = delete;
    PartialFile& operator=(const PartialFile&) = delete;

    const QString& name() const { return name_; }
    void keep() { kept_ = true; }

private:
    QString name_;
    bool kept_ = false;
};

// Qt's PDF writer does not report a write that failed (a full disk): the
// file must end with the end-of-file mark it writes last.
bool endsWholePdf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 64) {
        return false;
    }
    file.seek(file.size() - 32);
    return file.read(32).contains("%%EOF");
}

} // namespace

void savePdfReport(FrmPrint& sheet, const QString& path) {
    const QString cannotWrite = QStringLiteral("файл «%1» не удаётся записать").arg(path);
    if (QFileInfo(path).isDir()) {
        throw PrintError(cannotWrite);
    }
    PartialFile partial(path);
    if (partial.name().isEmpty()) {
        throw PrintError(cannotWrite);
    }

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(partial.name());
    printer.setDocName(QStringLiteral("Расчет рулей"));
    try {
        renderSheet(sheet, printer);
    } catch (const PrintError&) {
        throw PrintError(cannotWrite);
    }
    if (!endsWholePdf(partial.name())) {
        throw PrintError(cannotWrite);
    }
    // Over an existing file in one step (QFile::rename would refuse it).
    std::error_code ec;
    std::filesystem::rename(std::filesystem::path(partial.name().toStdU16String()),
                            std::filesystem::path(path.toStdU16String()), ec);
    if (ec) {
        throw PrintError(cannotWrite);
    }
    partial.keep();
}

} // namespace rudder::ui
