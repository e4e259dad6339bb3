#pragma once

// The calculation note's text as HTML (noteHtml, in note_document.h), from
// which both its documents are made: the inputs and their checks, every
// step, the loads, the diagram's place and summary, the stock.

#include "ui/note/note_document.h"

#include <QString>

namespace rudder::ui {

// What stands in the HTML, a paragraph of its own, where the diagram goes.
QString noteChartMarker();
// And where the sketch of the rudder goes.
QString noteSketchMarker();

// What a paragraph of the note is, beyond headings and table cells: each
// is a named paragraph style of the ODT (odf_package.h), so that a student
// restyles all of a kind in one place. The HTML marks it as the paragraph's
// -qt-user-state; 0 is the body text.
enum class NoteRole {
    Body = 0,
    Formula = 1,          // a numbered formula: the number after a tab at the right edge
    FormulaExplained = 2, // the same, kept with the explanation that follows it
    Explanation = 3,      // "где …" under a formula
    Figure = 4,           // the picture's own paragraph
    FigureCaption = 5,    // «Рисунок 1 — …», under its picture
    TableCaption = 6,     // «Таблица 1 — …», over its table
    StepTitle = 7,        // a step's name, kept with its formula
    Source = 8,           // an entry of the list of sources
    TitlePage = 9,        // a line of the title page, in its own size and place
};

// A paragraph of the note in its role, as HTML.
QString noteParagraph(NoteRole role, const QString& html);

// The note's figures and tables numbered in the order they stand, so that
// one added before renumbers those after by itself; its formulas too.
class NoteNumbering {
public:
    QString figureCaption(const QString& title) {
        return caption(QStringLiteral("Рисунок"), ++figures_, title, NoteRole::FigureCaption);
    }
    QString tableCaption(const QString& title) {
        return caption(QStringLiteral("Таблица"), ++tables_, title, NoteRole::TableCaption);
    }
    int nextFormula() { return ++formulas_; }

private:
    static QString caption(const QString& kind, int number, const QString& title, NoteRole role) {
        return noteParagraph(role, QStringLiteral("%1 %2 — %3").arg(kind).arg(number).arg(title));
    }
    int figures_ = 0;
    int tables_ = 0;
    int formulas_ = 0;
};

} // namespace rudder::ui
