#include "ui/note/note_document.h"

#include "assets/faces.h"
#include "core/fields.h"
#include "core/messages.h"
#include "files/file_names.h"
#include "files/qt_text.h"
#include "ui/diagram/diagram_module.h"
#include "ui/note/note_html.h"
#include "ui/note/note_text.h"
#include "ui/note/odf_package.h"
#include "ui/note/rudder_sketch.h"
#include "ui/print/page_painter.h"
#include "ui/print/print_service.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFileInfo>
#include <QGraphicsView>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentWriter>
#include <QTextObjectInterface>
#include <memory>
#include <optional>

namespace rudder::ui {

namespace {

constexpr double pageMarginMm = 20;
constexpr double textWidthMm = 170; // A4 less the margins
constexpr double chartWidthMm = textWidthMm;
constexpr double chartHeightMm = 100;
constexpr int pictureDpi = 300;
constexpr double mmPerInch = 25.4;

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

constexpr double sketchWidthMm = 170;
constexpr double sketchHeightMm = 70;

// The sketch of the rudder in vector graphics, drawn with the page's painter.
class SketchObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)

public:
    static constexpr int type = QTextFormat::UserObject + 2;

    SketchObject(const RudderSketch& sketch, QSizeF size) : sketch_(sketch), size_(size) {}

    QSizeF intrinsicSize(QTextDocument*, int, const QTextFormat&) override { return size_; }
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument*, int,
                    const QTextFormat&) override {
        drawRudderSketch(*painter, rect, sketch_);
    }

private:
    RudderSketch sketch_;
    QSizeF size_;
};

// The sketch at its marker: for the PDF (pdf given) an object the page's
// painter draws, kept alive by what is returned; for the ODT a 300 dpi
// picture, as the chart is.
std::unique_ptr<QObject> placeSketch(QTextDocument& document, const NoteContent& note,
                                     QPdfWriter* pdf) {
    const RudderSketch sketch = rudderSketch(note.input, note.steps.loads);
    QTextCursor place = document.find(noteSketchMarker());
    if (pdf) {
        const double dotsPerMm = pdf->resolution() / mmPerInch;
        auto object = std::make_unique<SketchObject>(sketch, QSizeF(sketchWidthMm, sketchHeightMm)
                                                                 * dotsPerMm);
        document.documentLayout()->registerHandler(SketchObject::type, object.get());
        QTextCharFormat format;
        format.setObjectType(SketchObject::type);
        place.insertText(QString(QChar::ObjectReplacementCharacter), format);
        return object;
    }
    const QSize pixels(qRound(sketchWidthMm / mmPerInch * pictureDpi),
                       qRound(sketchHeightMm / mmPerInch * pictureDpi));
    QImage picture(pixels, QImage::Format_RGB32);
    picture.fill(Qt::white);
    {
        QPainter painter(&picture);
        drawRudderSketch(painter, QRectF(QPointF(0, 0), QSizeF(pixels)), sketch);
    }
    const QUrl name(QStringLiteral("sketch.png"));
    document.addResource(QTextDocument::ImageResource, name, picture);
    QTextImageFormat image;
    image.setName(name.toString());
    image.setWidth(sketchWidthMm / mmPerInch * 72 * textPixelsPerPoint);
    image.setHeight(sketchHeightMm / mmPerInch * 72 * textPixelsPerPoint);
    place.insertImage(image);
    return nullptr;
}

// The marker's paragraph, selected, where the chart goes.
QTextCursor chartPlace(QTextDocument& document) {
    return document.find(noteChartMarker());
}

} // namespace

NoteContent noteContent(const RudderInput& input, const LoadSteps& steps, const QString& designName,
                        const QString& version, const std::string& allowableShearStress) {
    NoteContent note;
    note.designName = designName;
    note.date = QDate::currentDate();
    note.version = version;
    note.input = input;
    note.steps = steps;
    note.diagram = calculateLoadDiagram(input);
    const FieldReading allowable =
        readField(Field::allowableShearStress, allowableShearStress, '.');
    if (allowable.value) {
        note.stock = sizeStock(note.diagram, *allowable.value);
    } else {
        note.noStock = qtText(allowable.error);
    }
    return note;
}

QByteArray noteOdt(const NoteContent& note) {
    const std::unique_ptr<QTextDocument> document = newNoteDocument(note);
    placeSketch(*document, note, nullptr);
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
    image.setWidth(chartWidthMm / mmPerInch * 72 * textPixelsPerPoint);
    image.setHeight(chartHeightMm / mmPerInch * 72 * textPixelsPerPoint);
    QTextCursor place = chartPlace(*document);
    place.insertImage(image);
    setFormulaTabs(*document, textWidthMm / mmPerInch * 96);
    for (const auto& [space, standIn] :
         {std::pair{QChar(0x00A0), QChar(noBreakSpaceStandIn)},
          std::pair{QChar(0x202F), QChar(thinNoBreakSpaceStandIn)}}) {
        for (QTextCursor at = document->find(QString(space)); !at.isNull();
             at = document->find(QString(space), at)) {
            at.insertText(QString(standIn));
        }
    }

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
    QByteArray paged =
        writer.write(document.get())
            ? withNumberedA4Pages(bytes, noteFooterFont(), headingLevels, noteRoles(*document),
                                  document->defaultFont(), assets::faceFont(assets::Face::Sans, 14),
                                  noteLineHeights(), !note.titlePage.empty())
            : QByteArray();
    if (paged.isEmpty()) {
        throw Failure(QStringLiteral("не удалось составить документ ODF"));
    }
    return paged;
}

namespace {

// The note's pages onto the PDF writer.
void paintNote(QPdfWriter& pdf, const NoteContent& note) {
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setPageMargins(QMarginsF(pageMarginMm, pageMarginMm, pageMarginMm, pageMarginMm),
                       QPageLayout::Millimeter);

    const std::unique_ptr<QTextDocument> document = newNoteDocument(note);
    // Laid out for the PDF's own resolution, so that the page is what the
    // layout measured.
    document->documentLayout()->setPaintDevice(&pdf);
    const std::unique_ptr<QObject> sketch = placeSketch(*document, note, &pdf);
    const double dotsPerMm = pdf.resolution() / mmPerInch;
    const std::unique_ptr<QGraphicsView> view = momentChart(note.diagram);
    ChartObject chart(*view, QSizeF(chartWidthMm, chartHeightMm) * dotsPerMm);
    document->documentLayout()->registerHandler(ChartObject::type, &chart);
    QTextCharFormat object;
    object.setObjectType(ChartObject::type);
    QTextCursor place = chartPlace(*document);
    place.insertText(QString(QChar::ObjectReplacementCharacter), object);

    const QRectF body = pdf.pageLayout().paintRectPixels(pdf.resolution());
    const double footer = QFontMetricsF(noteFooterFont(), &pdf).height() * 2;
    const QSizeF page(body.width(), body.height() - footer);
    document->setPageSize(page);
    setFormulaTabs(*document, textWidthMm / mmPerInch * 96); // as Qt measures tabs
    keepFormulaNumbersRight(*document);
    keepParagraphsWhole(*document);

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
        if (i == 0 && !note.titlePage.empty()) {
            continue; // a title page is counted, and bears no number
        }
        painter.setFont(noteFooterFont());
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
