/*
 * Draws the sheet into memory first and hands the finished bytes to the file writer, so a failure
 * in drawing comes before the target file is touched.
 */
#include "ui/print/pdf_report.h"

#include "files/file_names.h"
#include "ui/print/page_painter.h"
#include "ui/print/print_sheet.h"

#include <QPdfWriter>

namespace rudder::ui {

QByteArray sheetPdf(FrmPrint& sheet) {
    // No printer name, so a failure's text mentions none.
    return pdfDocument(QStringLiteral("Расчет рулей"),
                       [&sheet](QPdfWriter& pdf) { renderSheet(sheet, pdf, {}, true); });
}

void savePdfReport(FrmPrint& sheet, const std::string& path) {
    const QByteArray bytes = sheetPdf(sheet);
    files::saveWholeFile(path, bytes);
}

void savePdfReport(FrmPrint& sheet, const QString& path) {
    savePdfReport(sheet, files::pathBytes(path));
}

} // namespace rudder::ui
