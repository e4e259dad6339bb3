#include "ui/main/results_table.h"

#include "core/choices.h"
#include "core/fields.h"
#include "core/number_text.h"
#include "core/rudder_loads.h"
#include "files/qt_text.h"
#include "ui/shared/number_field.h"

#include <QMimeData>
#include <QStringList>
#include <array>

namespace rudder::ui {

namespace {

QString symbolText(const Symbol& symbol) {
    return qtText(symbol.letter) + qtText(symbol.subscript);
}

// As typed: the efficiencies in per cent.
float inputValue(const RudderInput& in, Field f) {
    const float held = fieldMember(in, f);
    return facts(f).percent ? fractionToPercent(held) : held;
}

using Row = std::array<QString, 4>;

// A choice in words, with no symbol and no unit.
template <typename T, std::size_t N> Row choiceRow(const Choice<T, N>& choice, T value) {
    return {qtText(choice.caption), QString(), qtText(spellingOf(choice, value).russian),
            QString()};
}

std::vector<Row> rows(const RudderInput& input, const RudderLoads& loads) {
    std::vector<Row> out;
    out.push_back({QStringLiteral("Величина"), QStringLiteral("Обозначение"),
                   QStringLiteral("Значение"), QStringLiteral("Единица")});
    for (const FieldFacts& f : inputFields) {
        out.push_back({qtText(f.caption), symbolText(f.symbol),
                       numberText(inputValue(input, f.field)), qtText(f.unit)});
    }
    // The three choices change the results as much as the numbers do.
    out.push_back(choiceRow(placementChoice, input.placement));
    out.push_back(choiceRow(shipClassChoice, input.shipClass));
    out.push_back(choiceRow(aboveWaterChoice, input.aboveWater));
    // Each kind of load for the three cases in turn: the table's rows are
    // case by case, three loads to a case.
    for (std::size_t kind = 0; kind < 3; ++kind) {
        for (std::size_t loadCase = 0; loadCase < 3; ++loadCase) {
            const ResultFacts& r = resultFields[loadCase * 3 + kind];
            out.push_back({qtText(resultName(r)), symbolText(r.symbol),
                           numberText(resultValue(loads, r)), qtText(r.unit)});
        }
    }
    return out;
}

} // namespace

ResultsTable resultsTable(const RudderInput& input, const RudderLoads& loads) {
    const std::vector<Row> table = rows(input, loads);
    ResultsTable out;
    QStringList lines;
    // The charset said outright: without it some word processors take the
    // pasted bytes for Latin-1.
    QString html = QStringLiteral("<meta charset=\"utf-8\">\n"
                                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n");
    bool heading = true;
    for (const Row& row : table) {
        lines << QStringList(row.begin(), row.end()).join('\t');
        html += QStringLiteral("<tr>");
        for (const QString& cell : row) {
            const QString tag = heading ? QStringLiteral("th") : QStringLiteral("td");
            html += '<' + tag + '>' + cell.toHtmlEscaped() + "</" + tag + '>';
        }
        html += QStringLiteral("</tr>\n");
        heading = false;
    }
    html += QStringLiteral("</table>\n");
    out.text = lines.join('\n') + '\n';
    out.html = html;
    return out;
}

QMimeData* resultsMimeData(const RudderInput& input, const RudderLoads& loads) {
    const ResultsTable table = resultsTable(input, loads);
    auto* data = new QMimeData;
    data->setText(table.text);
    data->setHtml(table.html);
    return data;
}

} // namespace rudder::ui
