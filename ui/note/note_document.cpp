#include "ui/note/note_document.h"

#include "assets/faces.h"
#include "core/choices.h"
#include "core/fields.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/step_notes.h"
#include "files/file_names.h"
#include "files/qt_text.h"
#include "ui/diagram/diagram_module.h"
#include "ui/diagram/diagram_text.h"
#include "ui/note/odf_package.h"
#include "ui/print/page_painter.h"
#include "ui/print/print_service.h"
#include "ui/shared/number_field.h"
#include "ui/shared/user_locale.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextLayout>
#include <QTextObjectInterface>
#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace rudder::ui {

namespace {

constexpr double pageMarginMm = 20;
constexpr double textPoints = 11;
constexpr double footerPoints = 9;
// <h1>, <h2>, <h3>: the size, and the space above.
struct HeadingLook {
    double points;
    double spaceAbove;
};
constexpr std::array<HeadingLook, 3> headingLooks = {{{18, 0}, {14, 14}, {12, 10}}};
constexpr double paragraphSpaceAbove = 6; // points, as the sizes
constexpr double chartWidthMm = 170;
constexpr double chartHeightMm = 100;
constexpr int pictureDpi = 300;
constexpr double mmPerInch = 25.4;
// A text document's lengths are pixels of 96 to the inch.
constexpr double pixelsPerPoint = 96.0 / 72;
const QString chartMarker = QStringLiteral("[[diagram]]");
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

QString documentHtml(const NoteContent& note) {
    const QString name = note.designName.isEmpty() ? QStringLiteral("Проект без имени")
                                                   : note.designName.toHtmlEscaped();
    QString out =
        QStringLiteral("<h1 align=\"center\">Расчет гидродинамических характеристик "
                       "рулей</h1>\n<p align=\"center\">%1<br>%2<br>Расчет рулей %3</p>\n")
            .arg(name, note.date.toString(QStringLiteral("dd.MM.yyyy")),
                 note.version.toHtmlEscaped());
    out += inputsHtml(note.input);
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

// The moment diagram as the diagram window draws it, in a view of its own;
// its code is the diagram module's, loaded now if it was not before.
std::unique_ptr<QGraphicsView> momentChart(const LoadDiagram& diagram) {
    const DiagramModule* code = diagramModule();
    std::unique_ptr<QGraphicsView> view(code ? code->newMomentChart(diagram) : nullptr);
    if (!view) {
        throw Failure(diagramModuleFault());
    }
    return view;
}

// The chart inside the text, drawn with the painter of the page: vector
// graphics and text in the PDF.
class ChartObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr int type = QTextFormat::UserObject + 1;

    ChartObject(QGraphicsView& view, QSizeF size) : view_(view), size_(size) {}

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat&) override { return size_; }
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat&) override {
        // The layout paints every block that reaches into the page, the
        // chart's paragraph too when only its margin does, and leaves the
        // rest to the page's clip; but the chart's series set clips of their
        // own, and would draw over the foot of the page before. So the chart
        // is drawn on the page that holds it alone.
        if (painter->hasClipping() && !painter->clipBoundingRect().intersects(rect)) {
            return;
        }
        drawView(*painter, view_, rect);
    }

private:
    QGraphicsView& view_;
    QSizeF size_;
};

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
        if (!cursor.currentTable()) {
            QTextBlockFormat spacing;
            spacing.setTopMargin(look.spaceAbove * pixelsPerPoint);
            spacing.setBottomMargin(0);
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

// The page number's.
QFont footerFont() {
    return assets::faceFont(assets::Face::Serif, footerPoints);
}

std::unique_ptr<QTextDocument> newDocument(const NoteContent& note) {
    auto document = std::make_unique<QTextDocument>();
    QFont text = assets::faceFont(assets::Face::Serif, textPoints);
    text.setFamilies(assets::faceFamilies(assets::Face::Serif));
    document->setDefaultFont(text);
    document->setDocumentMargin(0);
    document->setHtml(documentHtml(note));
    setLook(*document);
    return document;
}

// The marker's paragraph, selected, where the chart goes.
QTextCursor chartPlace(QTextDocument& document) {
    return document.find(chartMarker);
}

} // namespace

NoteContent noteContent(const RudderInput& input, const LoadSteps& steps, const QString& designName,
                        const QString& version, const std::string& allowableShearStress) {
    NoteContent note{designName, QDate::currentDate(),        version, input,
                     steps,      calculateLoadDiagram(input), {},      {}};
    const FieldReading allowable =
        readField(Field::allowableShearStress, allowableShearStress, '.');
    if (allowable.value) {
        note.stock = sizeStock(note.diagram, *allowable.value);
    } else {
        note.noStock = qtText(allowable.error);
    }
    return note;
}

QString noteHtml(const NoteContent& note) {
    return documentHtml(note);
}

QByteArray noteOdt(const NoteContent& note) {
    const std::unique_ptr<QTextDocument> document = newDocument(note);
    const std::unique_ptr<QGraphicsView> view = momentChart(note.diagram);
    const QSize pixels(qRound(chartWidthMm / mmPerInch * pictureDpi),
                       qRound(chartHeightMm / mmPerInch * pictureDpi));
    QImage picture(pixels, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        drawView(painter, *view, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    const QUrl name(QStringLiteral("diagram.png"));
    document->addResource(QTextDocument::ImageResource, name, picture);
    QTextImageFormat image;
    image.setName(name.toString());
    image.setWidth(chartWidthMm / mmPerInch * 72 * pixelsPerPoint);
    image.setHeight(chartHeightMm / mmPerInch * 72 * pixelsPerPoint);
    QTextCursor place = chartPlace(*document);
    place.insertImage(image);

    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QHash<int, int> headingLevels;
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        if (const int level = block.blockFormat().headingLevel(); level > 0) {
            headingLevels.insert(block.blockFormatIndex(), level);
        }
    }
    QTextDocumentWriter writer(&buffer, "odf");
    QByteArray paged = writer.write(document.get())
                           ? withNumberedA4Pages(bytes, footerFont(), headingLevels)
                           : QByteArray();
    if (paged.isEmpty()) {
        throw Failure(QStringLiteral("не удалось составить документ ODF"));
    }
    return paged;
}

namespace {

// The page of the document on which a height lies.
int pageAt(const QTextDocument& document, double y) {
    return int(y / document.pageSize().height());
}

// Qt's layout breaks a paragraph wherever the page ends, and leaves a
// heading at the foot of a page whose text follows on the next. Such a
// paragraph, and such a heading, begins a new page instead, as a word
// processor keeps them (see withNumberedA4Pages). A table's cells break
// between its rows, as they do there.
void keepOnOnePage(QTextDocument& document) {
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
                || (block.blockFormat().headingLevel() > 0 && block.next().isValid()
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
        QTextBlockFormat newPage;
        newPage.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        QTextCursor(*block).mergeBlockFormat(newPage);
    }
}

// The note's pages onto the PDF writer.
void paintNote(QPdfWriter& pdf, const NoteContent& note) {
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(pageMarginMm, pageMarginMm, pageMarginMm, pageMarginMm),
                       QPageLayout::Millimeter);

    const std::unique_ptr<QTextDocument> document = newDocument(note);
    // Laid out for the PDF's own resolution, so that the page is what the
    // layout measured.
    document->documentLayout()->setPaintDevice(&pdf);
    const double dotsPerMm = pdf.resolution() / mmPerInch;
    const std::unique_ptr<QGraphicsView> view = momentChart(note.diagram);
    ChartObject chart(*view, QSizeF(chartWidthMm, chartHeightMm) * dotsPerMm);
    document->documentLayout()->registerHandler(ChartObject::type, &chart);
    QTextCharFormat object;
    object.setObjectType(ChartObject::type);
    QTextCursor place = chartPlace(*document);
    place.insertText(QString(QChar::ObjectReplacementCharacter), object);

    const QRectF body = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const double footer = QFontMetricsF(footerFont(), &pdf).height() * 2;
    const QSizeF page(body.width(), body.height() - footer);
    document->setPageSize(page);
    keepOnOnePage(*document);

    QPainter painter;
    if (!painter.begin(&pdf)) {
        throw Failure(QStringLiteral("не удалось начать документ PDF"));
    }
    painter.setRenderHint(QPainter::Antialiasing);
    const int pages = document->pageCount();
    for (int i = 0; i < pages; ++i) {
        if (i > 0) {
            pdf.newPage();
        }
        painter.save();
        painter.translate(0, -i * page.height());
        // Qt paints every block that touches the page, and one that begins on
        // the next page's top edge touches this one's foot: its text would be
        // in this page too, clipped out of sight but read by a PDF reader's
        // search and copy. One unit short of the edge, it is not.
        document->drawContents(&painter,
                               QRectF(0, i * page.height(), page.width(), page.height() - 1));
        painter.restore();
        painter.setFont(footerFont());
        painter.drawText(QRectF(0, page.height(), page.width(), footer),
                         Qt::AlignHCenter | Qt::AlignBottom, QString::number(i + 1));
    }
    if (!painter.end()) {
        throw Failure(QStringLiteral("не удалось завершить документ PDF"));
    }
}

} // namespace

QByteArray notePdf(const NoteContent& note) {
    return pdfDocument(QStringLiteral("Расчет гидродинамических характеристик рулей"),
                       [&note](QPdfWriter& pdf) { paintNote(pdf, note); });
}

std::optional<NoteFormat> noteFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("odt")) {
        return NoteFormat::Odt;
    }
    if (suffix == QLatin1String("pdf")) {
        return NoteFormat::Pdf;
    }
    return std::nullopt;
}

void saveNote(const NoteContent& note, NoteFormat format, const std::string& path) {
    const QByteArray bytes = format == NoteFormat::Odt ? noteOdt(note) : notePdf(note);
    files::saveWholeFile(path, bytes);
}

void saveNote(const NoteContent& note, NoteFormat format, const QString& path) {
    saveNote(note, format, files::pathBytes(path));
}

} // namespace rudder::ui

#include "note_document.moc"
