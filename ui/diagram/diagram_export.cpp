// The diagram window's «Сохранить…» and «Печать»: the chart as a picture,
// or the page of the chart, the summary, the section and the table.

#include "files/file_names.h"
#include "ui/diagram/diagram_chart.h"
#include "ui/diagram/diagram_module.h"
#include "ui/diagram/diagram_page.h"
#include "ui/diagram/diagram_points.h"
#include "ui/diagram/frmDiagram.h"
#include "ui/print/default_printer.h"
#include "ui/print/print_service.h"
#include "ui/shared/file_locations.h"
#include "ui/shared/run_time_error.h"
#include "ui_frmDiagram.h"

#include <QChart>
#include <QDate>
#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>

namespace rudder::ui {

namespace {

// The PNG's pixels per pixel of the window: sharp when printed or zoomed.
constexpr double pngPixelRatio = 3;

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

DiagramPage FrmDiagram::pageContent() const {
    return {pageHeading(), diagramSummary(*diagram_), stockText(), *points_};
}

QString FrmDiagram::pageHeading() const {
    return QStringLiteral("%1 по углу перекладки")
        .arg(quantityTitle(shownQuantity()).section(QLatin1Char(','), 0, 0));
}

// "Пример 1 — Момент на баллере руля по углу перекладки — 24.12.2026".
QString FrmDiagram::pictureTitle() const {
    const QString design = property(diagramDesignFileProperty).toString();
    const QString name = design.isEmpty() ? QStringLiteral("Проект без имени")
                                          : QFileInfo(design).completeBaseName();
    return QStringLiteral("%1 — %2 — %3")
        .arg(name, pageHeading(), QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")));
}

void FrmDiagram::exportTo(const QString& path, ExportFormat format) {
    if (!diagram_) {
        throw Failure(QStringLiteral("диаграмма ещё не построена"));
    }
    QByteArray bytes;
    switch (format) {
    case ExportFormat::Png: {
        // Drawn in a view of its own, so that the window keeps its shape.
        QChartView picture(buildDiagramChart(*diagram_, shownQuantity()));
        picture.setRenderHint(QPainter::Antialiasing);
        bytes = chartPng(picture, pngPixelRatio, pictureTitle());
        break;
    }
    case ExportFormat::Svg:
        bytes = chartSvg(*ui_->chartView, pictureTitle());
        break;
    case ExportFormat::Pdf:
        try {
            bytes = diagramPdf(*ui_->chartView, pageContent());
        } catch (const Failure& error) {
            throw Failure(error.reason());
        }
        break;
    }
    files::saveWholeFile(path, bytes);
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
    // As the report is offered, beside the open design; its name followed by
    // what the file holds, which keeps the report's file from being replaced.
    if (saveFolder_.isEmpty()) {
        saveFolder_ = documentsFolder();
    }
    const QString offered = offeredSavePath(property(diagramDesignFileProperty).toString(),
                                            QStringLiteral(" — диаграмма моментов.pdf"),
                                            saveFolder_, QStringLiteral("Диаграмма моментов.pdf"));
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
    saveFolder_ = QFileInfo(path).absolutePath();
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
        paintDiagramPage(printer, *ui_->chartView, pageContent(), printer.printerName());
    } catch (const Failure& error) {
        showRunTimeError(this, printFailedText(error));
    }
}

} // namespace rudder::ui
