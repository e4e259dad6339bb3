/*
 * Puts the diagram into words: names and units for headings, the table's rows, the summary
 * sentence and the numbers on the chart. quantityMember ties a quantity to its field in CaseLoads,
 * and both the values and the captions are found through it. diagramRows merges the cases' points
 * by angle, and rowTexts writes each merged row in the order of loadCases and tableQuantities,
 * which the table's headings follow too.
 */
#include "ui/diagram/diagram_text.h"

#include "core/fields.h"
#include "files/qt_text.h"
#include "ui/shared/number_field.h"
#include "ui/shared/user_locale.h"

#include <algorithm>

namespace rudder::ui {

namespace {

std::size_t index(LoadCase c) {
    // Used as a subscript into DiagramRow::cases, so the cases' values must stay within 0 to 2.
    return static_cast<std::size_t>(c);
}

// The balance angles of one case: "12,1° и 30,2°".
QString balanceText(const CaseDiagram& d) {
    QStringList angles;
    for (const float a : d.balanceAngles) {
        angles << degreesText(a);
    }
    return angles.join(QStringLiteral(" и "));
}

} // namespace

QString caseName(LoadCase c) {
    switch (c) {
    case LoadCase::Ahead:
        return QStringLiteral("Передний ход");
    case LoadCase::Astern:
        return QStringLiteral("Задний ход");
    case LoadCase::Emergency:
        return QStringLiteral("Запасной привод");
    }
    return {};
}

namespace {

float CaseLoads::*quantityMember(DiagramQuantity q) {
    switch (q) {
    case DiagramQuantity::Moment:
        return &CaseLoads::moment;
    case DiagramQuantity::Force:
        return &CaseLoads::force;
    case DiagramQuantity::Arm:
        break;
    }
    // Reached for the arm, which breaks out of the switch.
    return &CaseLoads::arm;
}

// The quantity's caption and unit, the same in every case: the first case's.
const ResultFacts& quantityFacts(DiagramQuantity q) {
    // Matches on the member pointer, not on a caption. The result is dereferenced at once, so
    // resultFields must have an entry for each quantity's member.
    const auto* const r =
        std::find_if(resultFields.begin(), resultFields.end(),
                     [&](const ResultFacts& f) { return f.member == quantityMember(q); });
    return *r;
}

} // namespace

QString quantityTitle(DiagramQuantity q) {
    const ResultFacts& r = quantityFacts(q);
    // The force's whole caption is too long for the axis beside the chart;
    // what the force acts on goes without saying there.
    const QString caption = q == DiagramQuantity::Force
                                ? QStringLiteral("Нормальная составляющая силы давления воды")
                                : qtText(r.caption);
    return caption + QStringLiteral(", ") + qtText(r.unit);
}

QString quantityColumn(DiagramQuantity q) {
    QString word;
    switch (q) {
    case DiagramQuantity::Moment:
        word = QStringLiteral("момент");
        break;
    case DiagramQuantity::Force:
        word = QStringLiteral("сила");
        break;
    case DiagramQuantity::Arm:
        word = QStringLiteral("плечо");
        break;
    }
    return word + QStringLiteral(", ") + qtText(quantityFacts(q).unit);
}

float quantityOf(const CaseLoads& loads, DiagramQuantity q) {
    return loads.*quantityMember(q);
}

std::vector<DiagramRow> diagramRows(const LoadDiagram& diagram) {
    std::vector<DiagramRow> rows;
    for (const LoadCase c : loadCases) {
        for (const DiagramPoint& p : diagram[c].points) {
            // rows stays sorted after each insertion, which this search depends on. If one case
            // has angles 0, 10 and 20 and the next has 0 and 15, the 0 joins the existing row and
            // 15 goes in before 20, with the first case left empty there.
            auto at = std::lower_bound(rows.begin(), rows.end(), p.angle,
                                       [](const DiagramRow& r, float a) { return r.angle < a; });
            // Angles are compared exactly: two that differ in the last bit get rows of their own.
            // insert invalidates the old iterator, so at takes the new one.
            if (at == rows.end() || at->angle != p.angle) {
                at = rows.insert(at, DiagramRow{p.angle, {}});
            }
            at->cases[index(c)] = p.loads;
        }
    }
    return rows;
}

QStringList rowTexts(const DiagramRow& row) {
    QStringList cells{QString::fromStdString(formatDegrees(row.angle, decimalSeparator()))};
    for (const LoadCase c : loadCases) {
        const std::optional<CaseLoads>& loads = row.cases[index(c)];
        for (const DiagramQuantity q : tableQuantities) {
            // A case without a point still adds its three blanks, so that each row has 1 + 3 × 3 =
            // 10 cells, as tableColumns says.
            cells << (loads ? numberText(quantityOf(*loads, q)) : QString());
        }
    }
    return cells;
}

QString degreesText(float radians) {
    return QString::fromStdString(formatDegrees(radians, decimalSeparator())) + QChar(0x00B0);
}

QString diagramSummary(const LoadDiagram& diagram) {
    QStringList largest;
    QStringList balance;
    for (const LoadCase c : loadCases) {
        const CaseDiagram& d = diagram[c];
        const QString name = caseName(c).toLower();
        largest << QStringLiteral("%1 %2 %3 при %4")
                       .arg(name, numberText(d.largest().loads.moment), qtText(momentUnit),
                            degreesText(d.largest().angle));
        // A case whose moment has no balance angle is left out of the second list; if that leaves
        // it empty, "нет" stands in its place.
        if (!d.balanceAngles.empty()) {
            balance << QStringLiteral("%1 при %2").arg(name, balanceText(d));
        }
    }
    return QStringLiteral("Наибольший момент: %1.  Смена знака момента: %2.")
        .arg(largest.join(QStringLiteral(", ")),
             balance.isEmpty() ? QStringLiteral("нет") : balance.join(QStringLiteral(", ")));
}

QString chartNumber(const QString& windowText) {
    QString text = windowText;
    // The sign is taken off first, so that the count of digits starts at position 0 and the sign
    // never counts as one.
    const bool negative = text.startsWith(QLatin1Char('-'));
    if (negative) {
        text.remove(0, 1);
    }
    qsizetype digits = 0;
    // Stops at the decimal separator, so the decimals are never grouped.
    while (digits < text.size() && text[digits].isDigit()) {
        ++digits;
    }
    if (digits >= 5) {
        // Goes from right to left, so an insertion does not shift the places still to come: seven
        // digits get spaces at 4 and then at 1, "1 234 567". "-32341,24" has five digits and gets
        // one at 2. Four digits stay together.
        for (qsizetype at = digits - 3; at > 0; at -= 3) {
            text.insert(at, QChar(0x202F));
        }
    }
    return negative ? QChar(0x2212) + text : text;
}

Qt::PenStyle caseLineStyle(LoadCase c) {
    switch (c) {
    case LoadCase::Ahead:
        return Qt::SolidLine;
    case LoadCase::Astern:
        return Qt::DashLine;
    case LoadCase::Emergency:
        return Qt::DotLine;
    }
    return Qt::SolidLine;
}

} // namespace rudder::ui
