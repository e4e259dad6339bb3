// The drawn pictures: every glyph and stroke inside its picture's box, so
// that nothing is cut off where the window shows it at its natural size.

#include "assets/pictures.h"
#include "tests/ui/gui_support.h"

#include <QImage>
#include <QPainter>
#include <QTest>

using namespace rudder;

class PicturesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { testdata::prepareGui(); }

    void inkStaysInsideTheBox_data() {
        QTest::addColumn<QString>("name");
        for (const QString& name : assets::pictureNames()) {
            QTest::newRow(qPrintable(name)) << name;
        }
    }

    void inkStaysInsideTheBox() {
        QFETCH(QString, name);
        const assets::Picture& picture = assets::picture(name);
        QVERIFY(!picture.size.isEmpty());
        QVERIFY(!picture.rows.isEmpty() || picture.paintArt);

        // Drawn at four times the size with a margin all round, as on a
        // high-resolution screen: any ink in the margin would be cut off.
        const int scale = 4;
        const int margin = 10;
        QImage image((picture.size + QSize(2 * margin, 2 * margin)) * scale,
                     QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            painter.translate(margin, margin);
            assets::paint(painter, picture);
        }
        const QRect box(QPoint(margin, margin) * scale, picture.size * scale);
        int inkInside = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                if (qAlpha(image.pixel(x, y)) < 64) {
                    continue;
                }
                QVERIFY2(box.contains(x, y), qPrintable(QString("ink at %1, %2 (scaled %3)")
                                                            .arg(x / scale - margin)
                                                            .arg(y / scale - margin)
                                                            .arg(scale)));
                ++inkInside;
            }
        }
        QVERIFY(inkInside > 0);
    }

    // The names the forms give their pictures, written out: the test above
    // runs over the catalogue's own list, which could lose one unseen.
    void everyPictureOfTheFormsIsThere() {
        QStringList names = assets::pictureNames();
        names.sort();
        QCOMPARE(names,
                 (QStringList{"frmJ.message", "frmMain.Image1", "frmMain.Image2", "frmMain.Image3",
                              "frmMain.Image4", "frmMain.Image5", "frmMain.Image6",
                              "frmO.Document1", "frmO.Image1", "frmPrint.Image1", "frmPrint.Image2",
                              "frmPrint.Image3", "frmPrint.Image4", "frmX.Equation26"}));
    }

    void anUnknownNameIsAnEmptyPicture() {
        QVERIFY(assets::picture(u"no such picture").size.isEmpty());
    }
};

QTEST_MAIN(PicturesTest)
#include "pictures_test.moc"
