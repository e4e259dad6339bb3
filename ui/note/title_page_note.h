#pragma once

// The note's title page: who hands the note in and where, alone on the
// note's first page, set out as such pages are. The institution at the
// top, the work's name in the middle, who did it and who checks it below
// that, the city and the year at the foot.

#include "core/title_page.h"

#include <QString>

class QTextDocument;

namespace rudder::ui {

// The page's paragraphs, the last one ending the page; empty for a note
// without a title page. They go first in the note's HTML.
QString titlePageHtml(const TitlePage& page);

// The page's paragraphs set in their sizes and spread over an A4 page of
// text, as a word processor shows it; once the document is in the
// program's faces (newNoteDocument), before it is laid out on its pages.
void spreadTitlePage(QTextDocument& document, const TitlePage& page);

} // namespace rudder::ui
