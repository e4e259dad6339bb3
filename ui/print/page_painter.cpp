/*
 * Records a page into a QPicture, then replays it scaled onto a printer or PDF writer. Drawing
 * code thus works in units of its own choosing, whatever the device's resolution.
 */
#include "ui/print/page_painter.h"

#include "ui/print/print_service.h"

#include <QBuffer>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>

namespace rudder::ui {

void drawView(QPainter& painter, QGraphicsView& view, const QRectF& target) {
    view.scene()->render(&painter, target, view.sceneRect(), Qt::KeepAspectRatio);
}

double recordingUnitsPerInch() {
    return QPicture().logicalDpiX();
}

void paintPage(QPagedPaintDevice& device, double unitsPerInch, const PageDrawing& draw,
               const QString& printer) {
    const QRect printable = device.pageLayout().paintRectPixels(device.logicalDpiX());
    // Device pixels become page units: 9600 pixels at 1200 dpi are 8 inches, or 768 units at 96
    // per inch.
    const QSizeF area(printable.width() * unitsPerInch / device.logicalDpiX(),
                      printable.height() * unitsPerInch / device.logicalDpiY());
    QPicture picture;
    {
        // The inner block ends the recorder before the picture is replayed. Recording also
        // precedes begin, so a throw from draw leaves no job started.
        QPainter recorder(&picture);
        draw(recorder, area);
    }

    QPainter painter;
    if (!painter.begin(&device)) {
        throw Failure(
            !printer.isEmpty()
                ? QStringLiteral("не удалось начать задание печати на принтере «%1»").arg(printer)
                : QStringLiteral("не удалось начать задание печати"));
    }
    // drawPicture scales by the device's resolution over the picture's; what
    // remains makes one unit of the page 1/unitsPerInch inch.
    painter.scale(picture.logicalDpiX() / unitsPerInch, picture.logicalDpiY() / unitsPerInch);
    // At 1200 dpi and 96 units per inch, both scalings together make one unit 12.5 device pixels,
    // whatever the picture's own resolution.
    painter.drawPicture(0, 0, picture);
    if (!painter.end()) {
        throw Failure(QStringLiteral("задание печати не удалось завершить"));
    }
}

QByteArray pdfDocument(const QString& title, const std::function<void(QPdfWriter&)>& paint) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        // The writer is destroyed before the bytes are returned.
        QPdfWriter pdf(&buffer);
        pdf.setTitle(title);
        pdf.setCreator(QStringLiteral("Расчет рулей"));
        paint(pdf);
    }
    return bytes;
}

} // namespace rudder::ui
