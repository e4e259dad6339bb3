#pragma once

// The diagram out of the window: the chart as a picture (PNG at a high pixel
// ratio, or SVG), and one page with the chart, the summary line and the
// table of the points, for a PDF file or the printer. The chart is drawn as
// the window shows it; on the page and in SVG it stays vector graphics and
// its text stays text.

#include <QByteArray>
#include <QString>

class QAbstractItemModel;
class QChartView;
class QPagedPaintDevice;

namespace rudder::ui {

// The chart under a title line: as PNG at a fixed 3:2 shape and the pixel
// ratio given (the view, one of its own, is resized to it), or as SVG at the
// view's size.
QByteArray chartPng(QChartView& view, double pixelRatio, const QString& title);
QByteArray chartSvg(QChartView& view, const QString& title);

// What the page carries besides the chart, as the window shows it.
struct DiagramPage {
    QString heading;
    QString summary;
    // The section «Баллер и рулевая машина», under the summary; empty for none.
    QString stock;
    // The window's table of the points (DiagramPoints), drawn under them.
    const QAbstractItemModel& points;
};

QByteArray diagramPdf(QChartView& view, const DiagramPage& content);

// Paints the page onto a printer or PDF writer whose page layout is set;
// throws Failure when the device cannot be painted on or finished.
void paintDiagramPage(QPagedPaintDevice& device, QChartView& view, const DiagramPage& content,
                      const QString& printer = {});

} // namespace rudder::ui
