#include "ui/note/note_html.h"

#include "core/choices.h"
#include "core/fields.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/step_notes.h"
#include "files/qt_text.h"
#include "ui/diagram/diagram_text.h"
#include "ui/shared/number_field.h"
#include "ui/shared/user_locale.h"

#include <QRegularExpression>
#include <vector>

namespace rudder::ui {

namespace {

const QString chartMarker = QStringLiteral("[[diagram]]");
const QString sketchMarker = QStringLiteral("[[sketch]]");
constexpr QChar wordJoiner(0x2060);

QString html(const DisplayLine& line) {
    QString out;
    for (const TextRun& run : line) {
        const QString text = qtText(run.text).toHtmlEscaped();
        switch (run.kind) {
        case TextRun::Kind::Plain:
            out += text;
            break;
        case TextRun::Kind::Subscript:
            out += QStringLiteral("<sub>%1</sub>").arg(text);
            break;
        case TextRun::Kind::Superscript:
            out += QStringLiteral("<sup>%1</sup>").arg(text);
            break;
        }
    }
    return out;
}

QString symbolHtml(const Symbol& symbol) {
    return html({{TextRun::Kind::Plain, std::string(symbol.letter)},
                 {TextRun::Kind::Subscript, std::string(symbol.subscript)}});
}

QString escaped(std::string_view text) {
    return qtText(text).toHtmlEscaped();
}

// A limit of a range check as the ranges are spoken of: two decimals.
QString limitText(float limit) {
    return QString::number(limit, 'f', 2).replace(QLatin1Char('.'), QChar(decimalSeparator()));
}

QString inputsHtml(const RudderInput& in) {
    QString out =
        QStringLiteral("<h2>Исходные данные</h2>\n<table border=\"1\" cellspacing=\"0\" "
                       "cellpadding=\"3\" width=\"100%\">\n"
                       "<tr><th width=\"52%\">Величина</th><th width=\"18%\">Обозначение"
                       "</th><th width=\"15%\">Значение</th><th width=\"15%\">Единица</th>"
                       "</tr>\n");
    for (const FieldFacts& f : inputFields) {
        const float held = fieldMember(in, f.field);
        out += QStringLiteral("<tr><td>%1</td><td align=\"center\">%2</td><td align=\"right\">%3"
                              "</td><td align=\"center\">%4</td></tr>\n")
                   .arg(escaped(f.caption), symbolHtml(f.symbol),
                        numberText(f.percent ? fractionToPercent(held) : held), escaped(f.unit));
    }
    out += QStringLiteral("</table>\n<p>%1: %2.<br>%3: %4.<br>%5: %6.</p>\n")
               .arg(escaped(placementChoice.caption),
                    escaped(spellingOf(placementChoice, in.placement).russian),
                    escaped(shipClassChoice.caption),
                    escaped(spellingOf(shipClassChoice, in.shipClass).russian),
                    escaped(aboveWaterChoice.caption),
                    escaped(spellingOf(aboveWaterChoice, in.aboveWater).russian));
    return out;
}

// The inputs' likely slips, told where the inputs are: the variant was
// calculated as given, and the reader sees at once what to look at.
QString warningsHtml(const std::vector<InputWarning>& warnings) {
    if (warnings.empty()) {
        return {};
    }
    return QStringLiteral("<p><i>%1</i></p>\n").arg(escaped(warningRemark(warnings)));
}

// The sketch's place, under the inputs it is drawn from, and its caption.
QString sketchHtml() {
    return QStringLiteral("<p align=\"center\">%1</p>\n<p align=\"center\">Рисунок 1 — Схема руля"
                          "</p>\n")
        .arg(sketchMarker);
}

QString checkHtml(Field f, const SingleBounds& bounds, float value) {
    return QStringLiteral("%1 = %2 лежит в пределах %3–%4, принятых в расчете.")
        .arg(symbolHtml(facts(f).symbol), numberText(value), limitText(bounds.low),
             limitText(bounds.high));
}

QString stepsHtml(const NoteContent& note) {
    QString out =
        QStringLiteral(
            "<h2>Расчет</h2>\n<p>Расчетный угол перекладки руля — наибольший, на который руль "
            "перекладывают на этом ходу: α = %1 рад (%2) на переднем и заднем ходу, так как "
            "главный рулевой привод перекладывает руль до 35° на борт (СОЛАС-74, правило "
            "II-1/29), и α<sub>зап</sub> = %3 рад (%4) при запасном приводе, который "
            "перекладывает руль на меньший угол (по тому же правилу — с 15° одного борта на 15° "
            "другого) на меньшей скорости.</p>\n")
            .arg(numberText(designAngles.ahead), degreesText(designAngles.ahead),
                 numberText(designAngles.emergency), degreesText(designAngles.emergency));
    const std::vector<NoteStep> steps = noteSteps(note.input, note.steps, decimalSeparator());
    std::size_t stage = 0; // the next heading, at the step that begins its stage
    for (const NoteStep& step : steps) {
        if (stage < noteStages.size() && step.name == noteStages[stage].firstStep) {
            out += QStringLiteral("<h3>%1</h3>\n").arg(escaped(noteStages[stage].heading));
            ++stage;
        }
        QString line = QStringLiteral("%1. %2: %3")
                           .arg(step.number)
                           .arg(qtText(step.title).toHtmlEscaped(), html(step.symbol));
        if (!step.formula.empty()) {
            line += QStringLiteral(" = %1 = %2").arg(html(step.formula), html(step.numbers));
        }
        line += QStringLiteral(" = %1").arg(html(step.result));
        if (!step.rule.empty()) {
            line += QStringLiteral(" (%1)").arg(escaped(step.rule));
        }
        out += QStringLiteral("<p>%1</p>\n").arg(line);
    }
    return out;
}

// As the main window's grid: a row for the force, the arm and the moment, a
// column for each case.
QString resultsHtml(const RudderLoads& loads) {
    QString out = QStringLiteral("<h2>Результаты</h2>\n<table border=\"1\" cellspacing=\"0\" "
                                 "cellpadding=\"3\" width=\"100%\">\n<tr><th width=\"31%\"></th>");
    for (const LoadCase c : loadCases) {
        out += QStringLiteral("<th width=\"23%\">%1</th>").arg(caseName(c).toHtmlEscaped());
    }
    out += QStringLiteral("</tr>\n");
    constexpr std::size_t kinds = 3; // force, arm, moment of each case in turn
    for (std::size_t kind = 0; kind < kinds; ++kind) {
        const ResultFacts& r = resultFields[kind];
        out += QStringLiteral("<tr><td>%1, %2</td>").arg(escaped(r.caption), escaped(r.unit));
        for (std::size_t c = 0; c < loadCases.size(); ++c) {
            out += QStringLiteral("<td align=\"right\">%1</td>")
                       .arg(numberText(resultValue(loads, resultFields[c * kinds + kind])));
        }
        out += QStringLiteral("</tr>\n");
    }
    return out + QStringLiteral("</table>\n");
}

} // namespace

QString noteChartMarker() {
    return chartMarker;
}

QString noteSketchMarker() {
    return sketchMarker;
}

QString noteHtml(const NoteContent& note) {
    const QString name = note.designName.isEmpty() ? QStringLiteral("Проект без имени")
                                                   : note.designName.toHtmlEscaped();
    QString out =
        QStringLiteral("<h1 align=\"center\">Расчет гидродинамических характеристик "
                       "рулей</h1>\n<p align=\"center\">%1<br>%2<br>Расчет рулей %3</p>\n")
            .arg(name, note.date.toString(QStringLiteral("dd.MM.yyyy")),
                 note.version.toHtmlEscaped());
    out += inputsHtml(note.input);
    out += warningsHtml(note.warnings);
    out += sketchHtml();
    out += QStringLiteral("<h2>Проверка исходных данных</h2>\n<p>%1<br>%2</p>\n")
               .arg(checkHtml(Field::xi, sectionPositionBounds, note.input.xi),
                    checkHtml(Field::J, aspectRatioBounds, note.input.J));
    out += stepsHtml(note);
    out += resultsHtml(note.steps.loads);
    out += QStringLiteral("<h2>Диаграмма моментов на баллере</h2>\n<p align=\"center\">%1</p>\n"
                          "<p>%2</p>\n")
               .arg(chartMarker, diagramSummary(note.diagram).toHtmlEscaped());
    out += QStringLiteral("<h2>Баллер и рулевая машина</h2>\n");
    if (note.stock) {
        for (const std::string& line : stockLines(*note.stock, decimalSeparator())) {
            out += QStringLiteral("<p>%1</p>\n").arg(escaped(line));
        }
    } else {
        out += QStringLiteral("<p>Не рассчитаны: %1</p>\n").arg(note.noStock.toHtmlEscaped());
    }
    // A negative number is written as the window writes it, with a hyphen,
    // after which a word processor would break the line ("= -" and the
    // digits on the next): an invisible word joiner keeps them together.
    static const QRegularExpression minus(QStringLiteral("-(?=[0-9])"));
    return out.replace(minus, QString(QLatin1Char('-')) + wordJoiner);
}

} // namespace rudder::ui
