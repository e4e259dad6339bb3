#pragma once

// The calculation note as a Qt text document: its HTML set in the program's
// faces and sizes as a word processor would read them, and its paragraphs
// kept on one page as a word processor keeps them.

#include "ui/note/note_document.h"

#include <QFont>
#include <memory>

class QTextDocument;

namespace rudder::ui {

// A text document's lengths are pixels of 96 to the inch.
inline constexpr double textPixelsPerPoint = 96.0 / 72;

// The note's text, the diagram's place marked (noteChartMarker).
std::unique_ptr<QTextDocument> newNoteDocument(const NoteContent& note);

// The page number's face and size.
QFont noteFooterFont();

// Qt's layout breaks a paragraph wherever the page ends, and leaves a
// heading at the foot of a page whose text follows on the next. Such a
// paragraph, and such a heading, begins a new page instead, as a word
// processor keeps them (see withNumberedA4Pages). A table's cells break
// between its rows, as they do there. For a document laid out on pages.
void keepParagraphsWhole(QTextDocument& document);

} // namespace rudder::ui
