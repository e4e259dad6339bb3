#pragma once

// Qt writes an OpenDocument text with its contents only; the page itself (A4,
// its margins, the page number in the footer) is a style that a word
// processor reads from styles.xml. This adds that part to Qt's package, and
// what Qt's writer leaves out of the contents for a text that is printed:
// it writes every block as a plain paragraph, headings too, and says nothing
// of where a page may break.

#include <QByteArray>
#include <QFont>
#include <QHash>
#include <array>

namespace rudder::ui {

// Qt's writer writes every space as a plain one, the no-break spaces too,
// after which a word processor would break a number from its unit or its
// groups; a document hands them to it as these stand-ins of the private
// use area, which withNumberedA4Pages turns back.
inline constexpr char16_t noBreakSpaceStandIn = 0xE000;
inline constexpr char16_t thinNoBreakSpaceStandIn = 0xE001;

// The package with an A4 page of 2 cm margins and the page number centred at
// its foot, in the given face; every paragraph kept whole on a page, and the
// paragraphs of the listed block formats (by their index in the document,
// after which Qt names a paragraph's style) made headings of the level given,
// kept with the paragraph that follows. Every paragraph takes a named style
// by its role (roles, by the block formats' indices as headingLevels; see
// NoteRole), the text's and the headings' faces given; a table's cells
// (no role) take «Содержимое таблицы». lineHeights: the text's, then the
// headings' of levels 1 to 3, in points. Empty where the bytes are no package
// this understands. titlePage: the text opens with a title page, whose
// page bears no number; the pages after it are counted on from 2.
QByteArray withNumberedA4Pages(const QByteArray& odt, const QFont& numberFont,
                               const QHash<int, int>& headingLevels, const QHash<int, int>& roles,
                               const QFont& textFont, const QFont& headingFont,
                               const std::array<double, 4>& lineHeights, bool titlePage = false);

} // namespace rudder::ui
