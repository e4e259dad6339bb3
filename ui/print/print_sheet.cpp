#include "ui/print/print_sheet.h"

#include "ui/print/frmPrint.h"
#include "ui/print/page_painter.h"
#include "ui/print/pdf_report.h"
#include "ui/print/print_module.h"

#include <QLabel>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>

namespace rudder::ui {

namespace {

// One logical pixel of the sheet is 1/96 inch, 15 twips.
constexpr double sheetDpi = 96;

// Puts the page's origin where the printer can first put ink: its minimum
// margins are kept, Qt's own 10 points on every side are dropped. A PDF
// file can be printed to its edges, so there the origin is the paper's
// corner.
void placeAtPrintableCorner(QPagedPaintDevice& device) {
    const QPageLayout layout = device.pageLayout();
    device.setPageMargins(layout.minimumMargins(), layout.units());
}

// The remark set as the sheet's captions are, in their font and between
// their left and right edges, on the paper below the sheet: a label drawn
// as they are.
void drawRemark(QPainter& painter, const FrmPrint& sheet) {
    const QList<QLabel*> captions = sheet.findChildren<QLabel*>();
    if (captions.isEmpty()) {
        return;
    }
    QFont font = captions.first()->font();
    for (const QLabel* caption : captions) {
        if (caption->font().pointSizeF() < font.pointSizeF()) {
            font = caption->font(); // a caption's, not the heading's
        }
    }
    QRect edges;
    for (const QLabel* caption : captions) {
        if (caption->font().pointSizeF() == font.pointSizeF()) {
            edges |= caption->geometry();
        }
    }
    font.setBold(false); // not a heading's
    QLabel remark(sheet.remark());
    remark.setAttribute(Qt::WA_DontShowOnScreen);
    remark.setFont(font);
    remark.setPalette(sheet.palette());
    remark.setWordWrap(true);
    remark.resize(edges.width(), remark.heightForWidth(edges.width()));
    constexpr int gap = 16; // about a line
    remark.render(&painter, QPoint(edges.left(), sheet.height() + gap), QRegion(),
                  QWidget::DrawChildren);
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

void PrintSheet::fillPrintSheet(const RudderInput& input, const RudderLoads& loads,
                                const TitlePage& page) {
    sheet().fill(input, loads);
    sheet().nameStudent(page);
}

void PrintSheet::nameStudent(const TitlePage& page) {
    if (sheet_) {
        sheet_->nameStudent(page);
    }
}

void PrintSheet::printSheet() {
    FrmPrint& page = sheet();
    const PrintModule* code = printModule();
    if (!code) {
        throw Failure(printModuleFault());
    }
    QString error;
    if (!code->printSheet(page, error)) {
        throw Failure(error);
    }
}

void PrintSheet::saveAsPdf(const QString& path) {
    savePdfReport(sheet(), path);
}

void renderSheet(FrmPrint& sheet, QPagedPaintDevice& device, const QString& printer,
                 bool withRemark) {
    placeAtPrintableCorner(device);
    paintPage(
        device, sheetDpi,
        [&sheet, withRemark](QPainter& painter, const QSizeF&) {
            sheet.render(&painter, QPoint(), QRegion(),
                         QWidget::DrawWindowBackground | QWidget::DrawChildren);
            if (withRemark && !sheet.remark().isEmpty()) {
                drawRemark(painter, sheet);
            }
        },
        printer);
}

} // namespace rudder::ui
