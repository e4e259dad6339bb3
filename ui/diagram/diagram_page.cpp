/*
 * Draws a diagram's chart for use outside the window: alone under a title as PNG or SVG, or on a
 * page with its texts and the table of points. ChartPicture owns the scene that holds the chart,
 * and each of the outputs paints through its draw(), so the chart has to be laid out at its final
 * size before any of them runs. For a page, diagramPdf sets the paper and calls paintDiagramPage,
 * which hands drawPage to paintPage as a callback. drawPage then stacks the blocks with PageLayout
 * from the top down.
 */
#include "ui/diagram/diagram_page.h"

#include "ui/diagram/diagram_points.h"
#include "ui/print/page_painter.h"

#include <QAbstractItemModel>
#include <QBuffer>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace rudder::ui {

namespace {

// Stacks blocks down one page. top_ is where the next block begins, and each drawing method moves
// it past what it drew, so the order of calls is the order on paper. top_ starts at 0 rather than
// at page_.top(), so the page rectangle must begin at y = 0, as drawPage's does. Nothing here
// starts a second page.
class PageLayout {
public:
    PageLayout(QPainter& painter, const QRectF& page) : painter_(painter), page_(page) {}

    double top() const { return top_; }

    void heading(const QString& text) {
        // Keeps the face the painter has at this moment and changes only size and weight. drawPage
        // calls this first, before a paragraph or the table has set another font.
        QFont font = painter_.font();
        font.setPointSizeF(11);
        font.setBold(true);
        paragraph(text, font);
    }

    void paragraph(const QString& text, const QFont& font) {
        painter_.setFont(font);
        const QRectF box(page_.left(), top_, page_.width(), page_.bottom() - top_);
        QRectF used;
        // The text wraps at the page's width, so its height is known only once it is drawn: used
        // receives the rectangle it really took, and top_ moves by that plus half a line.
        painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text, &used);
        top_ += used.height() + QFontMetricsF(font).height() * 0.5;
    }

    void chart(const ChartPicture& chart, double height) {
        const QRectF target(page_.left(), top_, page_.width(), height);
        chart.draw(painter_, target);
        // The whole height asked for is taken, even where the chart, keeping its shape, fills less
        // of it.
        top_ += height + 6;
    }

    // The window's table as it stands: each case's name once over its
    // columns, the angle's heading down both heading rows.
    void table(const QAbstractItemModel& points, const QFont& font) {
        painter_.setFont(font);
        const int columns = points.columnCount();
        const double rowHeight = QFontMetricsF(font).height() * 1.2;
        const double angleWidth = page_.width() * 0.08;
        // The angle's column takes 8% of the width and the others share the rest evenly: with 10
        // columns on a width of 500, 40 for the angle and 460 / 9, about 51, for each other. The
        // max keeps the divisor from being zero when the model has a single column.
        const double cellWidth = (page_.width() - angleWidth) / std::max(columns - 1, 1);
        const double left = page_.left();
        auto columnLeft = [&](int col) {
            return col == 0 ? left : left + angleWidth + (col - 1) * cellWidth;
        };
        auto columnWidth = [&](int col) { return col == 0 ? angleWidth : cellWidth; };
        auto cell = [&](int col, double y, double width, double height, const QString& text,
                        Qt::Alignment align) {
            const QRectF box(columnLeft(col), y, width, height);
            painter_.drawRect(box);
            // The text is inset by 3 on the left and right, so that it does not touch the grid;
            // the frame itself keeps the full box.
            painter_.drawText(box.adjusted(3, 0, -3, 0), static_cast<int>(align | Qt::AlignVCenter),
                              text);
        };
        auto heading = [&](int col, int role) {
            return points.headerData(col, Qt::Horizontal, role).toString();
        };

        QPen grid(QColor(0x80, 0x80, 0x80));
        grid.setWidthF(0.5);
        painter_.setPen(grid);
        const double y0 = top_;
        // Each pass draws one heading group and leaves col at the first column after it. With the
        // points' model, column 0 has no case and gets one cell two rows high; columns 1 to 3
        // share a case, so end stops at 4, their own headings go in the lower row and the case's
        // name spans them in the upper one.
        for (int col = 0; col < columns;) {
            const QString group = heading(col, DiagramPoints::CaseHeadingRole);
            if (group.isEmpty()) {
                cell(col, y0, columnWidth(col), 2 * rowHeight,
                     heading(col, DiagramPoints::OwnHeadingRole), Qt::AlignHCenter);
                ++col;
                continue;
            }
            int end = col;
            // Only neighbouring columns with equal names merge. The first test compares col with
            // itself, so end always moves on by at least one, and end - 1 below is a column of
            // this group.
            while (end < columns && heading(end, DiagramPoints::CaseHeadingRole) == group) {
                cell(end, y0 + rowHeight, columnWidth(end), rowHeight,
                     heading(end, DiagramPoints::OwnHeadingRole), Qt::AlignHCenter);
                ++end;
            }
            // From the left edge of the group's first column to the right edge of its last.
            cell(col, y0, columnLeft(end - 1) + columnWidth(end - 1) - columnLeft(col), rowHeight,
                 group, Qt::AlignHCenter);
            col = end;
        }
        double y = y0 + 2 * rowHeight;
        for (int row = 0; row < points.rowCount(); ++row) {
            for (int col = 0; col < columns; ++col) {
                cell(col, y, columnWidth(col), rowHeight, points.index(row, col).data().toString(),
                     Qt::AlignRight);
            }
            y += rowHeight;
        }
        top_ = y;
    }

    // What the table will take, to size the chart above it.
    static double tableHeight(const QAbstractItemModel& points, const QFont& font) {
        // Must agree with table(): the same 1.2 line heights per row, and 2 more rows for the
        // headings. A table of 20 points counts as 22 rows. If only one of the two changes, the
        // chart is sized for a table of another height.
        return QFontMetricsF(font).height() * 1.2 * (points.rowCount() + 2);
    }

private:
    QPainter& painter_;
    QRectF page_;
    double top_ = 0;
};

QFont sized(QFont font, double points) {
    font.setPointSizeF(points);
    return font;
}

// The page in units of the recording, in which the fonts' points are their
// size on paper.
void drawPage(QPainter& painter, const QSizeF& area, const ChartPicture& chart,
              const DiagramPage& content) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont base = chart.chart().font();
    const QFont summaryFont = sized(base, 8);
    const QFont tableFont = sized(base, 7);

    PageLayout page(painter, QRectF(QPointF(0, 0), area));
    page.heading(content.heading);
    if (!content.source.isEmpty()) {
        page.paragraph(content.source, summaryFont);
    }
    // The summary's lines, and the stock's five with room to wrap.
    const double textLines = 4 + (content.stock.isEmpty() ? 0 : 8);
    // page.top() already lies below the heading and the source line, so their real wrapped height
    // is counted; the texts still to come are only estimated, in lines of the summary's font.
    const double rest = area.height() - page.top()
                        - PageLayout::tableHeight(content.points, tableFont)
                        - QFontMetricsF(summaryFont).height() * textLines;
    // Height over width: 560 / 900 is about 0.62, so at a page width of 500 the chart would fill
    // the width at a height of about 311.
    const double aspect = chart.size().height() / chart.size().width();
    page.chart(chart, std::clamp(area.width() * aspect, area.height() * 0.2, std::max(rest, 0.0)));
    page.paragraph(content.summary, summaryFont);
    if (!content.stock.isEmpty()) {
        page.paragraph(content.stock, summaryFont);
    }
    page.table(content.points, tableFont);
}

} // namespace

ChartPicture::ChartPicture(QChart* chart, QSizeF size)
    : scene_(std::make_unique<QGraphicsScene>()), chart_(chart), size_(size) {
    // The scene takes ownership of the chart and deletes it with itself, so chart_ is a plain
    // pointer, valid as long as scene_, and the caller must not delete the chart.
    scene_->addItem(chart);
    chart->setPos(0, 0);
    chart->resize(size);
    // The chart lays itself out when the events are dispatched, which a
    // command never does: now, so that its plot area and the labels placed
    // on it are those of this size.
    if (QGraphicsLayout* layout = chart->layout()) {
        layout->activate();
    }
    // Fixes what draw() renders. Without it the scene's rectangle would follow the bounds of its
    // items instead of the size given.
    scene_->setSceneRect(QRectF(QPointF(0, 0), size));
}

// Defined here, where QGraphicsScene is a complete type: the header only declares it, and
// unique_ptr needs the full type to delete it.
ChartPicture::~ChartPicture() = default;

void ChartPicture::draw(QPainter& painter, const QRectF& target) const {
    scene_->render(&painter, target, scene_->sceneRect(), Qt::KeepAspectRatio);
}

namespace {

// The title line's band above the chart, in the chart's pixels.
constexpr double titleBand = 40;

// A title line above the chart, in the chart's own face.
void drawTitled(QPainter& painter, const ChartPicture& chart, const QString& title) {
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = chart.chart().font();
    font.setPointSizeF(10);
    font.setBold(true);
    painter.setFont(font);
    const QSizeF size = chart.size();
    painter.drawText(QRectF(0, 0, size.width(), titleBand), Qt::AlignCenter, title);
    // The target has the chart's own size, so the chart is drawn at scale 1, moved down by the
    // title's band. Any enlargement comes from the painter's device.
    chart.draw(painter, QRectF(QPointF(0, titleBand), size));
}

QSize titledSize(const ChartPicture& chart) {
    // 900 × 560 with the band of 40 gives 900 × 600.
    return (chart.size() + QSizeF(0, titleBand)).toSize();
}

} // namespace

QByteArray chartPng(const ChartPicture& chart, double pixelRatio, const QString& title) {
    const QSize size = titledSize(chart);
    // The image is allocated in real pixels, 2700 × 1800 for 900 × 600 at a ratio of 3. With the
    // ratio set before the painter starts, drawTitled still works in the chart's pixels.
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    // A new QImage holds undefined pixels until it is filled.
    image.fill(Qt::white);
    {
        // The block ends the painter before the image is saved.
        QPainter painter(&image);
        drawTitled(painter, chart, title);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray chartSvg(const ChartPicture& chart, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // Drawn in the chart's own pixels, whose fonts are sized for 96 dpi.
    const QSize size = titledSize(chart);
    // Resolution, size and view box have to be set before the painter begins, as QSvgGenerator
    // does not accept them while it is being painted on. A view box equal to the size makes one
    // unit one chart pixel.
    svg.setResolution(96);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    {
        // The generator writes the document out when painting ends, so the painter must be gone
        // before bytes is returned.
        QPainter painter(&svg);
        drawTitled(painter, chart, title);
    }
    return bytes;
}

QByteArray diagramPdf(const ChartPicture& chart, const DiagramPage& content) {
    return pdfDocument(content.heading, [&](QPdfWriter& pdf) {
        // The layout is set before painting, as paintDiagramPage expects: A4 less 15 mm on each
        // side leaves 180 × 267 mm.
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        paintDiagramPage(pdf, chart, content);
    });
}

void paintDiagramPage(QPagedPaintDevice& device, const ChartPicture& chart,
                      const DiagramPage& content, const QString& printer) {
    paintPage(
        device, recordingUnitsPerInch(),
        [&](QPainter& painter, const QSizeF& area) { drawPage(painter, area, chart, content); },
        printer);
}

} // namespace rudder::ui
