#include "ui/note/rudder_sketch.h"

#include "core/fields.h"
#include "files/qt_text.h"
#include "ui/diagram/diagram_text.h"
#include "ui/shared/number_field.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace rudder::ui {

RudderSketch rudderSketch(const RudderInput& input, const RudderLoads& loads) {
    RudderSketch s{};
    s.length = input.br;
    s.height = input.H;
    s.stock = double(input.K) * input.br;
    s.armAhead = loads[LoadCase::Ahead].arm;
    s.armAstern = loads[LoadCase::Astern].arm;
    s.centreAhead = s.stock + s.armAhead;
    s.centreAstern = s.stock - s.armAstern;
    return s;
}

namespace {

// The room around the blade, in parts of the area: the stock and the
// distance to it above, the length below, the height at the left, the
// labels of the arms at the right.
constexpr double roomAbove = 0.24;
constexpr double roomBelow = 0.2;
constexpr double roomLeft = 0.2;
constexpr double roomRight = 0.36;

const ResultFacts& resultOf(std::string_view key) {
    return *std::find_if(resultFields.begin(), resultFields.end(),
                         [key](const ResultFacts& r) { return r.key == key; });
}

// A symbol and the text after it ("h = 2,5 м"), the subscript smaller and
// lower, left to right from the baseline's start; or only measured.
double symbolText(QPainter* painter, QPointF at, const Symbol& symbol, const QString& rest,
                  const QFont& font) {
    QFont small = font;
    small.setPixelSize(std::max(1, qRound(font.pixelSize() * 0.7)));
    const QFontMetricsF big(font), little(small);
    const QString letter = qtText(symbol.letter), subscript = qtText(symbol.subscript);
    if (painter) {
        painter->setFont(font);
        painter->drawText(at, letter);
    }
    double x = at.x() + big.horizontalAdvance(letter);
    if (!subscript.isEmpty()) {
        if (painter) {
            painter->setFont(small);
            painter->drawText(QPointF(x, at.y() + big.descent()), subscript);
        }
        x += little.horizontalAdvance(subscript);
    }
    if (painter) {
        painter->setFont(font);
        painter->drawText(QPointF(x, at.y()), rest);
    }
    return x + big.horizontalAdvance(rest) - at.x();
}

// " = 2,5 м": a length in the unit of the field it is measured as.
QString length(double value, Field unitOf) {
    return QStringLiteral(" = %1 %2")
        .arg(chartNumber(numberText(static_cast<float>(value))), qtText(fieldUnit(unitOf)));
}

class SketchPainter {
public:
    SketchPainter(QPainter& painter, const QRectF& area) : p_(painter) {
        font_ = painter.font();
        font_.setPixelSize(std::max(1, qRound(area.height() * 0.038)));
        line_ = area.height() * 0.004;
        arrow_ = area.height() * 0.022;
    }

    const QFont& font() const { return font_; }
    double lineHeight() const { return QFontMetricsF(font_).height(); }

    QPen pen(double width, Qt::PenStyle style = Qt::SolidLine) const {
        QPen pen(Qt::black, line_ * width, style);
        pen.setCapStyle(Qt::FlatCap);
        return pen;
    }

    // A dimension line from a to b with arrowheads at both ends, inside, or
    // outside pointing in where the span is too short for them.
    void dimension(QPointF a, QPointF b) {
        const QLineF span(a, b);
        p_.setPen(pen(0.6));
        const double length = span.length();
        const bool outside = length < 2.5 * arrow_;
        if (outside) {
            const QPointF unit = length > 0 ? (b - a) / length : QPointF(1, 0);
            p_.drawLine(a - unit * 2 * arrow_, b + unit * 2 * arrow_);
        } else {
            p_.drawLine(span);
        }
        head(b, outside ? a - b : b - a);
        head(a, outside ? b - a : a - b);
    }

    void extension(QPointF from, QPointF to) {
        p_.setPen(pen(0.4));
        p_.drawLine(from, to);
    }

    void text(QPointF baseline, const Symbol& symbol, const QString& rest) {
        symbolText(&p_, baseline, symbol, rest, font_);
    }
    double textWidth(const Symbol& symbol, const QString& rest) const {
        return symbolText(nullptr, {}, symbol, rest, font_);
    }

    void plain(QPointF baseline, const QString& text) {
        p_.setFont(font_);
        p_.drawText(baseline, text);
    }

    // The mark of a centre of pressure: a ring with its two quarters filled.
    void centre(QPointF at) {
        const double r = arrow_ * 0.55;
        const QRectF box(at.x() - r, at.y() - r, 2 * r, 2 * r);
        p_.setPen(pen(0.6));
        p_.setBrush(Qt::white);
        p_.drawEllipse(box);
        p_.setBrush(Qt::black);
        p_.drawPie(box, 0, 90 * 16);
        p_.drawPie(box, 180 * 16, 90 * 16);
        p_.setBrush(Qt::NoBrush);
    }

    void head(QPointF tip, QPointF direction) {
        const double length = std::hypot(direction.x(), direction.y());
        if (length <= 0) {
            return;
        }
        const QPointF u = direction / length;
        const QPointF n(-u.y(), u.x());
        const QPointF base = tip - u * arrow_;
        QPainterPath path;
        path.moveTo(tip);
        path.lineTo(base + n * arrow_ * 0.28);
        path.lineTo(base - n * arrow_ * 0.28);
        path.closeSubpath();
        p_.fillPath(path, Qt::black);
    }

    double arrow() const { return arrow_; }

private:
    QPainter& p_;
    QFont font_;
    double line_;
    double arrow_;
};

} // namespace

QRectF sketchBlade(const RudderSketch& sketch, const QRectF& area) {
    const QRectF room(area.left() + area.width() * roomLeft, area.top() + area.height() * roomAbove,
                      area.width() * (1 - roomLeft - roomRight),
                      area.height() * (1 - roomAbove - roomBelow));
    if (!(sketch.length > 0) || !(sketch.height > 0)) {
        return {};
    }
    const double scale = std::min(room.width() / sketch.length, room.height() / sketch.height);
    const QSizeF size(sketch.length * scale, sketch.height * scale);
    return {QPointF(room.left(), room.center().y() - size.height() / 2), size};
}

void drawRudderSketch(QPainter& painter, const QRectF& area, const RudderSketch& sketch) {
    const QRectF blade = sketchBlade(sketch, area);
    if (blade.isEmpty()) {
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    SketchPainter draw(painter, area);
    const double scale = blade.width() / sketch.length;
    const auto xAt = [&](double metresFromEdge) { return blade.left() + metresFromEdge * scale; };
    const double gap = draw.arrow();
    const double lineHeight = draw.lineHeight();

    // The blade and, above it, the stock with its axis through both.
    painter.setPen(draw.pen(1.2));
    painter.setBrush(QColor(0xe8, 0xe8, 0xe8));
    painter.drawRect(blade);
    const double stockX = xAt(sketch.stock);
    const double stockHalf = std::max(blade.width() * 0.03, gap * 0.3);
    const double stockTop = area.top() + area.height() * 0.05;
    painter.setBrush(Qt::white);
    painter.drawRect(
        QRectF(QPointF(stockX - stockHalf, stockTop), QPointF(stockX + stockHalf, blade.top())));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(draw.pen(0.6, Qt::DashDotLine));
    painter.drawLine(QPointF(stockX, stockTop - gap), QPointF(stockX, blade.bottom() + gap));
    draw.plain(QPointF(stockX + stockHalf + gap * 0.5, stockTop + lineHeight * 0.8),
               QStringLiteral("ось баллера"));

    // The bow is to the left: ahead the water meets the leading edge.
    const double bowY = blade.top() - lineHeight * 0.4;
    const double bowX = area.left() + gap * 0.5;
    draw.head(QPointF(bowX, bowY), QPointF(-1, 0));
    painter.setPen(draw.pen(0.6));
    painter.drawLine(QPointF(bowX, bowY), QPointF(bowX + gap * 3, bowY));
    draw.plain(QPointF(bowX, bowY - lineHeight * 0.4), QStringLiteral("к носу"));

    // The stock's distance from the leading edge, above the blade.
    const Symbol k = facts(Field::K).symbol;
    const Symbol b = facts(Field::br).symbol;
    const double kY = blade.top() - lineHeight * 1.6;
    draw.extension(blade.topLeft(), QPointF(blade.left(), kY - gap * 0.5));
    draw.dimension(QPointF(blade.left(), kY), QPointF(stockX, kY));
    const QString kb =
        QStringLiteral("·%1%2").arg(qtText(b.letter), length(sketch.stock, Field::br));
    const double kWidth = draw.textWidth(k, kb);
    const double kLeft = std::max(area.left(), std::min((blade.left() + stockX - kWidth) / 2,
                                                        stockX - stockHalf - gap - kWidth));
    draw.text(QPointF(kLeft, kY - lineHeight * 0.3), k, kb);

    // The length, below it.
    const double bY = blade.bottom() + lineHeight * 1.4;
    draw.extension(blade.bottomLeft(), QPointF(blade.left(), bY + gap * 0.5));
    draw.extension(blade.bottomRight(), QPointF(blade.right(), bY + gap * 0.5));
    draw.dimension(QPointF(blade.left(), bY), QPointF(blade.right(), bY));
    const QString bText = length(sketch.length, Field::br);
    draw.text(QPointF(blade.center().x() - draw.textWidth(b, bText) / 2, bY - lineHeight * 0.3), b,
              bText);

    // The height, at its left.
    const Symbol h = facts(Field::H).symbol;
    const double hX = blade.left() - gap * 1.5;
    draw.extension(blade.topLeft(), QPointF(hX - gap * 0.5, blade.top()));
    draw.extension(blade.bottomLeft(), QPointF(hX - gap * 0.5, blade.bottom()));
    draw.dimension(QPointF(hX, blade.top()), QPointF(hX, blade.bottom()));
    const QString hText = length(sketch.height, Field::H);
    draw.text(QPointF(std::max(area.left(), hX - gap * 0.5 - draw.textWidth(h, hText)),
                      blade.center().y() + lineHeight * 0.3),
              h, hText);

    // The centres of pressure and their arms from the stock, each at a
    // height of its own, named at the right.
    struct Arm {
        double centre;
        double arm;
        const ResultFacts& result;
        double level; // from the blade's top, in parts of its height
    };
    const Arm arms[] = {
        {sketch.centreAhead, sketch.armAhead, resultOf("armAhead"), 0.35},
        {sketch.centreAstern, sketch.armAstern, resultOf("armAstern"), 0.68},
    };
    const double labelLeft = blade.right() + gap * 1.5;
    for (const Arm& a : arms) {
        const double y = blade.top() + blade.height() * a.level;
        const double cx = xAt(a.centre);
        draw.extension(QPointF(cx, y - gap), QPointF(cx, y + gap));
        draw.dimension(QPointF(stockX, y), QPointF(cx, y));
        draw.centre(QPointF(cx, y));
        // A thin leader from the line to its label, past the trailing edge.
        painter.setPen(draw.pen(0.3, Qt::DotLine));
        painter.drawLine(QPointF(std::max(cx, stockX) + gap * 2.2, y), QPointF(labelLeft, y));
        const QString value =
            QStringLiteral(" = %1 %2")
                .arg(chartNumber(numberText(static_cast<float>(a.arm))), qtText(a.result.unit));
        draw.text(QPointF(labelLeft + gap * 0.3, y + lineHeight * 0.3), a.result.symbol, value);
        draw.plain(QPointF(labelLeft + gap * 0.3, y + lineHeight * 1.3),
                   QStringLiteral("центр давления, %1").arg(qtText(a.result.caseWords)));
    }
    painter.restore();
}

} // namespace rudder::ui
