// Renders the logo into the program's icons, at build time: a square with the
// logo centred and scaled on a transparent ground, as PNG or as SVG by the
// output's name; with --document, the icon of a design file: the logo on a
// sheet with its corner folded, as file managers show documents.
//   rudder-make-icon [--document] OUTPUT.png|OUTPUT.svg SIZE

#include "assets/pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QSvgGenerator>
#include <cstdlib>
#include <cstring>

namespace {

void paintLogo(QPainter& painter, const QRectF& box) {
    const rudder::assets::Picture& logo = rudder::assets::picture(u"frmO.Image1");
    const qreal scale = qMin(box.width() / logo.size.width(), box.height() / logo.size.height());
    painter.save();
    painter.translate(box.center().x() - logo.size.width() * scale / 2,
                      box.center().y() - logo.size.height() * scale / 2);
    painter.scale(scale, scale);
    rudder::assets::paint(painter, logo);
    painter.restore();
}

// A sheet of about A4's proportions, the logo in its lower part, below the
// folded corner, so that a small icon still reads as a file.
void paintDocument(QPainter& painter, qreal size) {
    const qreal width = size * 0.72;
    const qreal left = (size - width) / 2;
    const qreal top = size * 0.02;
    const qreal bottom = size * 0.98;
    const qreal right = left + width;
    const qreal fold = width * 0.3;
    const qreal line = size / 48;

    QPainterPath sheet;
    sheet.moveTo(left, top);
    sheet.lineTo(right - fold, top);
    sheet.lineTo(right, top + fold);
    sheet.lineTo(right, bottom);
    sheet.lineTo(left, bottom);
    sheet.closeSubpath();
    painter.setPen(
        QPen(QColor(0x6B, 0x72, 0x80), line, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.setBrush(Qt::white);
    painter.drawPath(sheet);

    QPainterPath corner;
    corner.moveTo(right - fold, top);
    corner.lineTo(right - fold, top + fold);
    corner.lineTo(right, top + fold);
    painter.setBrush(QColor(0xD8, 0xDC, 0xE3));
    painter.drawPath(corner);

    const qreal margin = width * 0.1;
    paintLogo(painter, QRectF(left + margin, top + fold + margin, width - 2 * margin,
                              bottom - top - fold - 2 * margin));
}

void paintIcon(QPainter& painter, int size, bool document) {
    painter.setRenderHint(QPainter::Antialiasing);
    if (document) {
        paintDocument(painter, size);
    } else {
        paintLogo(painter, QRectF(0, 0, size, size));
    }
}

} // namespace

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    const bool document = argc > 1 && std::strcmp(argv[1], "--document") == 0;
    if (argc != 3 + (document ? 1 : 0)) {
        return 2;
    }
    const QString output = QString::fromLocal8Bit(argv[argc - 2]);
    const int size = std::atoi(argv[argc - 1]);

    if (output.endsWith(QLatin1String(".svg"))) {
        QSvgGenerator svg;
        svg.setFileName(output);
        svg.setSize(QSize(size, size));
        svg.setViewBox(QRect(0, 0, size, size));
        svg.setTitle(QStringLiteral("rudder-loads"));
        QPainter painter;
        if (!painter.begin(&svg)) {
            return 1;
        }
        paintIcon(painter, size, document);
        return painter.end() ? 0 : 1;
    }
    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        QPainter painter(&icon);
        paintIcon(painter, size, document);
    }
    return icon.save(output) ? 0 : 1;
}
