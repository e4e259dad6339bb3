// Renders the logo into the program's icon, at build time: a square PNG
// with the logo centred and scaled, on a transparent ground.
//   rudder-make-icon OUTPUT.png SIZE

#include "pictures.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdlib>

int main(int argc, char* argv[]) {
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        return 2;
    }
    const int size = std::atoi(argv[2]);
    const rudder::assets::Picture& logo = rudder::assets::picture(u"frmO.Image1");
    const qreal scale = qreal(size) / qMax(logo.size.width(), logo.size.height());

    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.translate((size - logo.size.width() * scale) / 2,
                          (size - logo.size.height() * scale) / 2);
        painter.scale(scale, scale);
        rudder::assets::paint(painter, logo);
    }
    return icon.save(QString::fromLocal8Bit(argv[1])) ? 0 : 1;
}
