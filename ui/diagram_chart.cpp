/*
 * Turns a LoadDiagram into a Qt chart of one quantity over the rudder angle. Curves and point
 * marks go in first, and each series added widens the value range seen so far. The value axis is
 * then fitted to that range, and the balance lines come last because they run from the axis's
 * bottom to its top. Balances are therefore stored when met and drawn at the end.
 */
#include "diagram_chart.h"

#include "number_field.h"

#include <QChart>
#include <QLegendMarker>
#include <QLineSeries>
#include <QLocale>
#include <QScatterSeries>
#include <QValueAxis>
#include <algorithm>
#include <cmath>

namespace rudder::ui {

namespace {

// One colour ties together a case's curve, its labels and its balance lines. Black is for a value
// outside the enumeration.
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

// The shown quantity between two points, for a mark at an angle between them.
double valueAt(const CaseDiagram& d, float angle, DiagramQuantity shown) {
    // Interpolates linearly; the points must be in ascending order of angle. Between (10, 4) and
    // (15, 9), an angle of 12 gives 4 + 5 * 2 / 5 = 6. Up to the first point its own value is
    // returned; past the last one, or with no points, 0.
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

// Call curve, mark and balance first, then fitValueAxis, then drawBalances. The chart and both
// axes are held by reference and must outlive the builder, and the axes must already belong to the
// chart.
class ChartBuilder {
public:
    ChartBuilder(QChart& chart, QValueAxis& x, QValueAxis& y) : chart_(chart), x_(x), y_(y) {}

    void curve(LoadCase c, const CaseDiagram& d, DiagramQuantity shown) {
        auto* series = new QLineSeries;
        series->setName(caseName(c));
        QPen pen(caseColour(c));
        pen.setWidthF(2);
        series->setPen(pen);
        for (const DiagramPoint& p : d.points) {
            series->append(degrees(p.angle), quantityOf(p.loads, shown));
        }
        add(series);
    }

    // One series per mark, so that each carries its own label; the legend
    // shows the first of each kind under the kind's name.
    void mark(const char* kind, QScatterSeries::MarkerShape shape, LoadCase c, double x, double y,
              const QString& label) {
        auto* series = new QScatterSeries;
        series->setName(QString::fromUtf8(kind));
        series->setMarkerShape(shape);
        // Squares are larger and hollow, so that one around a circle at the same point leaves the
        // circle visible.
        const bool hollow = shape == QScatterSeries::MarkerShapeRectangle;
        series->setMarkerSize(hollow ? 15 : 9);
        series->setColor(hollow ? QColor(Qt::transparent) : QColor(Qt::black));
        series->setBorderColor(hollow ? QColor(Qt::black) : caseColour(c));
        series->append(x, y);
        if (!label.isEmpty()) {
            labelPoints(*series, c, label);
        }
        add(series);
        // Kinds are compared by pointer, not by text: pass the same named constant for the same
        // kind, or the legend shows it again.
        const bool first = std::find(kinds_.begin(), kinds_.end(), kind) == kinds_.end();
        if (first) {
            kinds_.push_back(kind);
        } else {
            hideFromLegend(series);
        }
    }

private:
    struct Balance {
        LoadCase loadCase;
        float angle;
        double valueAtCurve;
    };

    // The label is used as the format itself, so it shows as given. Clipping is off because labels
    // at the edge of the plot, such as those of the balance angles, would be cut.
    static void labelPoints(QXYSeries& series, LoadCase c, const QString& label) {
        series.setPointLabelsFormat(label);
        series.setPointLabelsVisible(true);
        series.setPointLabelsColor(caseColour(c).darker(130));
        series.setPointLabelsClipping(false);
    }

    // Works after the series has been added, since the legend has no marker for it before.
    void hideFromLegend(QXYSeries* series) {
        for (QLegendMarker* marker : chart_.legend()->markers(series)) {
            marker->setVisible(false);
        }
    }

    // The series must be in the chart before it can be attached to the axes. The chart takes
    // ownership of it.
    void add(QXYSeries* series) {
        chart_.addSeries(series);
        series->attachAxis(&x_);
        series->attachAxis(&y_);
        for (const QPointF& p : series->points()) {
            low_ = std::min(low_, p.y());
            high_ = std::max(high_, p.y());
        }
    }

public:
    // A dashed line across the plot at the angle, labelled at its top, and a
    // mark where it crosses the curve; drawn once the value axis is fitted.
    void balance(LoadCase c, float angle, double valueAtCurve) {
        balances_.push_back({c, angle, valueAtCurve});
    }

    void fitValueAxis() {
        // low_ is at most 0 and high_ at least 0, so a difference this small means that all values
        // are practically zero.
        if (high_ - low_ < 1e-30) {
            high_ = low_ + 1; // all zero: an axis from 0 to 1
        }
        // Room for the labels of the marks, on the sides where there are values.
        const double pad = (high_ - low_) * 0.08;
        // With values from -50 to 200 the pad is 20 and the range -70 to 220. A side without
        // values stays at 0.
        y_.setRange(low_ < 0 ? low_ - pad : low_, high_ > 0 ? high_ + pad : high_);
        // Changes the range and the tick count, so the step is worked out afterwards.
        y_.applyNiceNumbers();
        const double step = (y_.max() - y_.min()) / (y_.tickCount() - 1);
        // Just enough decimals for the step's first digit: 0.05 has a logarithm of about -1.3,
        // rounded down to -2, so two decimals; 50 gives none. The 1e-9 keeps a step such as 0.001
        // from slipping to one decimal more through rounding error.
        const int decimals = std::max(0, static_cast<int>(-std::floor(std::log10(step) + 1e-9)));
        y_.setLabelFormat(QStringLiteral("%.%1f").arg(decimals));
    }

    // Needs the fitted axis for the ends of the lines. What add does to low_ and high_ here no
    // longer matters, as the axis is not fitted again.
    void drawBalances() {
        for (const Balance& b : balances_) {
            const double x = degrees(b.angle);
            auto* line = new QLineSeries;
            QPen pen(caseColour(b.loadCase), 1, Qt::DashLine);
            line->setPen(pen);
            line->append(x, y_.min());
            line->append(x, y_.max());
            add(line);
            hideFromLegend(line);
            mark(balanceAnglesName, QScatterSeries::MarkerShapeTriangle, b.loadCase, x,
                 b.valueAtCurve, QString());
            // An invisible point that carries the angle's text at the top of the line; the
            // triangle on the curve stays unlabelled.
            auto* label = new QScatterSeries;
            label->setMarkerSize(1);
            label->setColor(Qt::transparent);
            label->setBorderColor(Qt::transparent);
            label->append(x, y_.max());
            labelPoints(*label, b.loadCase, degreesText(b.angle));
            add(label);
            hideFromLegend(label);
        }
    }

private:
    QChart& chart_;
    QValueAxis& x_;
    QValueAxis& y_;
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
    // Without this the axis labels would ignore the locale set above.
    chart->setLocalizeNumbers(true);
    chart->legend()->setAlignment(Qt::AlignBottom);

    auto* x = new QValueAxis;
    x->setTitleText(QStringLiteral("Угол перекладки руля, градусы"));
    x->setRange(0, 36);
    // Dynamic ticks follow the anchor and the interval: 0, 5 and so on to 35. Fixed ticks would
    // divide the 36 degrees evenly. Four minor ticks split each 5 degrees into single ones.
    x->setTickType(QValueAxis::TicksDynamic);
    x->setTickAnchor(0);
    x->setTickInterval(5);
    x->setMinorTickCount(4);
    x->setLabelFormat(QStringLiteral("%.0f"));
    auto* y = new QValueAxis;
    y->setTitleText(quantityTitle(shown));
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);

    ChartBuilder build(*chart, *x, *y);
    // A loop of its own, so that the curves stand before the marks in the legend.
    for (const LoadCase c : loadCases) {
        build.curve(c, diagram[c], shown);
    }
    for (const LoadCase c : loadCases) {
        const CaseDiagram& d = diagram[c];
        // The last point is the design point, so a case must have at least one.
        const DiagramPoint& design = d.points.back();
        const float designValue = quantityOf(design.loads, shown);
        build.mark(designPointsName, QScatterSeries::MarkerShapeCircle, c, degrees(design.angle),
                   designValue, numberText(designValue));
        if (shown == DiagramQuantity::Moment) {
            const DiagramPoint& largest = d.largest();
            // At the design point its value stands there already.
            const bool apart = d.largestMoment + 1 != d.points.size();
            build.mark(largestMomentsName, QScatterSeries::MarkerShapeRectangle, c,
                       degrees(largest.angle), largest.loads.moment,
                       apart ? numberText(largest.loads.moment) : QString());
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
