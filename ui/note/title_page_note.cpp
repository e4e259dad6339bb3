#include "ui/note/title_page_note.h"

#include "files/qt_text.h"
#include "ui/note/note_html.h"
#include "ui/note/note_text.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <array>
#include <vector>

namespace rudder::ui {

namespace {

// The page's paragraphs, top to bottom. A line of its own is a paragraph
// of its own, never a line break: Qt's ODF writer puts a tab before each
// break, which shifts a centred or right-aligned line in a word processor.
enum class Part { institution, work, subject, variant, doneBy, student, checkedBy, foot };

// Where a paragraph goes: after the one before it, or with its text
// beginning at a share of the page's height, or ending at the page's foot.
enum class Place { next, middle, lower, foot };

struct PartLook {
    Part part;
    double points;
    const char* align;
    double spaceAbove; // points, after the paragraph before
};
constexpr std::array<PartLook, 8> partLooks = {{
    {Part::institution, 12, "center", 0},
    {Part::work, 16, "center", 12},
    {Part::subject, 14, "center", 12},
    {Part::variant, 14, "center", 0},
    {Part::doneBy, 12, "right", 12},
    {Part::student, 12, "right", 0},
    {Part::checkedBy, 12, "right", 12},
    {Part::foot, 12, "center", 12},
}};
constexpr double middleShare = 0.36; // the work's name, a little above the middle
constexpr double lowerShare = 0.62;  // who did the work and who checks it

// The A4 page's text in the note's documents: 170 mm wide; 253 mm high in
// the ODT, a little less in the PDF, whose page number takes two lines.
constexpr double mmPerInch = 25.4;
constexpr double pixelsPerMm = textPixelsPerPoint * 72 / mmPerInch;
constexpr double textWidthMm = 170;
constexpr double textHeightMm = 248;
// Kept free under the foot, so that a word processor's slightly other
// measure of the lines does not push it onto the next page.
constexpr double footSlackMm = 8;
// The least space above a part placed down the page, after a long one.
constexpr double leastGapPoints = 12;

QString text(const TitlePage& page, TitleField f) {
    return qtText(page[f]).toHtmlEscaped();
}

QString joined(const QString& a, const QString& b) {
    return a.isEmpty() || b.isEmpty() ? a + b : a + QLatin1Char(' ') + b;
}

struct PagePart {
    const PartLook* look;
    QString html;
    Place place = Place::next;
};

// The parts the page has texts for, each its own paragraph: an empty one
// would be dropped by Qt's reading of the HTML, and the page's paragraphs
// are then told by their order.
std::vector<PagePart> pageParts(const TitlePage& page) {
    const QString student = text(page, TitleField::student);
    const QString group = text(page, TitleField::group);
    const QString done = QStringLiteral("Выполнил: ");
    const QString teacher = text(page, TitleField::teacher);
    const QString work = text(page, TitleField::work);
    const QString variant = text(page, TitleField::variant);
    // The institution's line stands even when empty: Qt's layout takes no
    // space above a document's first paragraph, so the first is the top one.
    const QString institution = text(page, TitleField::institution);
    const std::array<QString, partLooks.size()> htmls = {
        institution.isEmpty() ? QStringLiteral("&nbsp;") : institution,
        work.isEmpty() ? QString() : QStringLiteral("<b>%1</b>").arg(work),
        QStringLiteral("Расчет гидродинамических характеристик рулей"),
        variant.isEmpty() ? QString() : QStringLiteral("Вариант ") + variant,
        group.isEmpty() ? (student.isEmpty() ? QString() : done + student)
                        : done + QStringLiteral("студент группы ") + group,
        group.isEmpty() ? QString() : student,
        teacher.isEmpty() ? QString() : QStringLiteral("Проверил: ") + teacher,
        joined(text(page, TitleField::city), text(page, TitleField::year)),
    };
    std::vector<PagePart> parts;
    bool middle = false;
    bool lower = false;
    for (std::size_t i = 0; i < htmls.size(); ++i) {
        if (htmls[i].isEmpty()) {
            continue;
        }
        PagePart part{&partLooks[i], htmls[i]};
        const Part p = partLooks[i].part;
        if (!middle && (p == Part::work || p == Part::subject)) {
            part.place = Place::middle;
            middle = true;
        } else if (!lower && (p == Part::doneBy || p == Part::checkedBy)) {
            part.place = Place::lower;
            lower = true;
        } else if (p == Part::foot) {
            part.place = Place::foot;
        }
        parts.push_back(part);
    }
    return parts;
}

} // namespace

QString titlePageHtml(const TitlePage& page) {
    if (page.empty()) {
        return {};
    }
    const std::vector<PagePart> parts = pageParts(page);
    QString out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        out += QStringLiteral("<p align=\"%1\" style=\"-qt-user-state: %2%3\">%4</p>\n")
                   .arg(QLatin1String(parts[i].look->align))
                   .arg(int(NoteRole::TitlePage))
                   .arg(i + 1 == parts.size() ? QStringLiteral("; page-break-after: always")
                                              : QString(),
                        parts[i].html);
    }
    return out;
}

void spreadTitlePage(QTextDocument& document, const TitlePage& page) {
    if (page.empty()) {
        return;
    }
    const std::vector<PagePart> parts = pageParts(page);
    std::vector<QTextBlock> blocks;
    for (QTextBlock block = document.begin(); block.isValid() && blocks.size() < parts.size();
         block = block.next()) {
        blocks.push_back(block);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        QTextCursor cursor(blocks[i]);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat size;
        size.setFontPointSize(parts[i].look->points);
        cursor.mergeCharFormat(size);
    }
    // Measured on a page of the note's text, then given back its own size.
    const QSizeF pageSize = document.pageSize();
    document.setPageSize(QSizeF(textWidthMm, textHeightMm) * pixelsPerMm);
    const double height = document.pageSize().height();
    QAbstractTextDocumentLayout& layout = *document.documentLayout();
    const auto laidOut = [&document] {
        document.markContentsDirty(0, document.characterCount());
        document.pageCount();
    };
    // Space above only: a margin to the side is not scaled to the PDF's
    // resolution as the space above is, where a word processor reads both.
    const auto setSpaceAbove = [](const QTextBlock& b, double above) {
        QTextBlockFormat format;
        format.setTopMargin(above);
        QTextCursor(b).mergeBlockFormat(format);
    };
    const double least = leastGapPoints * textPixelsPerPoint;
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        const QTextBlock& b = blocks[i];
        if (parts[i].place == Place::next) {
            setSpaceAbove(b, parts[i].look->spaceAbove * textPixelsPerPoint);
            continue;
        }
        setSpaceAbove(b, 0);
        laidOut();
        double space = 0;
        switch (parts[i].place) {
        case Place::middle:
            space = middleShare * height - b.layout()->position().y();
            break;
        case Place::lower:
            space = lowerShare * height - b.layout()->position().y();
            break;
        case Place::foot:
            space = height - footSlackMm * pixelsPerMm - layout.blockBoundingRect(b).bottom();
            break;
        case Place::next:
            break;
        }
        setSpaceAbove(b, std::max(least, space));
    }
    document.setPageSize(pageSize);
}

} // namespace rudder::ui
