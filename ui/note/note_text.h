#pragma once

// The calculation note as a Qt text document: its HTML set in the program's
// faces and sizes as a word processor would read them, and its paragraphs
// kept on one page as a word processor keeps them.

#include "ui/note/note_document.h"

#include <QFont>
#include <QHash>
#include <QTextFormat>
#include <array>
#include <memory>

class QTextDocument;

namespace rudder::ui {

// A text document's lengths are pixels of 96 to the inch.
inline constexpr double textPixelsPerPoint = 96.0 / 72;

// The note's text, the diagram's place marked (noteChartMarker).
std::unique_ptr<QTextDocument> newNoteDocument(const NoteContent& note);

// The role of a paragraph (NoteRole, note_html.h), held in its block format
// under this property so that paragraphs of different roles have different
// formats, and so different styles in the ODT.
inline constexpr int noteRoleProperty = QTextFormat::UserProperty + 1;

// The role of every block format of the document that has one, by its
// index (after which Qt names a paragraph's style in the ODT).
QHash<int, int> noteRoles(const QTextDocument& document);

// The formulas' numbers at the right edge of a text of that width, in the
// document's units.
void setFormulaTabs(QTextDocument& document, double textWidth);

// The height of a line of text of that size, in points: the same in the PDF
// and in the ODT's styles, so that both break their pages alike.
constexpr double noteLineHeight(double points) {
    return points * 1.2;
}

// The text's line height, then the headings' of levels 1 to 3, in points.
std::array<double, 4> noteLineHeights();

// A formula that fills its last line leaves its tab hanging at that line's
// end and its number at the start of the next; there the number goes on a
// line of its own, at the right edge. For a document laid out at its width.
void keepFormulaNumbersRight(QTextDocument& document);

// The page number's face and size.
QFont noteFooterFont();

// Qt's layout breaks a paragraph wherever the page ends, and leaves a
// heading at the foot of a page whose text follows on the next. Such a
// paragraph, and such a heading, begins a new page instead, as a word
// processor keeps them (see withNumberedA4Pages). A table's cells break
// between its rows, as they do there. For a document laid out on pages.
void keepParagraphsWhole(QTextDocument& document);

} // namespace rudder::ui
