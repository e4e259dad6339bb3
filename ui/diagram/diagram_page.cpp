#include "ui/diagram/diagram_page.h"

#include "ui/diagram/diagram_text.h"
#include "ui/print/page_painter.h"

#include <QBuffer>
#include <QChartView>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSvgGenerator>

namespace rudder::ui {

namespace {

class PageLayout {
public:
    PageLayout(QPainter& painter, const QRectF& page) : painter_(painter), page_(page) {}

    double top() const { return top_; }

    void heading(const QString& text) {
        QFont font = painter_.font();
        font.setPointSizeF(11);
        font.setBold(true);
        paragraph(text, font);
    }

    void paragraph(const QString& text, const QFont& font) {
        painter_.setFont(font);
        const QRectF box(page_.left(), top_, page_.width(), page_.bottom() - top_);
        QRectF used;
        painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text, &used);
        top_ += used.height() + QFontMetricsF(font).height() * 0.5;
    }

    void chart(QChartView& view, double height) {
        const QRectF target(page_.left(), top_, page_.width(), height);
        drawView(painter_, view, target);
        top_ += height + 6;
    }

    void table(const LoadDiagram& diagram, const QFont& font) {
        const std::vector<DiagramRow> rows = diagramRows(diagram);
        painter_.setFont(font);
        const double rowHeight = QFontMetricsF(font).height() * 1.2;
        const double angleWidth = page_.width() * 0.08;
        const double cellWidth = (page_.width() - angleWidth) / (tableColumns - 1);
        const double left = page_.left();
        auto columnLeft = [&](int col) {
            return col == 0 ? left : left + angleWidth + (col - 1) * cellWidth;
        };
        auto cell = [&](int col, double y, double width, double height, const QString& text,
                        Qt::Alignment align) {
            const QRectF box(columnLeft(col), y, width, height);
            painter_.drawRect(box);
            painter_.drawText(box.adjusted(3, 0, -3, 0), static_cast<int>(align | Qt::AlignVCenter),
                              text);
        };

        QPen grid(QColor(0x80, 0x80, 0x80));
        grid.setWidthF(0.5);
        painter_.setPen(grid);
        const double y0 = top_;
        cell(0, y0, angleWidth, 2 * rowHeight, QStringLiteral("Угол, °"), Qt::AlignHCenter);
        for (std::size_t c = 0; c < loadCases.size(); ++c) {
            const int first = 1 + static_cast<int>(c) * 3;
            cell(first, y0, 3 * cellWidth, rowHeight, caseName(loadCases[c]), Qt::AlignHCenter);
            for (int q = 0; q < 3; ++q) {
                cell(first + q, y0 + rowHeight, cellWidth, rowHeight,
                     quantityColumn(tableQuantities[static_cast<std::size_t>(q)]),
                     Qt::AlignHCenter);
            }
        }
        double y = y0 + 2 * rowHeight;
        for (const DiagramRow& row : rows) {
            const QStringList texts = rowTexts(row);
            for (int col = 0; col < tableColumns; ++col) {
                cell(col, y, col == 0 ? angleWidth : cellWidth, rowHeight, texts[col],
                     Qt::AlignRight);
            }
            y += rowHeight;
        }
        top_ = y;
    }

    // What the table will take, to size the chart above it.
    static double tableHeight(const LoadDiagram& diagram, const QFont& font) {
        return QFontMetricsF(font).height() * 1.2
               * (static_cast<double>(diagramRows(diagram).size()) + 2);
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
void drawPage(QPainter& painter, const QSizeF& area, QChartView& view, const LoadDiagram& diagram,
              const QString& heading, const QString& stock) {
    painter.setRenderHint(QPainter::Antialiasing);
    const QFont base = view.font();
    const QFont summaryFont = sized(base, 8);
    const QFont tableFont = sized(base, 7);

    PageLayout page(painter, QRectF(QPointF(0, 0), area));
    page.heading(heading);
    // The summary's lines, and the stock's five with room to wrap.
    const double textLines = 4 + (stock.isEmpty() ? 0 : 8);
    const double rest = area.height() - page.top() - PageLayout::tableHeight(diagram, tableFont)
                        - QFontMetricsF(summaryFont).height() * textLines;
    const double aspect = view.height() > 0 ? double(view.height()) / view.width() : 0.5;
    page.chart(view, std::clamp(area.width() * aspect, area.height() * 0.2, std::max(rest, 0.0)));
    page.paragraph(diagramSummary(diagram), summaryFont);
    if (!stock.isEmpty()) {
        page.paragraph(stock, summaryFont);
    }
    page.table(diagram, tableFont);
}

} // namespace

namespace {

// A title line above the chart, in the chart's own face.
void drawTitled(QPainter& painter, QChartView& view, const QSizeF& size, const QString& title) {
    painter.setRenderHint(QPainter::Antialiasing);
    QFont font = view.font();
    font.setPointSizeF(10);
    font.setBold(true);
    painter.setFont(font);
    const double band = QFontMetricsF(font).height() * 2;
    painter.drawText(QRectF(0, 0, size.width(), band), Qt::AlignCenter, title);
    drawView(painter, view, QRectF(0, band, size.width(), size.height() - band));
}

} // namespace

QByteArray chartPng(QChartView& view, double pixelRatio, const QString& title) {
    // A print-friendly shape whatever the window's: 3:2.
    const QSize size(900, 600);
    view.resize(size - QSize(0, 40));
    QImage image(size * pixelRatio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(pixelRatio);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        drawTitled(painter, view, QSizeF(size), title);
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

QByteArray chartSvg(QChartView& view, const QString& title) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QSvgGenerator svg;
    svg.setOutputDevice(&buffer);
    // Drawn in the view's own pixels, whose fonts are sized for 96 dpi, with
    // room above the chart for its title line.
    const QSize size = view.size() + QSize(0, 40);
    svg.setResolution(96);
    svg.setSize(size);
    svg.setViewBox(QRect(QPoint(0, 0), size));
    svg.setTitle(title);
    {
        QPainter painter(&svg);
        drawTitled(painter, view, QSizeF(size), title);
    }
    return bytes;
}

QByteArray diagramPdf(QChartView& view, const LoadDiagram& diagram, const QString& heading,
                      const QString& stock) {
    return pdfDocument(heading, [&](QPdfWriter& pdf) {
        pdf.setPageSize(QPageSize(QPageSize::A4));
        pdf.setPageMargins(QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter);
        paintDiagramPage(pdf, view, diagram, heading, stock);
    });
}

void paintDiagramPage(QPagedPaintDevice& device, QChartView& view, const LoadDiagram& diagram,
                      const QString& heading, const QString& stock, const QString& printer) {
    paintPage(
        device, recordingUnitsPerInch(),
        [&](QPainter& painter, const QSizeF& area) {
            drawPage(painter, area, view, diagram, heading, stock);
        },
        printer);
}

} // namespace rudder::ui
