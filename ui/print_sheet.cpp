#include "print_sheet.h"

#include "frmPrint.h"
#include "pdf_report.h"

#include <QPageLayout>
#include <QPainter>
#include <QPicture>
#include <QPrinter>
#include <QPrinterInfo>

namespace rudder::ui {

namespace {

// One logical pixel of the sheet is 1/96 inch, 15 twips.
constexpr double sheetDpi = 96;

// Puts the page's origin where the printer can first put ink: its minimum
// margins are kept, Qt's own 10 points on every side are dropped. A PDF
// file can be printed to its edges, so there the origin is the paper's
// corner.
void placeAtPrintableCorner(QPrinter& printer) {
    printer.setFullPage(false);
    const QPageLayout layout = printer.pageLayout();
    printer.setPageMargins(layout.minimumMargins(), layout.units());
}

} // namespace

PrintSheet::PrintSheet() = default;
PrintSheet::~PrintSheet() = default;

FrmPrint& PrintSheet::sheet() {
    if (!sheet_) {
        sheet_ = std::make_unique<FrmPrint>();
    }
    return *sheet_;
}

void PrintSheet::clear() {
    sheet_.reset();
}

void PrintSheet::fillPrintSheet(const RudderInput& input, const RudderLoads& loads) {
    sheet().fill(input, loads);
}

void PrintSheet::printSheet() {
    FrmPrint& page = sheet();
    QPrinter printer(defaultPrinterTakingJobs(), QPrinter::HighResolution);
    printer.setCopyCount(1);
    printer.setDocName(QStringLiteral("Расчет рулей"));
    renderSheet(page, printer);
}

void PrintSheet::saveAsPdf(const QString& path) {
    savePdfReport(sheet(), path);
}

void renderSheet(FrmPrint& sheet, QPrinter& printer) {
    // Recorded first: rendering a widget straight onto a printer turns it
    // into one screen-resolution image, while a picture keeps text as text.
    QPicture picture;
    {
        QPainter recorder(&picture);
        sheet.render(&recorder, QPoint(), QRegion(),
                     QWidget::DrawWindowBackground | QWidget::DrawChildren);
    }

    placeAtPrintableCorner(printer);
    QPainter painter;
    if (!painter.begin(&printer)) {
        throw PrintError(QStringLiteral("не удалось начать задание печати на принтере «%1»")
                             .arg(printer.printerName()));
    }
    // drawPicture scales by the printer's resolution over the picture's;
    // what remains brings the sheet to its size on paper, 15 twips a pixel.
    const double rest = picture.logicalDpiX() / sheetDpi;
    painter.scale(rest, picture.logicalDpiY() / sheetDpi);
    painter.drawPicture(0, 0, picture);
    if (!painter.end()) {
        throw PrintError(QStringLiteral("задание печати не удалось завершить"));
    }
}

} // namespace rudder::ui
