/*
 * Turns one input and its loads into a table held in two forms, tab-separated text and HTML. rows
 * builds the cells once, heading first, and resultsTable writes both forms from that one list, so
 * they agree in content and order; resultsMimeData puts them into one clipboard object. The loads
 * must belong to the input given with them, since nothing here checks that.
 */
#include "results_table.h"

#include "design.h"
#include "messages.h"
#include "number_text.h"
#include "rudder_loads.h"
#include "toolkit.h"

#include <QMimeData>
#include <QStringList>
#include <array>

namespace rudder::ui {

namespace {

// The symbols of the windows' pictures, as text.
QString fieldSymbol(Field f) {
    switch (f) {
    case Field::V:
        return QStringLiteral("ϑ");
    case Field::N:
        return QStringLiteral("N");
    case Field::L:
        return QStringLiteral("L");
    case Field::B:
        return QStringLiteral("B");
    case Field::T:
        return QStringLiteral("T");
    case Field::hval:
        return QStringLiteral("ηвал");
    case Field::hv:
        return QStringLiteral("ηв");
    case Field::Dv:
        return QStringLiteral("Dв");
    case Field::Fp:
        return QStringLiteral("Fp");
    case Field::H:
        return QStringLiteral("h");
    case Field::br:
        return QStringLiteral("b");
    case Field::J:
        return QStringLiteral("λ");
    case Field::K:
        return QStringLiteral("K");
    case Field::z:
        return QStringLiteral("δ");
    case Field::xi:
        return QStringLiteral("X̄");
    }
    // Reached only by a value without a case above; its row then has an empty symbol cell.
    return {};
}

// As typed: the efficiencies in per cent.
float inputValue(const RudderInput& in, Field f) {
    const float held = fieldMember(in, f);
    // The record keeps these two as fractions, so 0.5 is shown as 50; the other fields go out as
    // held.
    return f == Field::hval || f == Field::hv ? fractionToPercent(held) : held;
}

QString utf8(std::string_view text) {
    // A string_view need not end in a zero byte, so its length is passed along.
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

using Row = std::array<QString, 4>;

std::vector<Row> rows(const RudderInput& input, const RudderLoads& loads) {
    std::vector<Row> out;
    out.push_back({QStringLiteral("Величина"), QStringLiteral("Обозначение"),
                   QStringLiteral("Значение"), QStringLiteral("Единица")});
    for (const Field f : recordOrder) {
        out.push_back({utf8(fieldCaption(f)), fieldSymbol(f), numberText(inputValue(input, f)),
                       utf8(fieldUnit(f))});
    }
    struct Kind {
        const char* caption;
        const char* symbol;
        const char* unit;
        // Picks the quantity by pointer to member, so one loop serves force, arm and moment.
        float CaseLoads::*member;
    };
    static constexpr std::array<Kind, 3> kinds = {{
        {"Нормальная составляющая силы давления воды на перо руля", "Pn", "Н", &CaseLoads::force},
        {"Плечо силы давления воды", "Yo", "м", &CaseLoads::arm},
        {"Момент на баллере руля", "Mb", "Н·м", &CaseLoads::moment},
    }};
    struct Case {
        LoadCase which;
        const char* words;
        const char* suffix;
    };
    static constexpr std::array<Case, 3> cases = {{
        {LoadCase::Ahead, "передний ход", ""},
        {LoadCase::Astern, "задний ход", "з"},
        {LoadCase::Emergency, "запасной привод", "зап"},
    }};
    // Grouped by quantity, not by case: the three forces, then the three arms, then the three
    // moments, nine rows in all. The second of them, for example, takes the force of
    // LoadCase::Astern and is marked Pnз.
    for (const Kind& kind : kinds) {
        for (const Case& c : cases) {
            out.push_back({QString::fromUtf8(kind.caption) + QStringLiteral(", ")
                               + QString::fromUtf8(c.words),
                           QString::fromUtf8(kind.symbol) + QString::fromUtf8(c.suffix),
                           numberText(loads[c.which].*kind.member), QString::fromUtf8(kind.unit)});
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
        // The plain text has no escaping, so a cell must hold no tab or line break, or its row
        // would split in the wrong place.
        lines << QStringList(row.begin(), row.end()).join('\t');
        html += QStringLiteral("<tr>");
        for (const QString& cell : row) {
            const QString tag = heading ? QStringLiteral("th") : QStringLiteral("td");
            html += '<' + tag + '>' + cell.toHtmlEscaped() + "</" + tag + '>';
        }
        html += QStringLiteral("</tr>\n");
        // Only the first row gets heading cells, which relies on rows putting the headings first.
        heading = false;
    }
    html += QStringLiteral("</table>\n");
    out.text = lines.join('\n') + '\n';
    out.html = html;
    return out;
}

QMimeData* resultsMimeData(const RudderInput& input, const RudderLoads& loads) {
    const ResultsTable table = resultsTable(input, loads);
    // Has no parent: the caller owns it until it hands it on, as copyResults does to the
    // clipboard.
    auto* data = new QMimeData;
    data->setText(table.text);
    data->setHtml(table.html);
    return data;
}

} // namespace rudder::ui
