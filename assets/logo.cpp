#include "assets/logo.h"

#include <QColor>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace rudder::assets {

namespace {

// Our logo, set on end like a rudder: a blade on its stock over a wave, with
// a light-blue wedge of water behind them, on a near-white ground.
void paintLogo(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRectF(0, 0, 47, 51), QColor(0xF6, 0xF8, 0xFB));

    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xA9, 0xD3, 0xEE));
    p.drawPolygon(QPolygonF({QPointF(0, 51), QPointF(47, 51), QPointF(47, 17)}));

    const QColor darkBlue(0x1E, 0x39, 0x78);
    QPainterPath blade;
    blade.moveTo(17, 13);
    blade.lineTo(31, 13);
    blade.cubicTo(33.5, 25, 31.5, 39, 27, 46);
    blade.lineTo(20.5, 46);
    blade.cubicTo(16, 38, 14.5, 25, 17, 13);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(darkBlue, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(blade);
    p.drawLine(QPointF(21.5, 4), QPointF(21.5, 13));
    p.drawLine(QPointF(21.5, 17), QPointF(23.5, 42));

    QPainterPath wave;
    wave.moveTo(3, 33);
    for (int i = 0; i < 4; ++i) {
        const qreal x = 3 + i * 10.5;
        wave.cubicTo(x + 2.6, 29.5, x + 7.9, 36.5, x + 10.5, 33);
    }
    p.setPen(QPen(QColor(0xC6, 0x28, 0x28), 1.8, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(wave);

    p.setPen(QPen(darkBlue, 1.1));
    p.drawEllipse(QPointF(40, 7), 3.6, 3.6);
    p.setBrush(darkBlue);
    p.drawEllipse(QPointF(40, 7), 1.1, 1.1);
}

} // namespace

Picture logoPicture() {
    Picture pic;
    pic.size = QSize(47, 51);
    pic.paintArt = paintLogo;
    return pic;
}

} // namespace rudder::assets
