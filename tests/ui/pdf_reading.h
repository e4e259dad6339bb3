#pragma once

// Reading a printed page back: poppler's command-line tools on a PDF file.

#include "ui/print/print_sheet.h"

#include <QByteArray>
#include <QFileInfo>
#include <QImage>
#include <QList>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace rudder::testdata {

// What the tool writes to its standard output; empty where it failed.
inline QByteArray runToolBytes(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitCode() != 0) {
        return {};
    }
    return process.readAllStandardOutput();
}

inline QString runTool(const QString& program, const QStringList& arguments) {
    return QString::fromUtf8(runToolBytes(program, arguments));
}

// The ODT as LibreOffice Writer prints it: converted headless, with a
// profile of its own in `folder`, into folder/writer. The PDF's path, or
// empty with what Writer said in `said`.
inline QString writerPdf(const QString& soffice, const QString& odt, const QString& folder,
                         QByteArray& said) {
    QProcess writer;
    writer.start(soffice, {QStringLiteral("--headless"),
                           QStringLiteral("-env:UserInstallation=file://") + folder
                               + QStringLiteral("/profile"),
                           QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                           QStringLiteral("--outdir"), folder + QStringLiteral("/writer"), odt});
    writer.waitForFinished(120000);
    said = writer.readAllStandardError();
    const QString converted = folder + QStringLiteral("/writer/")
                              + QFileInfo(odt).completeBaseName() + QStringLiteral(".pdf");
    return QFileInfo::exists(converted) ? converted : QString();
}

// The sheet printed into a PDF file at that path, as an export would print it.
inline QString sheetAsPdf(ui::FrmPrint& sheet, const QString& pdf) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    ui::renderSheet(sheet, printer);
    return pdf;
}

inline int pdfPages(const QString& pdf) {
    const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(runTool(QStringLiteral("pdfinfo"), {pdf})).captured(1).toInt();
}

// The page's text in reading order, one line per line of the layout.
inline QString pdfText(const QString& pdf) {
    return runTool(QStringLiteral("pdftotext"),
                   {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// One page (from 1) as a picture at that resolution, as a viewer shows it.
inline QImage pdfPageImage(const QString& pdf, int page, int dotsPerInch) {
    const QString number = QString::number(page);
    return QImage::fromData(
        runToolBytes(QStringLiteral("pdftoppm"),
                     {QStringLiteral("-png"), QStringLiteral("-r"), QString::number(dotsPerInch),
                      QStringLiteral("-f"), number, QStringLiteral("-l"), number,
                      QStringLiteral("-singlefile"), pdf}),
        "PNG");
}

// The fonts the PDF embeds; none means its text became an image.
inline QStringList pdfFonts(const QString& pdf) {
    return runTool(QStringLiteral("pdffonts"), {pdf}).split('\n', Qt::SkipEmptyParts).mid(2);
}

// The boxes of every occurrence of a word on the page, in points, as
// poppler reads them.
inline QList<QRectF> wordBoxes(const QString& pdf, const QString& word) {
    const QRegularExpression re("xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
                                "yMax=\"([0-9.]+)\">"
                                + QRegularExpression::escape(word) + "<");
    QList<QRectF> boxes;
    auto it = re.globalMatch(runTool("pdftotext", {"-bbox", pdf, "-"}));
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        boxes << QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                        QPointF(m.captured(3).toDouble(), m.captured(4).toDouble()));
    }
    return boxes;
}

} // namespace rudder::testdata
