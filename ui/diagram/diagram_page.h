#pragma once

// The diagram out of the window: the chart as a picture (PNG at a high pixel
// ratio, or SVG), and one page with the chart, the summary line and the
// table of the points, for a PDF file or the printer. On the page and in SVG
// the chart stays vector graphics and its text stays text.

#include <QByteArray>
#include <QSizeF>
#include <QString>
#include <memory>

class QAbstractItemModel;
class QChart;
class QGraphicsScene;
class QPagedPaintDevice;
class QPainter;
class QRectF;

namespace rudder::ui {

// The chart's own size in the pictures and on the page, in pixels of a
// 96 dpi screen, whose fonts its texts are sized for: a window's chart
// would give each file the shape the window happened to have.
inline constexpr QSizeF pictureChartSize(900, 560);

// A chart drawn away from any window: in a scene of its own, laid out now at
// the size given. A chart view that is never shown would keep its chart at
// the size it was made with.
class ChartPicture {
public:
    // Takes the chart.
    explicit ChartPicture(QChart* chart, QSizeF size = pictureChartSize);
    ~ChartPicture();
    ChartPicture(const ChartPicture&) = delete;
    ChartPicture& operator=(const ChartPicture&) = delete;

    QSizeF size() const { return size_; }
    QChart& chart() const { return *chart_; }
    // Into target, its shape kept: vector paths and text at any scale.
    void draw(QPainter& painter, const QRectF& target) const;

private:
    std::unique_ptr<QGraphicsScene> scene_;
    QChart* chart_; // the scene's
    QSizeF size_;
};

// The chart under a title line: as PNG at the pixel ratio given, or as SVG;
// 3:2, whatever the window's shape.
QByteArray chartPng(const ChartPicture& chart, double pixelRatio, const QString& title);
QByteArray chartSvg(const ChartPicture& chart, const QString& title);

// What the page carries besides the chart, as the window shows it.
struct DiagramPage {
    QString heading;
    // The design's file and the day, under the heading; empty for none.
    QString source;
    QString summary;
    // The section «Баллер и рулевая машина», under the summary; empty for none.
    QString stock;
    // The window's table of the points (DiagramPoints), drawn under them.
    const QAbstractItemModel& points;
};

QByteArray diagramPdf(const ChartPicture& chart, const DiagramPage& content);

// Paints the page onto a printer or PDF writer whose page layout is set;
// throws Failure when the device cannot be painted on or finished.
void paintDiagramPage(QPagedPaintDevice& device, const ChartPicture& chart,
                      const DiagramPage& content, const QString& printer = {});

} // namespace rudder::ui
