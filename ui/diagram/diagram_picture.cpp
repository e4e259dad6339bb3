/*
 * Turns a load diagram and the facts about its picture into a file's bytes or a printed page. The
 * chart is built afresh from the diagram on each call and handed to a ChartPicture. PNG and SVG
 * need only a title besides, while the PDF and the printer both get their page from withPage, so
 * they carry the same texts and table.
 */
#include "ui/diagram/diagram_picture.h"

#include "ui/diagram/diagram_chart.h"
#include "ui/diagram/diagram_page.h"
#include "ui/diagram/diagram_points.h"

#include <QChart>

namespace rudder::ui {

namespace {

QString designName(const PictureFacts& facts) {
    // Only the last suffix is dropped: "a.b.rudder" gives "a.b".
    return facts.designFile.isEmpty() ? QStringLiteral("Проект без имени")
                                      : QFileInfo(facts.designFile).completeBaseName();
}

QString dateText(const QDate& date) {
    return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// "Проект «Пример 1.rudder», 24.12.2026".
QString sourceLine(const PictureFacts& facts) {
    const QString file =
        facts.designFile.isEmpty()
            ? QStringLiteral("Проект без имени")
            : QStringLiteral("Проект «%1»").arg(QFileInfo(facts.designFile).fileName());
    // Both values go in through one arg call, so a "%2" inside a file's name is not taken for a
    // place marker.
    return QStringLiteral("%1, %2").arg(file, dateText(facts.date));
}

template <typename Draw>
auto withPage(const LoadDiagram& diagram, const PictureFacts& facts, Draw draw) {
    // The page refers to this local model rather than copying it, so draw must finish with the
    // page before it returns and must not keep it.
    DiagramPoints points;
    points.show(&diagram);
    return draw(DiagramPage{diagramHeading(facts.shown), sourceLine(facts), diagramSummary(diagram),
                            facts.stock, points});
}

} // namespace

QString diagramHeading(DiagramQuantity shown) {
    // Keeps the title up to its first comma, which cuts off the unit: "Момент на баллере руля,
    // Н·м" becomes "Момент на баллере руля".
    return QStringLiteral("%1 по углу перекладки")
        .arg(quantityTitle(shown).section(QLatin1Char(','), 0, 0));
}

QString pictureTitle(const PictureFacts& facts) {
    return QStringLiteral("%1 — %2 — %3")
        .arg(designName(facts), diagramHeading(facts.shown), dateText(facts.date));
}

QByteArray diagramPicture(const LoadDiagram& diagram, const PictureFacts& facts) {
    const ChartPicture chart(buildDiagramChart(diagram, facts.shown));
    switch (facts.format) {
    case PictureFormat::Png:
        return chartPng(chart, pngPixelRatio, pictureTitle(facts));
    case PictureFormat::Svg:
        return chartSvg(chart, pictureTitle(facts));
    case PictureFormat::Pdf:
        break;
    }
    return withPage(diagram, facts,
                    [&](const DiagramPage& page) { return diagramPdf(chart, page); });
}

void paintDiagramPicturePage(QPagedPaintDevice& device, const LoadDiagram& diagram,
                             const PictureFacts& facts, const QString& printer) {
    const ChartPicture chart(buildDiagramChart(diagram, facts.shown));
    withPage(diagram, facts, [&](const DiagramPage& page) {
        paintDiagramPage(device, chart, page, printer);
        return 0;
    });
}

} // namespace rudder::ui
