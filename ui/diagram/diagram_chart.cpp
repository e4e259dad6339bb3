#include "ui/diagram/diagram_chart.h"

#include "ui/shared/number_field.h"
#include "ui/shared/user_locale.h"

#include <QCategoryAxis>
#include <QChart>
#include <QFontMetricsF>
#include <QGraphicsPathItem>
#include <QGraphicsRectItem>
#include <QGraphicsSimpleTextItem>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QPainterPath>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace rudder::ui {

namespace {

// The case's pattern in lengths that stay apart at this width, on screen
// and on paper: dashes twice their gaps, dots as wide as the line.
QPen casePen(LoadCase c, double width);

QColor caseColour(LoadCase c) {
    switch (c) {
    case LoadCase::Ahead:
        return {0x1f, 0x5f, 0xbf};
    case LoadCase::Astern:
        return {0xc0, 0x30, 0x20};
    case LoadCase::Emergency:
        return {0x20, 0x90, 0x40};
    }
    return Qt::black;
}

QPen casePen(LoadCase c, double width) {
    QPen pen(caseColour(c), width);
    switch (caseLineStyle(c)) {
    case Qt::DashLine:
        pen.setDashPattern({4, 2});
        break;
    case Qt::DotLine:
        pen.setDashPattern({1, 1.5});
        break;
    default:
        break;
    }
    return pen;
}

// The shown quantity between two points, for a mark at an angle between them.
double valueAt(const CaseDiagram& d, float angle, DiagramQuantity shown) {
    const auto& points = d.points;
    const auto after = std::find_if(points.begin(), points.end(),
                                    [angle](const DiagramPoint& p) { return p.angle >= angle; });
    if (after == points.begin() || after == points.end()) {
        return after == points.end() ? 0.0 : quantityOf(after->loads, shown);
    }
    const DiagramPoint& p0 = *(after - 1);
    const DiagramPoint& p1 = *after;
    const double y0 = quantityOf(p0.loads, shown);
    const double y1 = quantityOf(p1.loads, shown);
    return y0 + (y1 - y0) * (angle - p0.angle) / (p1.angle - p0.angle);
}

// The marks' sizes, in pixels: the largest moment's hollow square around
// the design point's dot when both fall on the same point.
constexpr double dotSize = 9;
constexpr double ringSize = 15;

// Angles nearer than this share a place on the chart.
constexpr double sameAngleDegrees = 0.5;

// The marks and their value labels, placed by hand whenever the plot area
// changes. Qt Charts clips a series' markers at the plot area, so that the
// marks at the design angle, where the angle axis ends, would show only
// their left half: each mark is drawn again here, whole, over its series,
// which still gives the legend its entry. And it centres a point's label just
// above its own marker, over a bigger marker at the same point and past the
// plot area at its edges: each label here sits clear of every mark and of the
// labels placed before it, inside the plot area.
class ValueLabels : public QObject {
public:
    explicit ValueLabels(QChart& chart) : QObject(&chart), chart_(chart) {
        connect(&chart, &QChart::plotAreaChanged, this, &ValueLabels::place);
    }

    void mark(QPointF value, const QScatterSeries& series) {
        const double size = series.markerSize();
        QPainterPath shape;
        const QRectF box(-size / 2, -size / 2, size, size);
        switch (series.markerShape()) {
        case QScatterSeries::MarkerShapeCircle:
            shape.addEllipse(box);
            break;
        case QScatterSeries::MarkerShapeTriangle:
            shape.addPolygon(QPolygonF{QPointF(0, box.top()), box.bottomRight(), box.bottomLeft()});
            shape.closeSubpath();
            break;
        default:
            shape.addRect(box);
            break;
        }
        auto* item = new QGraphicsPathItem(shape, &chart_);
        item->setPen(series.pen());
        item->setBrush(series.brush());
        item->setZValue(9); // over the series, under the labels
        marks_.push_back({value, size, item});
    }

    // Above the value's mark, or at the top of the plot area.
    // On a white ground of its own, so that no curve or grid line runs
    // through it: a horizontal line through "−3" would read as "3".
    void label(QPointF value, const QString& text, const QColor& colour, bool atTop) {
        auto* ground = new QGraphicsRectItem(&chart_);
        ground->setPen(Qt::NoPen);
        ground->setBrush(Qt::white);
        ground->setZValue(9.5);
        auto* item = new QGraphicsSimpleTextItem(text, &chart_);
        item->setBrush(colour);
        item->setZValue(10);
        labels_.push_back({value, item, ground, atTop});
    }

    void place() {
        const QRectF plot = chart_.plotArea();
        std::vector<QRectF> taken;
        for (const Mark& m : marks_) {
            const QPointF at = chart_.mapToPosition(m.value);
            m.item->setPos(at);
            m.item->setVisible(plot.contains(at));
            taken.emplace_back(at.x() - m.size / 2, at.y() - m.size / 2, m.size, m.size);
        }
        const auto free = [&taken](const QRectF& r) {
            return std::none_of(taken.begin(), taken.end(),
                                [&r](const QRectF& t) { return t.intersects(r); });
        };
        for (const Label& l : labels_) {
            const QSizeF size = l.item->boundingRect().size();
            const QPointF at = chart_.mapToPosition(l.value);
            const double x = std::clamp(at.x() - size.width() / 2, plot.left(),
                                        std::max(plot.left(), plot.right() - size.width()));
            const double clear = ringSize / 2 + 1;
            const double above = l.atTop ? plot.top() : at.y() - clear - size.height();
            const double below = at.y() + clear;
            // The candidates, nearest first: above the mark, below it, then
            // line by line further away, all inside the plot area.
            std::vector<double> tops;
            for (int step = 0; step * size.height() < plot.height(); ++step) {
                tops.push_back(l.atTop ? above + step * size.height()
                                       : above - step * size.height());
                if (!l.atTop) {
                    tops.push_back(below + step * size.height());
                }
            }
            QRectF chosen(QPointF(x, std::clamp(above, plot.top(), plot.bottom() - size.height())),
                          size);
            for (const double top : tops) {
                const QRectF r(QPointF(x, top), size);
                if (r.top() >= plot.top() && r.bottom() <= plot.bottom() && free(r)) {
                    chosen = r;
                    break;
                }
            }
            taken.push_back(chosen);
            l.item->setPos(chosen.topLeft());
            l.ground->setRect(chosen.adjusted(-1, 0, 1, 0));
        }
    }

private:
    struct Mark {
        QPointF value;
        double size;
        QGraphicsPathItem* item;
    };
    struct Label {
        QPointF value;
        QGraphicsSimpleTextItem* item;
        QGraphicsRectItem* ground;
        bool atTop;
    };

    QChart& chart_;
    std::vector<Mark> marks_;
    std::vector<Label> labels_;
};

class ChartBuilder {
public:
    ChartBuilder(QChart& chart, QValueAxis& x, QCategoryAxis& y)
        : chart_(chart), x_(x), y_(y), labels_(new ValueLabels(chart)) {}

    void curve(LoadCase c, const CaseDiagram& d, DiagramQuantity shown) {
        auto* series = new QLineSeries;
        series->setName(caseName(c));
        series->setPen(casePen(c, 2));
        for (const DiagramPoint& p : d.points) {
            series->append(degrees(p.angle), quantityOf(p.loads, shown));
        }
        add(series);
    }

    // One series per mark, so that each has its case's colour; the legend
    // names each kind once, in the kind's shape.
    void mark(const char* kind, QScatterSeries::MarkerShape shape, bool hollow, LoadCase c,
              QPointF at, const QString& label) {
        auto* series = new QScatterSeries;
        series->setName(QString::fromUtf8(kind));
        series->setMarkerShape(shape);
        const double size = hollow ? ringSize : dotSize;
        series->setMarkerSize(size);
        series->setColor(hollow ? QColor(Qt::transparent) : QColor(Qt::black));
        QPen border(hollow ? caseColour(c).darker(130) : caseColour(c));
        border.setWidthF(hollow ? 1.5 : 1);
        series->setPen(border);
        series->append(at);
        add(series);
        labels_->mark(at, *series);
        if (!label.isEmpty()) {
            labels_->label(at, label, labelColour(c), false);
        }
        hideFromLegend(series);
        if (std::find(kinds_.begin(), kinds_.end(), kind) == kinds_.end()) {
            kinds_.push_back(kind);
            legendEntry(kind, shape, hollow, border.widthF());
        }
    }

    // A dashed line across the plot at the angle, labelled at its top, and a
    // mark where it crosses the curve; drawn once the value axis is fitted.
    void balance(LoadCase c, float angle, double valueAtCurve) {
        balances_.push_back({c, angle, valueAtCurve});
    }

    void fitValueAxis() {
        if (high_ - low_ < 1e-30) {
            high_ = low_ + 1; // all zero: an axis from 0 to 1
        }
        // Room for the labels of the marks, on the sides where there are values.
        const double pad = (high_ - low_) * 0.08;
        QValueAxis nice;
        nice.setRange(low_ < 0 ? low_ - pad : low_, high_ > 0 ? high_ + pad : high_);
        nice.applyNiceNumbers();
        const int ticks = nice.tickCount();
        const double step = (nice.max() - nice.min()) / (ticks - 1);
        const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
        y_.setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
        // Qt's value axis writes its ticks through printf, which knows no
        // grouping by a narrow space nor the minus sign: each tick is a
        // category's end here, labelled with the chart's own number text.
        y_.setRange(nice.min(), nice.max());
        y_.setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
        y_.setStartValue(nice.min() - step * 1e-6);
        for (int i = 0; i < ticks; ++i) {
            const double value = i + 1 == ticks ? nice.max() : nice.min() + i * step;
            QString text =
                QString::number(std::abs(value) < step * 1e-6 ? 0.0 : value, 'f', decimals);
            text.replace(QLatin1Char('.'), QChar(decimalSeparator()));
            y_.append(chartNumber(text), value);
        }
    }

    void drawBalances() {
        std::vector<double> drawn;
        for (const Balance& b : balances_) {
            const double x = degrees(b.angle);
            auto* line = new QLineSeries;
            // Thin and dash-dotted: no curve's pattern.
            QPen pen(caseColour(b.loadCase), 1, Qt::DashDotLine);
            line->setPen(pen);
            line->append(x, y_.min());
            line->append(x, y_.max());
            add(line);
            hideFromLegend(line);
            // Where another case changes sign at the same angle its mark
            // stands there already: this one rings it.
            const bool shared = std::any_of(drawn.begin(), drawn.end(), [x](double other) {
                return std::abs(other - x) < sameAngleDegrees;
            });
            drawn.push_back(x);
            mark(balanceAnglesName, QScatterSeries::MarkerShapeTriangle, shared, b.loadCase,
                 QPointF(x, b.valueAtCurve), QString());
            labels_->label(QPointF(x, y_.max()), degreesText(b.angle), labelColour(b.loadCase),
                           true);
        }
    }

private:
    struct Balance {
        LoadCase loadCase;
        float angle;
        double valueAtCurve;
    };

    static QColor labelColour(LoadCase c) { return caseColour(c).darker(130); }

    // The kind's entry in the legend, which stands for its marks of every
    // case: a series of no points in black, since Qt draws a legend's shape
    // in its series' own colours, and the first case's would mislead.
    void legendEntry(const char* kind, QScatterSeries::MarkerShape shape, bool hollow,
                     double width) {
        auto* entry = new QScatterSeries;
        entry->setName(QString::fromUtf8(kind));
        entry->setMarkerShape(shape);
        entry->setMarkerSize(hollow ? ringSize : dotSize);
        entry->setColor(hollow ? QColor(Qt::transparent) : QColor(Qt::black));
        QPen black(Qt::black);
        black.setWidthF(width);
        entry->setPen(black);
        add(entry);
    }

    void hideFromLegend(QXYSeries* series) {
        for (QLegendMarker* marker : chart_.legend()->markers(series)) {
            marker->setVisible(false);
        }
    }

    void add(QXYSeries* series) {
        chart_.addSeries(series);
        series->attachAxis(&x_);
        series->attachAxis(&y_);
        for (const QPointF& p : series->points()) {
            low_ = std::min(low_, p.y());
            high_ = std::max(high_, p.y());
        }
    }

    QChart& chart_;
    QValueAxis& x_;
    QCategoryAxis& y_;
    ValueLabels* labels_; // the chart's
    std::vector<const char*> kinds_;
    std::vector<Balance> balances_;
    double low_ = 0; // the axis always shows 0
    double high_ = 0;
};

} // namespace

QChart* buildDiagramChart(const LoadDiagram& diagram, DiagramQuantity shown) {
    auto* chart = new QChart;
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins(4, 4, 4, 4));
    QLocale locale;
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    chart->setLocale(locale);
    chart->setLocalizeNumbers(true);
    // At the right, one entry under another: below the plot a row of six
    // entries would ask for a wider window than the room beside the main one.
    chart->legend()->setAlignment(Qt::AlignRight);
    chart->legend()->setMarkerShape(QLegend::MarkerShapeFromSeries);

    auto* x = new QValueAxis;
    x->setTitleText(QStringLiteral("Угол перекладки руля, градусы"));
    double lastAngle = 0;
    for (const LoadCase c : loadCases) {
        lastAngle = std::max(lastAngle, degrees(diagram[c].points.back().angle));
    }
    x->setRange(0, lastAngle);
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setTickInterval(5);
    x->setMinorTickCount(4);
    x->setLabelFormat(QStringLiteral("%.0f"));
    auto* y = new QCategoryAxis;
    y->setTitleText(quantityTitle(shown));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    // A low chart (a laptop's screen, the window beside the main one) has no
    // room along its value axis for the whole title: there the axis says
    // what the window's choice of quantity says, with the unit.
    const QString fullTitle = quantityTitle(shown);
    const QString shortTitle =
        quantityColumn(shown).replace(0, 1, quantityColumn(shown)[0].toUpper());
    QObject::connect(
        chart, &QChart::plotAreaChanged, y, [y, fullTitle, shortTitle](const QRectF& plot) {
            const bool fits =
                QFontMetricsF(y->titleFont()).horizontalAdvance(fullTitle) <= plot.height();
            const QString& wanted = fits ? fullTitle : shortTitle;
            if (y->titleText() != wanted) {
                y->setTitleText(wanted);
            }
        });

    ChartBuilder build(*chart, *x, *y);
    for (const LoadCase c : loadCases) {
        build.curve(c, diagram[c], shown);
    }
    for (const LoadCase c : loadCases) {
        const CaseDiagram& d = diagram[c];
        const DiagramPoint& design = d.points.back();
        const float designValue = quantityOf(design.loads, shown);
        build.mark(designPointsName, QScatterSeries::MarkerShapeCircle, false, c,
                   QPointF(degrees(design.angle), designValue),
                   chartNumber(numberText(designValue)));
        if (shown == DiagramQuantity::Moment) {
            const DiagramPoint& largest = d.largest();
            // At the design point its value stands there already.
            const bool apart = d.largestMoment + 1 != d.points.size();
            build.mark(largestMomentsName, QScatterSeries::MarkerShapeRectangle, true, c,
                       QPointF(degrees(largest.angle), largest.loads.moment),
                       apart ? chartNumber(numberText(largest.loads.moment)) : QString());
        }
        for (const float angle : d.balanceAngles) {
            build.balance(c, angle, valueAt(d, angle, shown));
        }
    }
    build.fitValueAxis();
    build.drawBalances();
    return chart;
}

} // namespace rudder::ui
