#include "assets/pictures.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <utility>

namespace rudder::assets {

namespace {

// Glyph rows beside a field: the capitals' tops 2 pixels below the field's
// top, so the baseline sits 13 pixels down a 19-pixel field.
constexpr qreal baselineBelowFieldTop = 13;

Picture sized(QSize size) {
    Picture pic;
    pic.size = size;
    return pic;
}

Row symbol(qreal fieldTop, qreal rightEdge, QList<Run> runs) {
    return {fieldTop + baselineBelowFieldTop, rightEdge, Qt::AlignRight, std::move(runs)};
}

Row unit(qreal fieldTop, qreal leftEdge, QList<Run> runs) {
    return {fieldTop + baselineBelowFieldTop, leftEdge, Qt::AlignLeft, std::move(runs)};
}

Run text(const QString& s) {
    return Run{s};
}

// η and its subscript, three pixels under the baseline; on the main window
// the " =" goes up level with the top of the η.
QList<Run> efficiency(const QString& subscript, qreal equalsRaised = 2) {
    return {text(QStringLiteral("η")), Run{subscript, 3}, Run{QStringLiteral(" ="), -equalsRaised}};
}

QList<Run> squareMetres() {
    return {text(QStringLiteral("м")), Run{QStringLiteral("2"), -5, 0.6}};
}

QList<Run> barredX() {
    return {Run{QStringLiteral("X"), 0, 1, true}, text(QStringLiteral(" ="))};
}

// The main window's pictures; field tops are given relative to each picture.
Picture mainInputSymbols() {
    const qreal right = 55;
    return {QSize(56, 186),
            12,
            {symbol(0, right, {text(QStringLiteral("ϑ ="))}),
             symbol(24, right, {text(QStringLiteral("N ="))}),
             symbol(48, right, {text(QStringLiteral("L ="))}),
             symbol(72, right, {text(QStringLiteral("B ="))}),
             symbol(96, right, {text(QStringLiteral("T ="))}),
             symbol(120, right, efficiency(QStringLiteral("вал"))),
             symbol(144, right, efficiency(QStringLiteral("в"))),
             symbol(168, right, {text(QStringLiteral("Dв ="))})}};
}

Picture mainInputUnits() {
    const qreal left = 1;
    return {
        QSize(32, 189),
        12,
        {unit(0, left, {text(QStringLiteral("м/с"))}), unit(24, left, {text(QStringLiteral("Вт"))}),
         unit(48, left, {text(QStringLiteral("м"))}), unit(72, left, {text(QStringLiteral("м"))}),
         unit(96, left, {text(QStringLiteral("м"))}), unit(120, left, {text(QStringLiteral("%"))}),
         unit(144, left, {text(QStringLiteral("%"))}),
         unit(168, left, {text(QStringLiteral("м"))})}};
}

// Its rows follow the right column's fields, which are spaced wider at δ and X̄.
Picture mainRudderSymbols() {
    const qreal right = 41;
    return {QSize(42, 191),
            12,
            {symbol(2, right, {text(QStringLiteral("Fp ="))}),
             symbol(26, right, {text(QStringLiteral("h ="))}),
             symbol(50, right, {text(QStringLiteral("b ="))}),
             symbol(74, right, {text(QStringLiteral("λ ="))}),
             symbol(98, right, {text(QStringLiteral("K ="))}),
             symbol(133, right, {text(QStringLiteral("δ ="))}), symbol(170, right, barredX())}};
}

Picture mainRudderUnits() {
    const qreal left = 2;
    return {QSize(22, 66),
            12,
            {unit(2, left, squareMetres()), unit(26, left, {text(QStringLiteral("м"))}),
             unit(50, left, {text(QStringLiteral("м"))})}};
}

Picture mainResultSymbols() {
    const qreal right = 40;
    return {QSize(41, 71),
            12,
            {symbol(2, right, {text(QStringLiteral("Pn ="))}),
             symbol(26, right, {text(QStringLiteral("Yo ="))}),
             symbol(50, right, {text(QStringLiteral("Mb ="))})}};
}

Picture mainResultUnits() {
    // The picture starts 20 twips higher and overlaps the fields' right ends.
    const qreal left = 4;
    const qreal offset = 40.0 / 15;
    return {QSize(46, 69),
            12,
            {unit(offset, left, {text(QStringLiteral("Н"))}),
             unit(offset + 24, left, {text(QStringLiteral("м"))}),
             unit(offset + 48, left, {text(QStringLiteral("Н · м"))})}};
}

// The letter X of the section-position message; the bar over it is a line
// of the window's own.
Picture sectionSymbol() {
    return {QSize(17, 16), 12, {{208.0 / 15, 2, Qt::AlignLeft, {text(QStringLiteral("X"))}}}};
}

// The three lines of the aspect-ratio message, λ in a sans-serif face.
Picture aspectRatioMessage() {
    return {QSize(289, 65),
            12,
            {{304.0 / 15,
              0,
              Qt::AlignLeft,
              {text(QStringLiteral("Относительное удлинение ")),
               Run{QStringLiteral("λ"), 0, 1, false, Face::Sans},
               text(QStringLiteral(" не попадает"))}},
             {636.0 / 15,
              0,
              Qt::AlignLeft,
              {text(QStringLiteral(" в предусмотренные расчетом пределы :"))}},
             {912.0 / 15, 1620.0 / 15, Qt::AlignLeft, {text(QStringLiteral("0,85 – 3,00"))}}}};
}

// The print sheet's pictures: a row for each field, its baseline 165 twips
// under the top of the field (whose box is 285 twips high).
Row sheetRow(int fieldTopTwips, int pictureTopTwips, qreal x, Qt::AlignmentFlag align,
             QList<Run> runs) {
    return {(fieldTopTwips + 165 - pictureTopTwips) / 15.0, x, align, std::move(runs)};
}

Picture sheetInputSymbols() {
    const int top = 1180;
    const qreal right = 51; // the glyphs end at 6885 twips
    const std::pair<int, QList<Run>> rows[] = {
        {1320, {text(QStringLiteral("ϑ ="))}},
        {1680, {text(QStringLiteral("N ="))}},
        {2040, {text(QStringLiteral("L ="))}},
        {2400, {text(QStringLiteral("B ="))}},
        {2760, {text(QStringLiteral("T ="))}},
        {3120, efficiency(QStringLiteral("вал"), 0)},
        {3480, efficiency(QStringLiteral("в"), 0)},
        {3840, {text(QStringLiteral("Dв ="))}},
        {4200, {text(QStringLiteral("Fp ="))}},
        {4560, {text(QStringLiteral("h ="))}},
        {4920, {text(QStringLiteral("b ="))}},
        {5280, {text(QStringLiteral("λ ="))}},
        {5640, {text(QStringLiteral("K ="))}},
        {6165, {text(QStringLiteral("δ ="))}},
        {6720, barredX()},
    };
    Picture pic = sized(QSize(63, 393));
    for (const auto& [fieldTop, runs] : rows) {
        pic.rows << sheetRow(fieldTop, top, right, Qt::AlignRight, runs);
    }
    return pic;
}

Picture sheetInputUnits() {
    const int top = 1250;
    const qreal left = 6; // the glyphs begin at 8010 twips
    const std::pair<int, QList<Run>> rows[] = {
        {1320, {text(QStringLiteral("м\u200a/\u200aс"))}},
        {1680, {text(QStringLiteral("Вт"))}},
        {2040, {text(QStringLiteral("м"))}},
        {2400, {text(QStringLiteral("м"))}},
        {2760, {text(QStringLiteral("м"))}},
        {3120, {text(QStringLiteral("%"))}},
        {3480, {text(QStringLiteral("%"))}},
        {3840, {text(QStringLiteral("м"))}},
        {4200, squareMetres()},
        {4560, {text(QStringLiteral("м"))}},
        {4920, {text(QStringLiteral("м"))}},
    };
    Picture pic = sized(QSize(33, 265));
    for (const auto& [fieldTop, runs] : rows) {
        pic.rows << sheetRow(fieldTop, top, left, Qt::AlignLeft, runs);
    }
    return pic;
}

// Ahead, astern and emergency rows of each result: no suffix, з, зап.
Picture sheetResultSymbols() {
    const int top = 8040;
    const qreal right = 65; // the glyphs end at 6895 twips
    const int fieldTops[] = {8160, 8520, 8880, 9280, 9640, 10000, 10440, 10800, 11160};
    const QString symbols[] = {QStringLiteral("Pn"), QStringLiteral("Yo"), QStringLiteral("Mb")};
    const QString suffixes[] = {QString(), QStringLiteral("з"), QStringLiteral("зап")};
    Picture pic = sized(QSize(69, 227));
    for (int i = 0; i < 9; ++i) {
        pic.rows << sheetRow(fieldTops[i], top, right, Qt::AlignRight,
                             {text(symbols[i / 3] + suffixes[i % 3] + QStringLiteral(" ="))});
    }
    return pic;
}

Picture sheetResultUnits() {
    const int top = 8070;
    const qreal left = 4; // the glyphs begin at 8100 twips
    const int fieldTops[] = {8160, 8520, 8880, 9280, 9640, 10000, 10440, 10800, 11160};
    const QString units[] = {QStringLiteral("Н"), QStringLiteral("м"), QStringLiteral("Н · м")};
    Picture pic = sized(QSize(41, 226));
    for (int i = 0; i < 9; ++i) {
        pic.rows << sheetRow(fieldTops[i], top, left, Qt::AlignLeft, {text(units[i / 3])});
    }
    return pic;
}

Picture creditLine() {
    return {QSize(155, 15),
            10,
            {{12, 0, Qt::AlignLeft, {text(QStringLiteral("© Разработчики, 2026"))}}}};
}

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

Picture logo() {
    Picture pic = sized(QSize(47, 51));
    pic.paintArt = paintLogo;
    return pic;
}

const QHash<QString, Picture>& catalogue() {
    static const QHash<QString, Picture> pictures = {
        {QStringLiteral("frmMain.Image1"), mainInputSymbols()},
        {QStringLiteral("frmMain.Image2"), mainInputUnits()},
        {QStringLiteral("frmMain.Image3"), mainRudderSymbols()},
        {QStringLiteral("frmMain.Image4"), mainRudderUnits()},
        {QStringLiteral("frmMain.Image5"), mainResultSymbols()},
        {QStringLiteral("frmMain.Image6"), mainResultUnits()},
        {QStringLiteral("frmX.Equation26"), sectionSymbol()},
        {QStringLiteral("frmJ.message"), aspectRatioMessage()},
        {QStringLiteral("frmO.Document1"), creditLine()},
        {QStringLiteral("frmO.Image1"), logo()},
        {QStringLiteral("frmPrint.Image1"), sheetInputSymbols()},
        {QStringLiteral("frmPrint.Image2"), sheetInputUnits()},
        {QStringLiteral("frmPrint.Image3"), sheetResultSymbols()},
        {QStringLiteral("frmPrint.Image4"), sheetResultUnits()},
    };
    return pictures;
}

} // namespace

const Picture& picture(QStringView name) {
    static const Picture none;
    const auto& pictures = catalogue();
    const auto it = pictures.constFind(name.toString());
    return it == pictures.constEnd() ? none : *it;
}

QStringList pictureNames() {
    return catalogue().keys();
}

void paint(QPainter& p, const Picture& picture) {
    if (picture.paintArt) {
        p.save();
        picture.paintArt(p);
        p.restore();
    }
    p.save();
    p.setPen(Qt::black);
    for (const Row& row : picture.rows) {
        // Each run measured once: the row's width places a right-aligned row.
        QList<std::pair<QFont, qreal>> set;
        qreal width = 0;
        for (const Run& run : row.runs) {
            const QFont font = faceFont(run.face, picture.pointSize * run.scale);
            set.append({font, QFontMetricsF(font, p.device()).horizontalAdvance(run.text)});
            width += set.back().second;
        }
        qreal x = row.align == Qt::AlignRight ? row.x - width : row.x;
        for (qsizetype i = 0; i < row.runs.size(); ++i) {
            const Run& run = row.runs[i];
            const auto& [font, advance] = set[i];
            const qreal baseline = row.baseline + run.dy;
            p.setFont(font);
            p.drawText(QPointF(x, baseline), run.text);
            if (run.overbar) {
                const qreal y = baseline - QFontMetricsF(font, p.device()).capHeight() - 2;
                p.drawLine(QPointF(x + 1, y), QPointF(x + advance - 1, y));
            }
            x += advance;
        }
    }
    p.restore();
}

} // namespace rudder::assets
