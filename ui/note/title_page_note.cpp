#include "ui/note/title_page_note.h"

#include "files/qt_text.h"
#include "ui/note/note_text.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <algorithm>
#include <array>

namespace rudder::ui {

namespace {

// The page's paragraphs, in the order titlePageHtml writes them.
enum Part : std::size_t { institution, work, subject, doneBy, checkedBy, foot, partCount };

struct PartLook {
    double points;
    double topShare; // where the paragraph's text begins, as a share of the page's height; 0: next
};
constexpr std::array<PartLook, partCount> partLooks = {{
    {12, 0}, {16, 0.36}, {14, 0}, {12, 0.62}, {12, 0}, {12, 0}, // at the foot
}};

// The A4 page's text in the note's documents: 170 mm wide; 253 mm high in
// the ODT, a little less in the PDF, whose page number takes two lines.
constexpr double mmPerInch = 25.4;
constexpr double pixelsPerMm = textPixelsPerPoint * 72 / mmPerInch;
constexpr double textWidthMm = 170;
constexpr double textHeightMm = 248;
// Kept free under the foot, so that a word processor's slightly other
// measure of the lines does not push it onto the next page.
constexpr double footSlackMm = 8;
// The least space above a part that follows a long one.
constexpr double leastGapPoints = 12;

QString text(const TitlePage& page, TitleField f) {
    return qtText(page[f]).toHtmlEscaped();
}

QString joined(const QString& a, const QString& b, QChar between) {
    return a.isEmpty() || b.isEmpty() ? a + b : a + between + b;
}

} // namespace

QString titlePageHtml(const TitlePage& page) {
    if (page.empty()) {
        return {};
    }
    QString doneBy;
    const QString student = text(page, TitleField::student);
    const QString group = text(page, TitleField::group);
    if (!student.isEmpty() || !group.isEmpty()) {
        doneBy =
            QStringLiteral("Выполнил: ")
            + (group.isEmpty() ? student
                               : QStringLiteral("студент группы %1<br>%2").arg(group, student));
    }
    const QString teacher = text(page, TitleField::teacher);
    QString subject = QStringLiteral("Расчет гидродинамических характеристик рулей");
    if (const QString variant = text(page, TitleField::variant); !variant.isEmpty()) {
        subject += QStringLiteral("<br>Вариант ") + variant;
    }
    const QString work = text(page, TitleField::work);
    return QStringLiteral("<p align=\"center\">%1</p>\n"
                          "<p align=\"center\">%2</p>\n"
                          "<p align=\"center\">%3</p>\n"
                          "<p align=\"right\">%4</p>\n"
                          "<p align=\"right\">%5</p>\n"
                          "<p align=\"center\" style=\"page-break-after: always\">%6</p>\n")
        .arg(text(page, TitleField::institution),
             work.isEmpty() ? QString() : QStringLiteral("<b>%1</b>").arg(work), subject, doneBy,
             teacher.isEmpty() ? QString() : QStringLiteral("Проверил: ") + teacher,
             joined(text(page, TitleField::city), text(page, TitleField::year), QLatin1Char(' ')));
}

void spreadTitlePage(QTextDocument& document, const TitlePage& page) {
    if (page.empty()) {
        return;
    }
    std::array<QTextBlock, partCount> parts;
    QTextBlock block = document.begin();
    for (QTextBlock& part : parts) {
        part = block;
        block = block.next();
    }
    for (std::size_t i = 0; i < partCount; ++i) {
        QTextCursor cursor(parts[i]);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat size;
        size.setFontPointSize(partLooks[i].points);
        cursor.mergeCharFormat(size);
        cursor.mergeBlockCharFormat(size); // an empty part's line too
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
    const auto top = [](const QTextBlock& b) { return b.layout()->position().y(); };
    const auto bottom = [&layout](const QTextBlock& b) {
        return layout.blockBoundingRect(b).bottom();
    };
    // Space above only: a margin to the side is not scaled to the PDF's
    // resolution as the space above is, where a word processor reads both.
    const auto setSpaceAbove = [](const QTextBlock& b, double above) {
        QTextBlockFormat format;
        format.setTopMargin(above);
        QTextCursor(b).mergeBlockFormat(format);
    };
    const double least = leastGapPoints * textPixelsPerPoint;
    setSpaceAbove(parts[checkedBy], least);
    for (std::size_t i = 0; i < partCount; ++i) {
        if (partLooks[i].topShare > 0) {
            setSpaceAbove(parts[i], 0);
            laidOut();
            setSpaceAbove(parts[i],
                          std::max(least, partLooks[i].topShare * height - top(parts[i])));
        }
    }
    setSpaceAbove(parts[foot], 0);
    laidOut();
    setSpaceAbove(parts[foot],
                  std::max(least, height - footSlackMm * pixelsPerMm - bottom(parts[foot])));
    document.setPageSize(pageSize);
}

} // namespace rudder::ui
