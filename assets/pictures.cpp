#include "assets/pictures.h"

#include "core/fields.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPainter>
#include <QPainterPath>
#include <span>
#include <string_view>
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

// The row ends at rightEdge whatever its width, so the equals signs of a column line up. A field
// top of 24 gives a baseline of 37.
Row symbol(qreal fieldTop, qreal rightEdge, QList<Run> runs) {
    return {fieldTop + baselineBelowFieldTop, rightEdge, Qt::AlignRight, std::move(runs)};
}

Row unit(qreal fieldTop, qreal leftEdge, QList<Run> runs) {
    return {fieldTop + baselineBelowFieldTop, leftEdge, Qt::AlignLeft, std::move(runs)};
}

QString qtText(std::string_view utf8) {
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

Run text(const QString& s) {
    return Run{s};
}

// A field's symbol as the forms set it, then " =": the macron of X̄ drawn
// as a bar of its own; a Greek letter's subscript three pixels under the
// baseline, the " =" after it raised by equalsRaised (ηвал); a Latin
// letter's subscript on the line (Dв, Fp, Pnз).
QList<Run> symbolRuns(const Symbol& symbol, qreal equalsRaised) {
    const QString letter = qtText(symbol.letter);
    const QString subscript = qtText(symbol.subscript);
    const QChar macron(0x0304);
    if (letter.endsWith(macron)) {
        return {Run{letter.chopped(1), 0, 1, true}, text(QStringLiteral(" ="))};
    }
    if (!subscript.isEmpty() && letter.front().script() == QChar::Script_Greek) {
        return {text(letter), Run{subscript, 3}, Run{QStringLiteral(" ="), -equalsRaised}};
    }
    return {text(letter + subscript + QStringLiteral(" ="))};
}

// A unit as the forms set it: a small raised 2 for the square, the dot of a
// product between spaces, and on the sheet hair spaces about the slash.
QList<Run> unitRuns(std::string_view unit, bool spacedSlash) {
    QString u = qtText(unit);
    if (u.endsWith(QChar(0x00B2))) {
        return {text(u.chopped(1)), Run{QStringLiteral("2"), -5, 0.6}};
    }
    u.replace(QChar(0x00B7), QStringLiteral(" · "));
    if (spacedSlash) {
        u.replace(QChar('/'), QStringLiteral("\u200a/\u200a"));
    }
    return {text(u)};
}

// Where each field's row stands, its top in the picture's pixels or the
// sheet's twips.
struct FieldRow {
    Field field;
    qreal top;
};

// The main window's two columns of inputs, the second spaced wider at δ and X̄.
constexpr FieldRow mainLeftColumn[] = {{Field::V, 0},    {Field::N, 24},  {Field::L, 48},
                                       {Field::B, 72},   {Field::T, 96},  {Field::hval, 120},
                                       {Field::hv, 144}, {Field::Dv, 168}};
constexpr FieldRow mainRightColumn[] = {{Field::Fp, 2},  {Field::H, 26}, {Field::br, 50},
                                        {Field::J, 74},  {Field::K, 98}, {Field::z, 133},
                                        {Field::xi, 170}};

Picture symbolColumn(QSize size, qreal right, std::span<const FieldRow> rows) {
    Picture pic = sized(size);
    for (const FieldRow& r : rows) {
        pic.rows << symbol(r.top, right, symbolRuns(facts(r.field).symbol, 2));
    }
    return pic;
}

// The fields without a unit have no row.
Picture unitColumn(QSize size, qreal left, std::span<const FieldRow> rows) {
    Picture pic = sized(size);
    for (const FieldRow& r : rows) {
        if (!fieldUnit(r.field).empty()) {
            pic.rows << unit(r.top, left, unitRuns(fieldUnit(r.field), false));
        }
    }
    return pic;
}

// The main window's pictures; field tops are given relative to each picture.
Picture mainInputSymbols() {
    return symbolColumn(QSize(56, 186), 55, mainLeftColumn);
}

Picture mainInputUnits() {
    return unitColumn(QSize(32, 189), 1, mainLeftColumn);
}

Picture mainRudderSymbols() {
    return symbolColumn(QSize(42, 191), 41, mainRightColumn);
}

Picture mainRudderUnits() {
    return unitColumn(QSize(22, 66), 2, mainRightColumn);
}

// The ahead case's three results stand for all three cases.
Picture mainResultSymbols() {
    Picture pic = sized(QSize(41, 71));
    qreal top = 2;
    for (const ResultFacts& r : resultFields) {
        if (r.loadCase == LoadCase::Ahead) {
            pic.rows << symbol(top, 40, symbolRuns(r.symbol, 2));
            top += 24;
        }
    }
    return pic;
}

Picture mainResultUnits() {
    // The picture starts 20 twips higher and overlaps the fields' right ends.
    Picture pic = sized(QSize(46, 69));
    qreal top = 40.0 / 15;
    for (const ResultFacts& r : resultFields) {
        if (r.loadCase == LoadCase::Ahead) {
            pic.rows << unit(top, 4, unitRuns(r.unit, false));
            top += 24;
        }
    }
    return pic;
}

// The letter X of the section-position message; the bar over it is a line
// of the window's own.
Picture sectionSymbol() {
    const Run letter{symbolRuns(facts(Field::xi).symbol, 0).front().text};
    return {QSize(17, 16), 12, {{208.0 / 15, 2, Qt::AlignLeft, {letter}}}};
}

// The three lines of the aspect-ratio message, λ in a sans-serif face.
Picture aspectRatioMessage() {
    return {QSize(289, 65),
            12,
            {{304.0 / 15,
              0,
              Qt::AlignLeft,
              {text(QStringLiteral("Относительное удлинение ")),
               Run{qtText(facts(Field::J).symbol.letter), 0, 1, false, Face::Sans},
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
    // Both tops are in twips from the same origin, so their difference places the row inside the
    // picture: field 1320 in a picture at 1180 gives (1320 + 165 - 1180) / 15 = 20.33 pixels.
    // Dividing by 15.0 keeps the fraction.
    return {(fieldTopTwips + 165 - pictureTopTwips) / 15.0, x, align, std::move(runs)};
}

// The sheet's input fields' tops, in twips.
constexpr FieldRow sheetInputRows[] = {
    {Field::V, 1320},    {Field::N, 1680},  {Field::L, 2040},  {Field::B, 2400},  {Field::T, 2760},
    {Field::hval, 3120}, {Field::hv, 3480}, {Field::Dv, 3840}, {Field::Fp, 4200}, {Field::H, 4560},
    {Field::br, 4920},   {Field::J, 5280},  {Field::K, 5640},  {Field::z, 6165},  {Field::xi, 6720},
};

Picture sheetInputSymbols() {
    const int top = 1180;
    const qreal right = 51; // the glyphs end at 6885 twips
    Picture pic = sized(QSize(63, 393));
    for (const FieldRow& r : sheetInputRows) {
        pic.rows << sheetRow(int(r.top), top, right, Qt::AlignRight,
                             symbolRuns(facts(r.field).symbol, 0));
    }
    return pic;
}

Picture sheetInputUnits() {
    const int top = 1250;
    const qreal left = 6; // the glyphs begin at 8010 twips
    Picture pic = sized(QSize(33, 265));
    for (const FieldRow& r : sheetInputRows) {
        if (!fieldUnit(r.field).empty()) {
            pic.rows << sheetRow(int(r.top), top, left, Qt::AlignLeft,
                                 unitRuns(fieldUnit(r.field), true));
        }
    }
    return pic;
}

// The sheet's result fields' tops, in twips: the three forces, arms and
// moments, each ahead, astern and on the emergency drive.
const std::pair<std::string_view, int> sheetResultRows[] = {
    {"forceAhead", 8160},   {"forceAstern", 8520},   {"forceEmergency", 8880},
    {"armAhead", 9280},     {"armAstern", 9640},     {"armEmergency", 10000},
    {"momentAhead", 10440}, {"momentAstern", 10800}, {"momentEmergency", 11160},
};

const ResultFacts& resultOfKey(std::string_view key) {
    for (const ResultFacts& r : resultFields) {
        if (r.key == key) {
            return r;
        }
    }
    return resultFields.front();
}

Picture sheetResultSymbols() {
    const int top = 8040;
    const qreal right = 65; // the glyphs end at 6895 twips
    Picture pic = sized(QSize(69, 227));
    for (const auto& [key, fieldTop] : sheetResultRows) {
        pic.rows << sheetRow(fieldTop, top, right, Qt::AlignRight,
                             symbolRuns(resultOfKey(key).symbol, 0));
    }
    return pic;
}

Picture sheetResultUnits() {
    const int top = 8070;
    const qreal left = 4; // the glyphs begin at 8100 twips
    Picture pic = sized(QSize(41, 226));
    for (const auto& [key, fieldTop] : sheetResultRows) {
        pic.rows << sheetRow(fieldTop, top, left, Qt::AlignLeft,
                             unitRuns(resultOfKey(key).unit, true));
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
    // This hint and the pens and brushes set below stay on the painter; paint() wraps the call in
    // save and restore so that they do not reach the rows.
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
    // No brush, so that the wedge and the ground show through the blade; this still holds for the
    // wave and the ring further down.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(darkBlue, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(blade);
    p.drawLine(QPointF(21.5, 4), QPointF(21.5, 13));
    p.drawLine(QPointF(21.5, 17), QPointF(23.5, 42));

    QPainterPath wave;
    wave.moveTo(3, 33);
    // Four pieces of 10.5 pixels run from x = 3 to 45. Their control points lie 3.5 above and 3.5
    // below y = 33, and each piece leaves in the direction it arrived, so they join without a
    // kink.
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
    // Built on the first call and not changed afterwards, so references into it stay good until
    // static objects are destroyed at exit. A new builder becomes reachable through an entry here.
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

// The match is exact, case included. The picture for an unknown name has no rows, no art and Qt's
// invalid size of -1 by -1, so paint() draws nothing for it.
const Picture& picture(QStringView name) {
    static const Picture none;
    const auto& pictures = catalogue();
    const auto it = pictures.constFind(name.toString());
    return it == pictures.constEnd() ? none : *it;
}

QStringList pictureNames() {
    // QHash keeps no order, so a caller that needs a stable one has to sort.
    return catalogue().keys();
}

// Art goes first and the rows on top of it. The picture's size is not used here: nothing is scaled
// or clipped to it.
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
            // Measured for the painter's own device, since the resolution of a printer differs
            // from a screen's and the widths with it.
            set.append({font, QFontMetricsF(font, p.device()).horizontalAdvance(run.text)});
            width += set.back().second;
        }
        // A right-aligned row 30 wide with x = 55 starts at 25. Any other alignment is treated as
        // left.
        qreal x = row.align == Qt::AlignRight ? row.x - width : row.x;
        for (qsizetype i = 0; i < row.runs.size(); ++i) {
            const Run& run = row.runs[i];
            const auto& [font, advance] = set[i];
            const qreal baseline = row.baseline + run.dy;
            p.setFont(font);
            p.drawText(QPointF(x, baseline), run.text);
            if (run.overbar) {
                // Two pixels above the capitals in this run's own font; the line is drawn a pixel
                // short at both ends.
                const qreal y = baseline - QFontMetricsF(font, p.device()).capHeight() - 2;
                p.drawLine(QPointF(x + 1, y), QPointF(x + advance - 1, y));
            }
            x += advance;
        }
    }
    p.restore();
}

} // namespace rudder::assets
