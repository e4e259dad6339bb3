/*
 * Builds the body of the note as one HTML string, section after section in the order they are
 * printed. A single NoteNumbering is handed by reference through the section builders, so the
 * order of their calls decides the numbers of tables, figures and formulas. Text enters through
 * set, which typesets numbers, or through escaped, which leaves them alone; both return HTML,
 * which must not be escaped again. The diagram and the sketch are only marker paragraphs here, and
 * the ODT and PDF makers put the pictures in their place.
 */
#include "ui/note/note_html.h"

#include "core/choices.h"
#include "core/fields.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/rules.h"
#include "core/step_notes.h"
#include "files/qt_text.h"
#include "ui/diagram/diagram_text.h"
#include "ui/shared/number_field.h"
#include "ui/shared/user_locale.h"

#include <vector>

namespace rudder::ui {

namespace {

// Searched for after setHtml has read the note, and the insertion replaces the match. The search
// takes the first occurrence, so the text must come through the HTML reader unchanged and stand
// nowhere earlier in the document.
const QString chartMarker = QStringLiteral("[[diagram]]");
const QString sketchMarker = QStringLiteral("[[sketch]]");
constexpr QChar wordJoiner(0x2060);
// Where a formula's number goes: a tab to the right edge of the text.
const QString formulaTab = QStringLiteral("<span style=\"white-space: pre\">\t</span>");

// Each run is escaped before its tags are put round it, so a "<" in a formula prints as itself
// while sub and sup remain markup.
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

// A line with its numbers set as the printed note sets them (typeset).
QString set(const DisplayLine& line) {
    // Typesetting can turn one plain run into several pieces, so the line is rebuilt instead of
    // changed in place. Runs already raised or lowered are copied as they are.
    DisplayLine out;
    for (const TextRun& run : line) {
        if (run.kind == TextRun::Kind::Plain) {
            for (TextRun& piece : typeset(run.text, decimalSeparator())) {
                out.push_back(std::move(piece));
            }
        } else {
            out.push_back(run);
        }
    }
    return html(out);
}

QString set(std::string_view text) {
    return html(typeset(text, decimalSeparator()));
}

QString set(const QString& text) {
    // The temporary std::string lives until the whole return expression is done, so the view is
    // valid throughout the inner call. A view of it kept in a variable would dangle.
    return set(std::string_view(text.toStdString()));
}

// A symbol without a subscript gives an empty sub element, which adds no text.
QString symbolHtml(const Symbol& symbol) {
    return html({{TextRun::Kind::Plain, std::string(symbol.letter)},
                 {TextRun::Kind::Subscript, std::string(symbol.subscript)}});
}

QString escaped(std::string_view text) {
    return qtText(text).toHtmlEscaped();
}

// A limit of a range check as the ranges are spoken of: two decimals.
QString limitText(float limit) {
    // QString::number writes a point whatever the locale, hence the replacement: with a comma as
    // the separator, 0.5 becomes 0,50.
    return QString::number(limit, 'f', 2).replace(QLatin1Char('.'), QChar(decimalSeparator()));
}

// Single lines between the cells, as a printed table is ruled.
const QString tableStart = QStringLiteral(
    "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\" width=\"100%\" "
    "style=\"border-collapse: collapse; border-color: #000000; border-style: solid\">\n");

QString inputsHtml(const RudderInput& in, NoteNumbering& numbering) {
    QString out =
        QStringLiteral("<h2>Исходные данные</h2>\n")
        + numbering.tableCaption(QStringLiteral("Исходные данные")) + tableStart
        + QStringLiteral("<tr><th width=\"52%\">Величина</th><th width=\"18%\">Обозначение"
                         "</th><th width=\"15%\">Значение</th><th width=\"15%\">Единица</th>"
                         "</tr>\n");
    for (const FieldFacts& f : inputFields) {
        // A percent field is held as a fraction and converted only for display, so a held 0.25 is
        // printed as 25.
        const float held = fieldMember(in, f.field);
        // One arg call with all four texts fills the placeholders in a single pass. Chained calls
        // would look for placeholders again in texts already inserted, where a percent sign may
        // stand before a digit.
        out +=
            QStringLiteral("<tr><td>%1</td><td align=\"center\">%2</td><td align=\"right\">%3"
                           "</td><td align=\"center\">%4</td></tr>\n")
                .arg(escaped(f.caption), symbolHtml(f.symbol),
                     set(numberText(f.percent ? fractionToPercent(held) : held)), escaped(f.unit));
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
    // Without warnings not even an empty paragraph is left between the inputs and the sketch.
    if (warnings.empty()) {
        return {};
    }
    return noteParagraph(NoteRole::Body,
                         QStringLiteral("<i>%1</i>").arg(escaped(warningRemark(warnings))));
}

// The sketch's place, under the inputs it is drawn from, and its caption.
QString sketchHtml(NoteNumbering& numbering) {
    // The Figure role exempts the paragraph from the fixed line height setLook gives the others,
    // which would be too low for a picture, and keeps it on the page of its caption.
    return noteParagraph(NoteRole::Figure, sketchMarker)
           + numbering.figureCaption(QStringLiteral("Схема руля"));
}

// Nothing is compared here: the sentence states that the value lies within the bounds, so the
// input must have passed its range check before a note is made from it.
QString checkHtml(Field f, const SingleBounds& bounds, float value) {
    return QStringLiteral("%1 = %2 лежит в пределах %3–%4, принятых в расчете.")
        .arg(symbolHtml(facts(f).symbol), set(numberText(value)), limitText(bounds.low),
             limitText(bounds.high));
}

// The number has to agree with the place sourcesHtml gives the entry, counted from 1 in the order
// of rules::sources.
QString cited(rules::Source source) {
    return QStringLiteral("[%1]").arg(rules::sourceNumber(source));
}

// A step's name, its formula numbered, and what its constants are; a step
// chosen by a rule in one paragraph with the rule.
QString stepHtml(const NoteStep& step, NoteNumbering& numbering) {
    // A step without a formula takes no formula number, so the next numbered one follows on
    // without a gap.
    if (step.formula.empty()) {
        return noteParagraph(NoteRole::Body, QStringLiteral("%1 %2 = %3 (%4).")
                                                 .arg(escaped(step.title), html(step.symbol),
                                                      set(step.result), set(step.rule)));
    }
    QString explanation = set(step.where);
    if (!step.rule.empty()) {
        QString rule = set(step.rule);
        // With nothing before it the rule opens the sentence and gets a capital; after the "where"
        // part it follows a semicolon and keeps its case.
        if (explanation.isEmpty()) {
            rule[0] = rule[0].toUpper();
        }
        explanation += explanation.isEmpty() ? rule : QStringLiteral("; ") + rule;
    }
    QString out = noteParagraph(NoteRole::StepTitle, escaped(step.title));
    // The explanation is put together first because it decides the role: FormulaExplained keeps
    // the formula on the page of the paragraph after it. The first arg call fills %1 to %5, the
    // second puts the integer number into %6.
    out += noteParagraph(explanation.isEmpty() ? NoteRole::Formula : NoteRole::FormulaExplained,
                         QStringLiteral("%1 = %2 = %3 = %4%5(%6)")
                             .arg(html(step.symbol), set(step.formula), set(step.numbers),
                                  set(step.result), formulaTab)
                             .arg(numbering.nextFormula()));
    if (!explanation.isEmpty()) {
        out += noteParagraph(NoteRole::Explanation, explanation + QLatin1Char('.'));
    }
    return out;
}

QString stepsHtml(const NoteContent& note, NoteNumbering& numbering) {
    // The 35° and 20° are literal words of the text, while the radians and the degrees in brackets
    // come from designAngles. If those angles change, the sentence has to be reworded with them.
    QString out =
        QStringLiteral("<h2>Расчет</h2>\n")
        + noteParagraph(
            NoteRole::Body,
            QStringLiteral(
                "Расчетный угол перекладки руля — наибольший, на который руль перекладывают на "
                "этом ходу: α = %1&nbsp;рад (%2) на переднем и заднем ходу, так как главный "
                "рулевой "
                "привод перекладывает руль до 35° на борт %3; α<sub>зап</sub> = %4&nbsp;рад (%5) "
                "при "
                "запасном приводе, для которого методика %6 принимает 20°, так как этим приводом "
                "руль перекладывают на меньший угол и на меньшей скорости.")
                .arg(set(numberText(designAngles.ahead)), set(degreesText(designAngles.ahead)),
                     cited(rules::Source::Solas), set(numberText(designAngles.emergency)),
                     set(degreesText(designAngles.emergency)), cited(rules::Source::Method)))
        + noteParagraph(NoteRole::Body,
                        QStringLiteral("Формулы и их числовые коэффициенты — по методике %1; "
                                       "постоянная, взятая из иного источника, названа под "
                                       "формулой. Числа в формулах подставлены с тем числом "
                                       "знаков, с которым их результат проверяется по "
                                       "калькулятору.")
                            .arg(cited(rules::Source::Method)));
    const std::vector<NoteStep> steps = noteSteps(note.input, note.steps, decimalSeparator());
    std::size_t stage = 0; // the next heading, at the step that begins its stage
    for (const NoteStep& step : steps) {
        // Only the next unused stage is compared, so noteStages must follow the order of the
        // steps: a stage whose first step does not turn up holds back every heading after it. The
        // bounds test comes first, as stage runs past the end once the last heading is out.
        if (stage < noteStages.size() && step.name == noteStages[stage].firstStep) {
            out += QStringLiteral("<h3>%1</h3>\n").arg(escaped(noteStages[stage].heading));
            ++stage;
        }
        out += stepHtml(step, numbering);
    }
    return out;
}

// As the main window's grid: a row for the force, the arm and the moment, a
// column for each case.
QString resultsHtml(const RudderLoads& loads, NoteNumbering& numbering) {
    QString out = QStringLiteral("<h2>Результаты</h2>\n")
                  + numbering.tableCaption(QStringLiteral("Нагрузки на руль")) + tableStart
                  + QStringLiteral("<thead><tr><th width=\"31%\"></th>");
    // The widths suit three cases: 31 and three times 23 make 100 percent.
    for (const LoadCase c : loadCases) {
        out += QStringLiteral("<th width=\"23%\">%1</th>").arg(caseName(c).toHtmlEscaped());
    }
    // The heading row repeats where a page's end splits the table.
    out += QStringLiteral("</tr></thead>\n");
    constexpr std::size_t kinds = 3; // force, arm, moment of each case in turn
    for (std::size_t kind = 0; kind < kinds; ++kind) {
        // The row's caption and unit come from the first case's entry and stand for the other
        // cases too, so entries of one kind must share them.
        const ResultFacts& r = resultFields[kind];
        out += QStringLiteral("<tr><td>%1, %2</td>").arg(escaped(r.caption), escaped(r.unit));
        for (std::size_t c = 0; c < loadCases.size(); ++c) {
            // resultFields is flat, three entries to a case, in the order of loadCases. The arm
            // (kind 1) of the third case (c = 2) is entry 2 * 3 + 1 = 7.
            out += QStringLiteral("<td align=\"right\">%1</td>")
                       .arg(set(numberText(resultValue(loads, resultFields[c * kinds + kind]))));
        }
        out += QStringLiteral("</tr>\n");
    }
    return out + QStringLiteral("</table>\n");
}

QString sourcesHtml() {
    QString out = QStringLiteral("<h2>Список использованных источников</h2>\n");
    int number = 0;
    for (const rules::SourceFacts& s : rules::sources) {
        out += noteParagraph(NoteRole::Source,
                             QStringLiteral("%1. %2.").arg(++number).arg(escaped(s.reference)));
    }
    return out;
}

} // namespace

QString noteChartMarker() {
    return chartMarker;
}

QString noteSketchMarker() {
    return sketchMarker;
}

// The html is inserted as it is, so callers escape it beforehand. The role travels as the block's
// user state, from which setLook takes the spacing and stores the role in the block's format.
QString noteParagraph(NoteRole role, const QString& html) {
    const QString align = role == NoteRole::Figure || role == NoteRole::FigureCaption
                              ? QStringLiteral(" align=\"center\"")
                              : QString();
    // The body goes in last, so a percent sign before a digit inside it is not taken for a
    // placeholder.
    return QStringLiteral("<p%1 style=\"-qt-user-state: %2\">%3</p>\n")
        .arg(align)
        .arg(static_cast<int>(role))
        .arg(html);
}

// The title page is not included; newNoteDocument puts its HTML in front of this.
QString noteHtml(const NoteContent& note) {
    const QString name = note.designName.isEmpty() ? QStringLiteral("Проект без имени")
                                                   : note.designName.toHtmlEscaped();
    // Starts afresh for each note. The inputs are table 1 and the loads table 2; the sketch is
    // figure 1 and the moment diagram figure 2.
    NoteNumbering numbering;
    QString out =
        QStringLiteral("<h1 align=\"center\">Расчет гидродинамических характеристик "
                       "рулей</h1>\n<p align=\"center\">%1<br>%2<br>Расчет рулей %3</p>\n")
            .arg(name, note.date.toString(QStringLiteral("dd.MM.yyyy")),
                 note.version.toHtmlEscaped());
    out += inputsHtml(note.input, numbering);
    out += warningsHtml(note.warnings);
    out += sketchHtml(numbering);
    // A bare paragraph without a role: its block's user state is -1, which setLook raises to 0,
    // the body text.
    out += QStringLiteral("<h2>Проверка исходных данных</h2>\n<p>%1<br>%2</p>\n")
               .arg(checkHtml(Field::xi, sectionPositionBounds, note.input.xi),
                    checkHtml(Field::J, aspectRatioBounds, note.input.J));
    out += stepsHtml(note, numbering);
    out += resultsHtml(note.steps.loads, numbering);
    out += QStringLiteral("<h2>Диаграмма моментов на баллере</h2>\n")
           + noteParagraph(NoteRole::Figure, chartMarker)
           + numbering.figureCaption(QStringLiteral("Диаграмма моментов на баллере"))
           + noteParagraph(NoteRole::Body, set(diagramSummary(note.diagram)));
    out += QStringLiteral("<h2>Баллер и рулевая машина</h2>\n");
    // Without a stock, noStock holds the error from reading the allowable stress. It is continued
    // after «так как» and gets no full stop here, so its wording must fit as the end of that
    // sentence.
    if (note.stock) {
        for (const std::string& line : stockLines(*note.stock, decimalSeparator(), true)) {
            out += noteParagraph(NoteRole::Body, set(line));
        }
    } else {
        out += noteParagraph(
            NoteRole::Body,
            QStringLiteral("Не рассчитаны, так как %1").arg(note.noStock.toHtmlEscaped()));
    }
    out += sourcesHtml();
    return out;
}

} // namespace rudder::ui
