#include "ui/note/note_text.h"

#include "assets/faces.h"
#include "ui/note/note_html.h"
#include "ui/note/odf_package.h"
#include "ui/note/title_page_note.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <array>
#include <optional>
#include <vector>

namespace rudder::ui {

namespace {

constexpr double textPoints = 11;
constexpr double footerPoints = 9;
// <h1>, <h2>, <h3>: the size, and the space above.
struct HeadingLook {
    double points;
    double spaceAbove;
};
constexpr std::array<HeadingLook, 3> headingLooks = {{{18, 0}, {14, 14}, {12, 10}}};
constexpr double paragraphSpaceAbove = 6; // points, as the sizes

// A formula stands indented under its step's name, its explanation close
// under it; the rest keeps the space of its kind.
constexpr double formulaIndentMm = 10;
double spaceAbove(NoteRole role, double otherwise) {
    switch (role) {
    case NoteRole::Formula:
    case NoteRole::FormulaExplained:
    case NoteRole::Explanation:
        return 2;
    case NoteRole::TableCaption:
        return 10;
    default:
        return otherwise;
    }
}

// Every piece of the text in its face and size, spelt out in its own format:
// Qt's ODF writer names a face and a size only where a piece's format holds
// them, and knows nothing of the headings' larger sizes. The text is serif;
// what is bold (the headings, the tables' headings) is set in the sans face,
// the one whose bold the program carries. Paragraphs are spaced above only:
// Qt lets the space below one paragraph and above the next overlap, a word
// processor adds them up, and with one of the two always nothing both agree.
void setLook(QTextDocument& document) {
    struct Piece {
        int from;
        int to;
        QTextCharFormat format;
    };
    std::vector<Piece> pieces;
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int level = block.blockFormat().headingLevel();
        const bool heading = level >= 1 && level <= int(headingLooks.size());
        const HeadingLook look = heading ? headingLooks[std::size_t(level - 1)]
                                         : HeadingLook{textPoints, paragraphSpaceAbove};
        cursor.setPosition(block.position());
        if (block.userState() != int(NoteRole::Figure)) {
            // Lines of one fixed height, as the ODT's styles give them, so
            // that a word processor breaks the pages where this layout does;
            // but the chart's, which is as high as the chart.
            QTextBlockFormat lines;
            lines.setLineHeight(noteLineHeight(look.points) * textPixelsPerPoint,
                                QTextBlockFormat::FixedHeight);
            cursor.mergeBlockFormat(lines);
        }
        if (!cursor.currentTable()) {
            QTextBlockFormat spacing;
            const NoteRole role = static_cast<NoteRole>(qMax(0, block.userState()));
            spacing.setTopMargin(spaceAbove(role, look.spaceAbove) * textPixelsPerPoint);
            spacing.setBottomMargin(0);
            spacing.setProperty(noteRoleProperty, static_cast<int>(role));
            if (role == NoteRole::Formula || role == NoteRole::FormulaExplained) {
                spacing.setLeftMargin(formulaIndentMm / 25.4 * 96);
            }
            cursor.mergeBlockFormat(spacing);
        }
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QTextCharFormat format = fragment.charFormat();
            const assets::Face face =
                format.fontWeight() > QFont::Normal ? assets::Face::Sans : assets::Face::Serif;
            format.clearProperty(QTextFormat::FontSizeAdjustment);
            format.setFontFamilies(assets::faceFamilies(face));
            // Qt 6.4's ODF writer asks for the face under its older property.
            format.setProperty(QTextFormat::OldFontFamily, assets::faceFamily(face));
            format.setFontPointSize(look.points);
            pieces.push_back(
                {fragment.position(), fragment.position() + fragment.length(), format});
        }
    }
    for (const Piece& piece : pieces) {
        cursor.setPosition(piece.from);
        cursor.setPosition(piece.to, QTextCursor::KeepAnchor);
        cursor.setCharFormat(piece.format);
    }
}

} // namespace

std::array<double, 4> noteLineHeights() {
    std::array<double, 4> out{noteLineHeight(textPoints)};
    for (std::size_t level = 0; level < headingLooks.size(); ++level) {
        out[level + 1] = noteLineHeight(headingLooks[level].points);
    }
    return out;
}

QHash<int, int> noteRoles(const QTextDocument& document) {
    QHash<int, int> roles;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat format = block.blockFormat();
        if (format.hasProperty(noteRoleProperty)) {
            roles.insert(block.blockFormatIndex(), format.intProperty(noteRoleProperty));
        }
    }
    return roles;
}

void keepFormulaNumbersRight(QTextDocument& document) {
    document.pageCount();    // the whole layout
    std::vector<int> breaks; // where a line begins, in the document, from the last
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int role = block.blockFormat().intProperty(noteRoleProperty);
        const QTextLayout* lines = block.layout();
        if ((role != int(NoteRole::Formula) && role != int(NoteRole::FormulaExplained)) || !lines
            || lines->lineCount() < 2) {
            continue;
        }
        const int tab = int(block.text().lastIndexOf(QLatin1Char('\t')));
        if (tab >= 0 && tab < lines->lineAt(lines->lineCount() - 1).textStart()) {
            breaks.insert(breaks.begin(), block.position() + tab);
        }
    }
    QTextCursor cursor(&document);
    for (const int at : breaks) {
        cursor.setPosition(at);
        cursor.insertText(QString(QChar::LineSeparator));
    }
}

void setFormulaTabs(QTextDocument& document, double textWidth) {
    QTextCursor cursor(&document);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const int role = block.blockFormat().intProperty(noteRoleProperty);
        if (role == int(NoteRole::Formula) || role == int(NoteRole::FormulaExplained)) {
            QTextBlockFormat tabs;
            tabs.setTabPositions({QTextOption::Tab(textWidth - block.blockFormat().leftMargin() - 1,
                                                   QTextOption::RightTab)});
            cursor.setPosition(block.position());
            cursor.mergeBlockFormat(tabs);
        }
    }
}

QFont noteFooterFont() {
    return assets::faceFont(assets::Face::Serif, footerPoints);
}

std::unique_ptr<QTextDocument> newNoteDocument(const NoteContent& note) {
    auto document = std::make_unique<QTextDocument>();
    QFont text = assets::faceFont(assets::Face::Serif, textPoints);
    text.setFamilies(assets::faceFamilies(assets::Face::Serif));
    document->setDefaultFont(text);
    document->setDocumentMargin(0);
    // Qt's HTML reader takes a thin no-break space for a plain one; it is
    // put in after the reading.
    QString html = titlePageHtml(note.titlePage) + noteHtml(note);
    document->setHtml(html.replace(QChar(0x202F), QChar(thinNoBreakSpaceStandIn)));
    for (QTextCursor at = document->find(QString(QChar(thinNoBreakSpaceStandIn))); !at.isNull();
         at = document->find(QString(QChar(thinNoBreakSpaceStandIn)), at)) {
        at.insertText(QString(QChar(0x202F)));
    }
    setLook(*document);
    spreadTitlePage(*document, note.titlePage);
    return document;
}

namespace {

// The page of the document on which a height lies.
int pageAt(const QTextDocument& document, double y) {
    return int(y / document.pageSize().height());
}

} // namespace

namespace {

// The space above a paragraph moved to the top of a page, kept should it
// follow another there.
constexpr int spaceAboveKept = noteRoleProperty + 1;

// A heading, a step's name and a formula with its explanation stay on the
// page of the paragraph after them.
bool keptWithNext(const QTextBlock& block) {
    const QTextBlockFormat format = block.blockFormat();
    const int role = format.intProperty(noteRoleProperty);
    return format.headingLevel() > 0 || role == int(NoteRole::StepTitle)
           || role == int(NoteRole::FormulaExplained) || role == int(NoteRole::TableCaption)
           || role == int(NoteRole::Figure);
}

} // namespace

void keepParagraphsWhole(QTextDocument& document) {
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    // Where a block's first line begins and its last ends, in the
    // document's coordinates (a cell's layout has its own).
    const auto span = [&layout](const QTextBlock& block) {
        const QTextLayout& lines = *block.layout();
        const QRectF rect = layout.blockBoundingRect(block);
        const double top = QTextCursor(block).currentTable() ? rect.top() : lines.position().y();
        if (lines.lineCount() == 0) {
            return std::pair{top, top};
        }
        const QTextLine last = lines.lineAt(lines.lineCount() - 1);
        // One unit less at the foot: a line that ends on the page's edge is on its page.
        return std::pair{top + lines.lineAt(0).y(), top + last.y() + last.height() - 1};
    };
    // The first block that is to begin a new page, in the layout as it is.
    const auto firstToMove = [&]() -> std::optional<QTextBlock> {
        for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
            if (QTextCursor(block).currentTable()
                || block.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore) {
                continue;
            }
            const auto [first, last] = span(block);
            if (pageAt(document, first) != pageAt(document, last)
                || (keptWithNext(block) && block.next().isValid()
                    && pageAt(document, first) != pageAt(document, span(block.next()).first))) {
                return block;
            }
        }
        return std::nullopt;
    };
    // One at a time, each time laid out again whole: Qt lays out after a
    // change only as far as it is asked, and a page begun moves all after it.
    for (;;) {
        document.markContentsDirty(0, document.characterCount());
        document.pageCount(); // the whole layout
        const std::optional<QTextBlock> block = firstToMove();
        if (!block) {
            return;
        }
        // At the top of its page without the space above it, as a word
        // processor sets a paragraph that the page's end moved there.
        QTextBlockFormat newPage;
        newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        newPage.setProperty(spaceAboveKept, block->blockFormat().topMargin());
        newPage.setTopMargin(0);
        QTextCursor(*block).mergeBlockFormat(newPage);
        // A paragraph moved to a new page earlier, which this one is to
        // stay with, now follows it there, its space again above it.
        const QTextBlock next = block->next();
        if (keptWithNext(*block) && next.isValid()
            && next.blockFormat().hasProperty(spaceAboveKept)) {
            QTextBlockFormat follows;
            follows.setPageBreakPolicy(QTextFormat::PageBreak_Auto);
            follows.setTopMargin(next.blockFormat().doubleProperty(spaceAboveKept));
            QTextCursor(next).mergeBlockFormat(follows);
        }
    }
}

} // namespace rudder::ui
