// The diagram window's «Сохранить…» and «Печать»: the chart as a picture,
// or the page of the chart, the summary, the section and the table.

#include "files/file_names.h"
#include "ui/diagram/diagram_module.h"
#include "ui/diagram/diagram_picture.h"
#include "ui/diagram/frmDiagram.h"
#include "ui/print/default_printer.h"
#include "ui/print/print_service.h"
#include "ui/shared/file_locations.h"
#include "ui/shared/run_time_error.h"
#include "ui_frmDiagram.h"

#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>

namespace rudder::ui {

namespace {

struct FormatFilter {
    ExportFormat format;
    const char* filter;
    const char* suffix;
};

constexpr FormatFilter formatFilters[] = {
    {ExportFormat::Pdf, "Диаграмма и таблица, PDF (*.pdf)", "pdf"},
    {ExportFormat::Png, "Диаграмма, рисунок PNG (*.png)", "png"},
    {ExportFormat::Svg, "Диаграмма, рисунок SVG (*.svg)", "svg"},
};

} // namespace

PictureFacts FrmDiagram::pictureFacts(PictureFormat format) const {
    return {format, shownQuantity(), property(diagramDesignFileProperty).toString(),
            QDate::currentDate(), stockText()};
}

void FrmDiagram::exportTo(const QString& path, ExportFormat format) {
    if (!diagram_) {
        throw Failure(QStringLiteral("диаграмма ещё не построена"));
    }
    files::saveWholeFile(path, diagramPicture(*diagram_, pictureFacts(format)));
}

void FrmDiagram::saveAs() {
    if (!diagram_) {
        return;
    }
    QStringList filters;
    for (const FormatFilter& f : formatFilters) {
        filters << QString::fromUtf8(f.filter);
    }
    QString chosen = filters.front();
    // As the report is offered: its name followed by what the file holds,
    // which keeps the report's file from being replaced, in the folder a
    // diagram was last saved in, else beside the open design.
    const QString offered = inRememberedFolder(
        SavedKind::Diagram,
        offeredSavePath(property(diagramDesignFileProperty).toString(),
                        QStringLiteral(" — диаграмма моментов.pdf"), documentsFolder(),
                        QStringLiteral("Диаграмма моментов.pdf")));
    QString path =
        QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить диаграмму"), offered,
                                     filters.join(QStringLiteral(";;")), &chosen);
    if (path.isEmpty()) {
        return;
    }
    // The name's own suffix decides; without one, the chosen filter's.
    const FormatFilter* format = nullptr;
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const FormatFilter& f : formatFilters) {
        if (suffix == QLatin1String(f.suffix)) {
            format = &f;
        }
    }
    if (!format) {
        format = &formatFilters[std::max<qsizetype>(filters.indexOf(chosen), 0)];
        path += QLatin1Char('.') + QLatin1String(format->suffix);
    }
    rememberFolder(SavedKind::Diagram, path);
    try {
        exportTo(path, format->format);
    } catch (const Failure& error) {
        showRunTimeError(this, QStringLiteral("Диаграмма не сохранена: %1.").arg(error.reason()));
    }
}

void FrmDiagram::print() {
    if (!diagram_) {
        return;
    }
    try {
        QPrinter printer(defaultPrinterTakingJobs(), QPrinter::HighResolution);
        printer.setFullPage(false);
        printer.setCopyCount(1);
        printer.setDocName(windowTitle());
        paintDiagramPicturePage(printer, *diagram_, pictureFacts(PictureFormat::Pdf),
                                printer.printerName());
    } catch (const Failure& error) {
        showRunTimeError(this, printFailedText(error));
    }
}

} // namespace rudder::ui
