#pragma once

// Putting one page on paper or into a PDF file, for the print sheet and for
// the diagram alike. What the page shows is recorded first and the record is
// replayed onto the device: painting a widget straight onto a printer turns
// it into one screen-resolution image, while a recording keeps text as text
// and lines as lines. The page's corner is that of the printable area.

#include <QByteArray>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>

class QGraphicsView;
class QPagedPaintDevice;
class QPainter;
class QPdfWriter;

namespace rudder::ui {

// Paints the page in units of 1/unitsPerInch inch on paper, within `area`,
// the printable area in those units.
using PageDrawing = std::function<void(QPainter& painter, const QSizeF& area)>;

// The units in which a recording lays out a font given in points: a page
// drawn in them has its fonts at their own size on paper.
double recordingUnitsPerInch();

// A view's scene (a chart) drawn straight with the painter into target, its
// shape kept: vector paths and text, however far the painter scales.
void drawView(QPainter& painter, QGraphicsView& view, const QRectF& target);

// Throws Failure when the device cannot be painted on or finished; a
// printer's name, where the device is one, goes into its words.
void paintPage(QPagedPaintDevice& device, double unitsPerInch, const PageDrawing& draw,
               const QString& printer = {});

// A PDF document made in memory: `paint` sets the page and paints on the
// writer; the bytes are for the whole-file writer, which alone tells
// whether the disk took them.
QByteArray pdfDocument(const QString& title, const std::function<void(QPdfWriter&)>& paint);

} // namespace rudder::ui
