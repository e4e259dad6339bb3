// The calculation note: what its two files hold, read back as a reader of
// them would, and its entry in the window.

#include "core/calculation_run.h"
#include "core/number_text.h"
#include "core/rules.h"
#include "core/step_notes.h"
#include "files/qt_text.h"
#include "tests/example_inputs.h"
#include "tests/example_steps.h"
#include "tests/numbers_line.h"
#include "tests/ui/gui_support.h"
#include "tests/ui/pdf_reading.h"
#include "tests/ui/typed_examples.h"
#include "tests/ui/zip_member.h"
#include "ui/diagram/diagram_text.h"
#include "ui/main/frmMain.h"
#include "ui/note/note_document.h"
#include "ui/note/note_html.h"
#include "ui/note/rudder_sketch.h"
#include "ui/print/print_service.h"
#include "ui/shared/user_locale.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>
#include <QXmlStreamReader>

using namespace rudder;
using namespace rudder::testdata;

namespace {

// The invisible joiner that the note puts between a minus and its digits.
constexpr QChar wordJoiner(0x2060);

// The text of an ODT's content, without its markup, as a reader sees it:
// without the invisible joiners.
QString odtText(const QByteArray& odt) {
    QString xml = QString::fromUtf8(zipMember(odt, "content.xml"));
    return xml.remove(QRegularExpression(QStringLiteral("<[^>]*>"))).remove(wordJoiner);
}

// An ODT's content.xml as a word processor reads it: the text styles, the
// paragraph styles' properties, and every paragraph or heading in order,
// with its pieces and, in a table, its place.
struct OdtRun {
    QString text;
    QString style;
};
struct OdtParagraph {
    int level = 0; // of a heading (text:h); 0 for a paragraph
    QString style;
    int table = -1; // in the order of the tables; -1 outside any
    int row = -1;
    int column = -1;
    QList<OdtRun> runs;

    QString text() const {
        QString out;
        for (const OdtRun& run : runs) {
            out += run.text;
        }
        return out;
    }
};
struct OdtContent {
    QHash<QString, QXmlStreamAttributes> textStyles;      // their text-properties
    QHash<QString, QXmlStreamAttributes> paragraphStyles; // their paragraph-properties
    QList<OdtParagraph> paragraphs;

    // The named style (styles.xml) each paragraph style takes after, and
    // the text properties of those.
    QHash<QString, QString> parents;
    QHash<QString, QXmlStreamAttributes> namedText;

    QString property(const QString& style, const QString& name) const {
        return textStyles.value(style).value(QStringLiteral("fo:") + name).toString();
    }
    // As a word processor resolves it: the piece's own, else its paragraph's
    // named style's.
    QString property(const OdtParagraph& p, const OdtRun& run, const QString& name) const {
        const QString own = property(run.style, name);
        return !own.isEmpty() ? own
                              : namedText.value(parents.value(p.style))
                                    .value(QStringLiteral("fo:") + name)
                                    .toString();
    }
};

OdtContent readOdt(const QByteArray& odt) {
    OdtContent content;
    QXmlStreamReader xml(zipMember(odt, "content.xml"));
    QString styleName;
    QString styleFamily;
    int tables = 0;
    int table = -1;
    int row = -1;
    int column = -1;
    OdtParagraph* paragraph = nullptr;
    QString span;
    while (!xml.atEnd()) {
        xml.readNext();
        const QStringView name = xml.qualifiedName();
        if (xml.isStartElement()) {
            const QXmlStreamAttributes a = xml.attributes();
            if (name == u"style:style") {
                styleName = a.value(QStringLiteral("style:name")).toString();
                styleFamily = a.value(QStringLiteral("style:family")).toString();
                content.parents.insert(
                    styleName, a.value(QStringLiteral("style:parent-style-name")).toString());
            } else if (name == u"style:text-properties" && styleFamily == u"text") {
                content.textStyles.insert(styleName, a);
            } else if (name == u"style:paragraph-properties") {
                content.paragraphStyles.insert(styleName, a);
            } else if (name == u"table:table") {
                table = tables++;
                row = -1;
            } else if (name == u"table:table-row") {
                ++row;
                column = -1;
            } else if (name == u"table:table-cell") {
                ++column;
            } else if (name == u"text:p" || name == u"text:h") {
                content.paragraphs.append({a.value(QStringLiteral("text:outline-level")).toInt(),
                                           a.value(QStringLiteral("text:style-name")).toString(),
                                           table,
                                           row,
                                           column,
                                           {}});
                paragraph = &content.paragraphs.last();
            } else if (name == u"text:span") {
                span = a.value(QStringLiteral("text:style-name")).toString();
            } else if (paragraph && name == u"text:tab") {
                paragraph->runs.append({QStringLiteral("\t"), span});
            } else if (paragraph && name == u"text:s") {
                const int count = qMax(1, a.value(QStringLiteral("text:c")).toInt());
                paragraph->runs.append({QString(count, QLatin1Char(' ')), span});
            }
        } else if (xml.isEndElement()) {
            if (name == u"text:span") {
                span.clear();
            } else if (name == u"table:table") {
                table = -1;
            } else if (name == u"text:p" || name == u"text:h") {
                paragraph = nullptr;
            }
        } else if (xml.isCharacters() && paragraph) {
            paragraph->runs.append({xml.text().toString(), span});
        }
    }
    QXmlStreamReader styles(zipMember(odt, "styles.xml"));
    while (!styles.atEnd()) {
        styles.readNext();
        if (styles.isStartElement() && styles.qualifiedName() == u"style:style") {
            styleName = styles.attributes().value(QStringLiteral("style:name")).toString();
        } else if (styles.isStartElement() && styles.qualifiedName() == u"style:text-properties") {
            content.namedText.insert(styleName, styles.attributes());
        }
    }
    return content;
}

// pdftotext gives a thin space as a space.
QString asPdfText(QString text) {
    return text.replace(QChar(0x202F), QLatin1Char(' '));
}

// A text as the note prints it (core's typeset), powers of ten inline.
QString printed(const std::string& text) {
    QString out;
    for (const TextRun& run : typeset(text, ui::decimalSeparator())) {
        const QString piece = QString::fromStdString(run.text);
        out += run.kind == TextRun::Kind::Superscript ? QStringLiteral("^{%1}").arg(piece) : piece;
    }
    return out;
}
QString printed(const DisplayLine& line) {
    return printed(plainText(line));
}

ui::NoteContent exampleNote(const Design& design) {
    const RunOutcome run = runCalculation(design, ',');
    return ui::noteContent(run.input, run.steps, QStringLiteral("пример.rudder"),
                           QStringLiteral("1.1"), design.allowableShearStress);
}

// The two worked examples as the rows of a test.
void exampleRows() {
    QTest::addColumn<int>("example");
    QTest::newRow("first") << 0;
    QTest::newRow("second") << 1;
}

Design exampleDesign(int example) {
    return example == 0 ? firstExampleDesign() : secondExampleDesign();
}

// The design with its K replaced, where a row gives one.
Design withK(Design design, const QString& k) {
    if (!k.isEmpty()) {
        design.text(Field::K) = k.toStdString();
    }
    return design;
}

const std::array<const char*, 41>& exampleStepResults(int example) {
    return example == 0 ? firstExampleStepResults : secondExampleStepResults;
}

// The diagram's summary line of each example, as the diagram window shows it.
QString exampleSummary(int example) {
    return example == 0
               ? QStringLiteral("Наибольший момент: передний ход 5940,756 Н·м при 35,008°, задний "
                                "ход -32341,24 Н·м при 35,008°, запасной привод -599,399 Н·м при "
                                "10°.  Смена знака момента: передний ход при 20,623°.")
               : QStringLiteral("Наибольший момент: передний ход -12945,56 Н·м при 16°, задний "
                                "ход -124047,2 Н·м при 35,008°, запасной привод -4332,19 Н·м при "
                                "16°.  Смена знака момента: нет.");
}

} // namespace

class NoteTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareGui(); }

    // Every step's result and the nine loads stand in both files.
    void bothFilesHoldEveryResult_data() { exampleRows(); }
    void bothFilesHoldEveryResult() {
        QFETCH(int, example);
        const Design design = exampleDesign(example);
        const ui::NoteContent note = exampleNote(design);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("note.pdf"));
        ui::saveNote(note, ui::NoteFormat::Pdf, pdf);
        // pdftotext breaks the lines where the page does; the words are what counts.
        const QString pdfWords = pdfText(pdf).simplified();
        const QString odt = odtText(ui::noteOdt(note)).simplified();
        QVERIFY(pdfPages(pdf) >= 3);
        QVERIFY(!pdfFonts(pdf).isEmpty());
        for (const QString& text : {pdfWords, odt}) {
            QVERIFY(text.contains(QStringLiteral("Расчет гидродинамических характеристик рулей")));
            QVERIFY(text.contains(QStringLiteral("пример.rudder")));
            QVERIFY(text.contains(QStringLiteral("Результаты")));
            for (const NoteStep& step : noteSteps(note.input, note.steps, ui::decimalSeparator())) {
                const QString result = printed(step.result).simplified();
                QVERIFY2(text.contains(result),
                         qPrintable(QString::number(step.number) + ' ' + result));
                // The window's value, to the digits the note writes.
                const std::string window =
                    exampleStepResults(example)[std::size_t(step.number - 1)];
                const auto noteValue =
                    testdata::readPrinted(printed(step.result).toStdString(), 0, ',');
                const auto windowValue = testdata::readPrinted(window, 0, ',');
                QVERIFY(noteValue && windowValue);
                QVERIFY2(
                    std::abs(noteValue->value - windowValue->value)
                        <= noteValue->unit / 2 + windowValue->unit,
                    qPrintable(result + QStringLiteral(" / ") + QString::fromStdString(window)));
            }
            QVERIFY(text.contains(printed(exampleSummary(example).toStdString()).simplified()));
        }
        // The ODT carries its picture of the diagram, and the A4 page that
        // numbers itself, listed in its manifest.
        const QByteArray odtBytes = ui::noteOdt(note);
        QCOMPARE(odtBytes.mid(30, 8), QByteArray("mimetype"));
        QVERIFY(!zipMember(odtBytes, "Pictures/Picture1").isEmpty());
        const QByteArray styles = zipMember(odtBytes, "styles.xml");
        QVERIFY(styles.contains("fo:page-width=\"21cm\" fo:page-height=\"29.7cm\""));
        QVERIFY(styles.contains("<text:page-number"));
        QVERIFY(zipMember(odtBytes, "META-INF/manifest.xml").contains("\"styles.xml\""));
    }

    // Each page's foot holds its number and nothing else: the chart, drawn
    // at the top of a page, stays out of the foot of the page before it.
    void everyPagesFootHoldsOnlyItsNumber_data() { exampleRows(); }
    void everyPagesFootHoldsOnlyItsNumber() {
        QFETCH(int, example);
        const Design design = exampleDesign(example);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("note.pdf"));
        ui::saveNote(exampleNote(design), ui::NoteFormat::Pdf, pdf);
        constexpr int dotsPerInch = 50;
        const auto pixels = [](double mm) { return qRound(mm / 25.4 * dotsPerInch); };
        const int pages = pdfPages(pdf);
        QVERIFY(pages >= 3);
        for (int page = 1; page <= pages; ++page) {
            const QImage image = pdfPageImage(pdf, page, dotsPerInch);
            QVERIFY(!image.isNull());
            // The last 26 mm of A4: under the text (20 mm of margin and the
            // footer's line), down to the paper's edge.
            QRect ink;
            for (int y = pixels(271); y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qGray(image.pixel(x, y)) < 160) {
                        ink |= QRect(x, y, 1, 1);
                    }
                }
            }
            const QString where = QStringLiteral("page %1, ink at %2..%3 px")
                                      .arg(page)
                                      .arg(ink.left())
                                      .arg(ink.right());
            QVERIFY2(!ink.isEmpty(), qPrintable(where)); // the number
            QVERIFY2(ink.width() < pixels(6), qPrintable(where));
            QVERIFY2(qAbs(ink.center().x() - image.width() / 2) < pixels(3), qPrintable(where));
        }
    }

    // The ODT is set as the PDF is: every piece of text has its face and
    // size, from its paragraph's named style, the headings are headings in
    // the sans face, larger by level, and the page numbers are in the text's
    // face; every paragraph takes after a named style that a student
    // restyles in one place.
    void theOdtNamesTheFacesAndSizesOfThePdf() {
        const QByteArray odt = ui::noteOdt(exampleNote(firstExampleDesign()));
        const OdtContent content = readOdt(odt);
        QMap<int, QStringList> headings;
        int pieces = 0;
        for (const OdtParagraph& p : content.paragraphs) {
            for (const OdtRun& run : p.runs) {
                if (run.text.trimmed().isEmpty()) {
                    continue;
                }
                ++pieces;
                const QString where = p.text().left(40) + QStringLiteral(" / ") + run.text;
                const QString family = content.property(p, run, QStringLiteral("font-family"));
                const QString size = content.property(p, run, QStringLiteral("font-size"));
                const bool bold =
                    content.property(p, run, QStringLiteral("font-weight")) == u"bold";
                const bool italic =
                    !content.property(p, run, QStringLiteral("font-style")).isEmpty();
                QVERIFY2(content.namedText.contains(content.parents.value(p.style)),
                         qPrintable(where));
                QVERIFY2(!italic, qPrintable(where));
                // Bold only in the sans face, whose bold the program carries.
                QCOMPARE(family, bold ? QStringLiteral("Liberation Sans")
                                      : QStringLiteral("Liberation Serif"));
                if (p.level > 0) {
                    QVERIFY2(bold, qPrintable(where));
                    headings[p.level] << size;
                } else if (p.table < 0) {
                    QVERIFY2(size == u"11pt", qPrintable(where + ' ' + size));
                }
            }
        }
        QVERIFY(pieces > 150);
        QCOMPARE(headings.keys(), QList<int>({1, 2, 3}));
        QCOMPARE(headings[1], QStringList{QStringLiteral("18pt")});
        for (int level : {2, 3}) {
            QVERIFY(headings[level].size() >= 5);
            QCOMPARE(headings[level].count(QStringLiteral("%1pt").arg(level == 2 ? 14 : 12)),
                     headings[level].size());
        }
        // The tables' columns in the shares the PDF gives them.
        const QByteArray xml = zipMember(odt, "content.xml");
        QCOMPARE(xml.count("style:rel-column-width=\"52*\""), 1);
        QVERIFY(!xml.contains("style:column-width=\""));
        QVERIFY(zipMember(odt, "styles.xml")
                    .contains("fo:font-family=\"Liberation Serif\" fo:font-size=\"9pt\""));
    }

    // The PDF draws from the faces the program carries (Liberation Serif,
    // Liberation Sans and its bold) and from DejaVu, which the package
    // depends on, for ∇ and ∛; no bold or italic serif, which it does not carry.
    void thePdfDrawsFromTheFacesTheProgramKnows() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("note.pdf"));
        ui::saveNote(exampleNote(firstExampleDesign()), ui::NoteFormat::Pdf, pdf);
        const QStringList known = {QStringLiteral("LiberationSerif"),
                                   QStringLiteral("LiberationSans"),
                                   QStringLiteral("LiberationSans-Bold"),
                                   QStringLiteral("DejaVuSerif"), QStringLiteral("DejaVuSans")};
        const QStringList fonts = pdfFonts(pdf);
        QVERIFY(!fonts.isEmpty());
        for (const QString& line : fonts) {
            const QString name = line.section(QLatin1Char(' '), 0, 0);
            QVERIFY2(known.contains(name), qPrintable(line));
        }
        QVERIFY(pdfText(pdf).contains(QStringLiteral("∛(16")));
    }

    // No step is cut by a page's end, no heading is left at the foot of a
    // page, in the PDF as it is laid out, and in the ODT as a word processor
    // is told to lay it out; and no line breaks between a minus and its digits.
    void stepsAndHeadingsKeepTogether_data() { exampleRows(); }
    void stepsAndHeadingsKeepTogether() {
        QFETCH(int, example);
        const ui::NoteContent note = exampleNote(exampleDesign(example));
        const QByteArray odt = ui::noteOdt(note);
        const OdtContent content = readOdt(odt);
        QStringList headings;
        for (qsizetype at = 0; at < content.paragraphs.size(); ++at) {
            const OdtParagraph& p = content.paragraphs[at];
            const QXmlStreamAttributes keep = content.paragraphStyles.value(p.style);
            QCOMPARE(keep.value(QStringLiteral("fo:keep-together")), u"always");
            if (p.level > 0) {
                QCOMPARE(keep.value(QStringLiteral("fo:keep-with-next")), u"always");
                headings << p.text();
            }
            // A step's name stays with its formula.
            if (content.parents.value(p.style) == u"Формула") {
                QVERIFY(at > 0);
                const QXmlStreamAttributes title =
                    content.paragraphStyles.value(content.paragraphs[at - 1].style);
                QCOMPARE(title.value(QStringLiteral("fo:keep-with-next")), u"always");
            }
            const QString text = p.text();
            for (qsizetype at = text.indexOf(QLatin1Char('-')); at >= 0;
                 at = text.indexOf(QLatin1Char('-'), at + 1)) {
                QVERIFY2(at + 1 == text.size() || !text[at + 1].isDigit(), qPrintable(text));
            }
        }
        QVERIFY(headings.size() >= 10);

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("note.pdf"));
        ui::saveNote(note, ui::NoteFormat::Pdf, pdf);
        const QStringList pages = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), pdfPages(pdf));
        const std::vector<NoteStep> steps =
            noteSteps(note.input, note.steps, ui::decimalSeparator());
        // Each formula's name, the formula and its result on one page.
        int formula = 0;
        for (const NoteStep& step : steps) {
            if (step.formula.empty()) {
                continue;
            }
            const QRegularExpression number(QStringLiteral("\\(%1\\)\\s*$").arg(++formula),
                                            QRegularExpression::MultilineOption);
            int on = -1;
            for (int i = 0; i < pages.size(); ++i) {
                if (pages[i].contains(number)) {
                    on = i;
                }
            }
            QVERIFY2(on >= 0, qPrintable(QString::number(formula)));
            const QString page = pages[on].left(int(number.match(pages[on]).capturedStart()));
            const QString title = qtText(step.title);
            QVERIFY2(page.contains(title), qPrintable(title));
            const QString tail = page.mid(page.lastIndexOf(title)).simplified();
            QVERIFY2(tail.contains(printed(step.result).simplified()), qPrintable(tail));
        }
        for (const QString& page : pages) {
            QStringList lines = page.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            lines.removeIf([](const QString& line) { return line.trimmed().isEmpty(); });
            QVERIFY(lines.size() >= 2);
            QVERIFY2(!headings.contains(lines[lines.size() - 2].trimmed()),
                     qPrintable(lines[lines.size() - 2]));
        }
    }

    // The strong check on the file itself: every formula read back from the
    // ODT as a student's word processor shows it (superscripts as it sets
    // them, minus signs, thin spaces and powers of ten as printed), worked
    // out by calculator from the numbers printed, gives the result printed
    // beside it to one unit of its last digit; the formulas are numbered in
    // order, and each result is the one the calculation stored. The same for
    // a K near the centre of pressure, where the arm's difference cancels.
    void theOdtsNumbersWorkOutToItsResults_data() {
        QTest::addColumn<int>("example");
        QTest::addColumn<QString>("k");
        QTest::newRow("first") << 0 << QString();
        QTest::newRow("second") << 1 << QString();
        QTest::newRow("emergency arm cancels") << 0 << QStringLiteral("0,2481");
        QTest::newRow("ahead arm cancels") << 0 << QStringLiteral("0,2822");
    }
    void theOdtsNumbersWorkOutToItsResults() {
        QFETCH(int, example);
        QFETCH(QString, k);
        const ui::NoteContent note = exampleNote(withK(exampleDesign(example), k));
        const OdtContent content = readOdt(ui::noteOdt(note));
        std::vector<NoteStep> computed;
        for (const NoteStep& step : noteSteps(note.input, note.steps, ui::decimalSeparator())) {
            if (!step.numbers.empty()) {
                computed.push_back(step);
            }
        }
        const QString equals = QStringLiteral(" = ");
        const QRegularExpression numbered(QStringLiteral("^(.*)\\t\\((\\d+)\\)$"));
        int read = 0;
        for (const OdtParagraph& p : content.paragraphs) {
            if (content.parents.value(p.style) != u"Формула") {
                continue;
            }
            QString line;
            for (const OdtRun& run : p.runs) {
                const bool super =
                    content.textStyles.value(run.style).value(QStringLiteral("style:text-position"))
                    == u"super";
                line += super ? QStringLiteral("^{%1}").arg(run.text) : run.text;
            }
            const QRegularExpressionMatch match = numbered.match(line);
            QVERIFY2(match.hasMatch(), qPrintable(line));
            QCOMPARE(match.captured(2).toInt(), ++read);
            QVERIFY(read <= int(computed.size()));
            const NoteStep& step = computed[std::size_t(read - 1)];
            // Symbol = formula = numbers = result.
            const QStringList parts = match.captured(1).split(equals);
            QVERIFY2(parts.size() == 4, qPrintable(line));
            const QString& result = parts[3];
            QCOMPARE(result, printed(step.result));
            const std::optional<testdata::PrintedNumber> written =
                testdata::readPrinted(result.toStdString(), 0, ui::decimalSeparator());
            QVERIFY2(written, qPrintable(result));
            testdata::NumbersLine reading(parts[2].toStdString(), ui::decimalSeparator());
            const std::optional<testdata::Interval> value = reading.exactly().value();
            QVERIFY2(value, qPrintable(line + QStringLiteral(" — ")
                                       + QString::fromStdString(reading.fault())));
            QVERIFY2(std::abs(value->low - written->value) <= written->unit * (1 + 1e-9),
                     qPrintable(
                         line + QStringLiteral(" — by calculator %1").arg(value->low, 0, 'g', 10)));
        }
        QCOMPARE(read, int(computed.size()));
        QVERIFY(read >= 36);
    }

    // The first worked example as the files write it: the date, the inputs
    // as they were typed, the choices in words, the two range checks and the
    // nine loads in the main window's grid, with the numbers the window shows.
    void theFilesHoldTheDateInputsChecksAndResults() {
        const WorkedExample& example = firstWorkedExample;
        ui::NoteContent note = exampleNote(typed(example));
        note.date = QDate(2026, 3, 5);
        const QByteArray odt = ui::noteOdt(note);
        const OdtContent content = readOdt(odt);
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("note.pdf"));
        ui::saveNote(note, ui::NoteFormat::Pdf, pdf);
        const QString pdfLines = pdfText(pdf);
        const QStringList texts = {pdfLines.simplified(), odtText(odt).simplified()};

        const QString checks[] = {
            QStringLiteral("05.03.2026"),
            QStringLiteral("Расположение руля: бортовой."),
            QStringLiteral("Класс судна: О."),
            QStringLiteral("Руль выступает над поверхностью воды: нет."),
            QStringLiteral("X̄ = 0,28 лежит в пределах 0,25–0,30, принятых в расчете."),
            QStringLiteral("λ = 1,33 лежит в пределах 0,85–3,00, принятых в расчете."),
            // The design angles, and why they are those.
            QStringLiteral("α = 0,611 рад (35,008°) на переднем и заднем ходу, так как главный "
                           "рулевой привод перекладывает руль до 35° на борт"),
        };
        for (const QString& text : texts) {
            for (const QString& check : checks) {
                QVERIFY2(text.contains(check), qPrintable(check));
            }
        }

        // The ODT's two tables cell by cell; the PDF's rows line by line.
        QMap<int, QMap<int, QStringList>> tables; // table, row: its cells
        for (const OdtParagraph& p : content.paragraphs) {
            if (p.table >= 0) {
                QStringList& row = tables[p.table][p.row];
                row.resize(p.column + 1);
                row[p.column] += p.text().remove(wordJoiner);
            }
        }
        QCOMPARE(tables.size(), 2);
        const QMap<int, QStringList>& inputs = tables[0];
        QCOMPARE(inputs.size(), 16);
        QCOMPARE(inputs[0], QStringList({QStringLiteral("Величина"), QStringLiteral("Обозначение"),
                                         QStringLiteral("Значение"), QStringLiteral("Единица")}));
        // Quantity, symbol (its subscript inline), the text as typed, unit.
        const QStringList inputRows[] = {
            {"Скорость судна", "ϑ", "7", "м/с"},
            {"Мощность дизеля", "N", "600 000", "Вт"},
            {"Расчетная длина судна", "L", "60", "м"},
            {"Расчетная ширина судна", "B", "10", "м"},
            {"Наибольшая осадка", "T", "3", "м"},
            {"КПД валопровода", "ηвал", "98", "%"},
            {"КПД гребного винта", "ηв", "65", "%"},
            {"Диаметр гребного винта", "Dв", "1,5", "м"},
            {"Площадь пера руля", "Fp", "3", "м²"},
            {"Высота руля", "h", "2", "м"},
            {"Длина руля", "b", "1,5", "м"},
            {"Относительное удлинение руля", "λ", "1,33", ""},
            {"Коэффициент компенсации", "K", "0,25", ""},
            {"Коэффициент полноты водоизмещения", "δ", "0,7", ""},
            {"Отстояние сечения от передней кромки профиля в % от длины руля", "X̄", "0,28", ""},
        };
        QCOMPARE(std::size(inputRows), example.fields.size());
        for (std::size_t i = 0; i < std::size(inputRows); ++i) {
            const QStringList& cells = inputRows[i];
            QCOMPARE(inputs[int(i) + 1], cells);
            const QString row =
                QStringLiteral("^ *%1.* %2 +%3( +%4)?$")
                    .arg(QRegularExpression::escape(cells[0].section(QLatin1Char(' '), 0, 2)),
                         QRegularExpression::escape(cells[1]),
                         QRegularExpression::escape(asPdfText(cells[2])),
                         QRegularExpression::escape(cells[3]));
            QVERIFY2(
                pdfLines.contains(QRegularExpression(row, QRegularExpression::MultilineOption)),
                qPrintable(row));
        }

        const QStringList loads[] = {
            {QStringLiteral("Нормальная составляющая силы давления воды на перо руля, Н"),
             QStringLiteral("123 027,6"), QStringLiteral("46 089,05"), QStringLiteral("22 509,94")},
            {QStringLiteral("Плечо силы давления воды, м"), QStringLiteral("0,04828799"),
             QStringLiteral("−0,701712"), QStringLiteral("−0,002914891")},
            {QStringLiteral("Момент на баллере руля, Н·м"), QStringLiteral("5940,756"),
             QStringLiteral("−32 341,24"), QStringLiteral("−65,61401")},
        };
        const QMap<int, QStringList>& results = tables[1];
        QCOMPARE(results.size(), 4);
        QCOMPARE(results[0],
                 QStringList({QString(), QStringLiteral("Передний ход"),
                              QStringLiteral("Задний ход"), QStringLiteral("Запасной привод")}));
        for (int kind = 0; kind < 3; ++kind) {
            QCOMPARE(results[kind + 1], loads[kind]);
            const QString row = QStringLiteral(" %1 +%2 +%3$")
                                    .arg(asPdfText(loads[kind][1]), asPdfText(loads[kind][2]),
                                         asPdfText(loads[kind][3]));
            QVERIFY2(
                pdfLines.contains(QRegularExpression(row, QRegularExpression::MultilineOption)),
                qPrintable(row));
        }
        QVERIFY(pdfLines.contains(
            QRegularExpression(QStringLiteral("^ *Передний ход +Задний ход +Запасной привод *$"),
                               QRegularExpression::MultilineOption)));
    }

    // The stock's figures where [τ] is a positive number, and why not where not.
    // The sketch's geometry: the stock at K·b from the leading edge, the
    // centres of pressure where the printed arms put them, the blade h:b
    // in whatever area it is drawn; after the inputs, under its caption.
    void theSketchIsDrawnToScaleAfterTheInputs_data() { exampleRows(); }
    void theSketchIsDrawnToScaleAfterTheInputs() {
        QFETCH(int, example);
        const ui::NoteContent note = exampleNote(exampleDesign(example));
        const RudderInput& in = note.input;
        const ui::RudderSketch sketch = ui::rudderSketch(in, note.steps.loads);
        QCOMPARE(sketch.length, double(in.br));
        QCOMPARE(sketch.height, double(in.H));
        QCOMPARE(sketch.stock, double(in.K) * in.br);
        QCOMPARE(sketch.armAhead, double(note.steps.loads[LoadCase::Ahead].arm));
        QCOMPARE(sketch.armAstern, double(note.steps.loads[LoadCase::Astern].arm));
        QCOMPARE(sketch.centreAhead - sketch.stock, sketch.armAhead);
        QCOMPARE(sketch.stock - sketch.centreAstern, sketch.armAstern);
        // Ahead the water meets the leading edge, astern the trailing one.
        QCOMPARE(sketch.centreAhead, double(note.steps.xCp) * in.br);
        QVERIFY(std::abs(sketch.centreAstern - (1 - double(note.steps.xCp)) * in.br) < 1e-6);
        for (const QRectF area :
             {QRectF(0, 0, 170, 80), QRectF(10, 20, 100, 300), QRectF(0, 0, 2000, 300)}) {
            const QRectF blade = ui::sketchBlade(sketch, area);
            QVERIFY(area.contains(blade));
            QCOMPARE(blade.height() / blade.width(), double(in.H) / in.br);
        }
        // A rudder twice as high as it is long is drawn so.
        ui::RudderSketch tall = sketch;
        tall.height = 2 * tall.length;
        const QRectF blade = ui::sketchBlade(tall, QRectF(0, 0, 170, 80));
        QCOMPARE(blade.height(), 2 * blade.width());

        const QString html = ui::noteHtml(note);
        const qsizetype inputs = html.indexOf(QStringLiteral("Исходные данные"));
        const qsizetype caption = html.indexOf(QStringLiteral("Рисунок 1 — Схема руля"));
        QVERIFY(inputs >= 0 && caption > inputs);
        QVERIFY(caption < html.indexOf(QStringLiteral("Проверка исходных данных")));

        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("note.pdf"));
        ui::saveNote(note, ui::NoteFormat::Pdf, pdf);
        const QString words = pdfText(pdf).simplified();
        for (const char* text : {"Рисунок 1 — Схема руля", "ось баллера",
                                 "центр давления, передний ход", "центр давления, задний ход"}) {
            QVERIFY2(words.contains(QString::fromUtf8(text)), text);
        }
        QVERIFY(!words.contains(QStringLiteral("[[sketch]]")));
        const QString odt = odtText(ui::noteOdt(note));
        QVERIFY(odt.contains(QStringLiteral("Рисунок 1 — Схема руля")));
        QVERIFY(!odt.contains(QStringLiteral("[[sketch]]")));
    }

    void theStockSectionFollowsTheAllowableStress() {
        Design design = firstExampleDesign();
        const QString written = ui::noteHtml(exampleNote(design));
        QVERIFY(written.contains(QStringLiteral("Баллер и рулевая машина")));
        QVERIFY(written.contains(QStringLiteral("134.3 мм"))
                || written.contains(QStringLiteral("134,3 мм")));
        design.allowableShearStress =
            std::string("0"); // a literal here trips GCC 12's false -Wrestrict
        const QString refused = ui::noteHtml(exampleNote(design));
        QVERIFY(refused.contains(QStringLiteral("напряжение должно быть больше нуля")));
        QVERIFY(!refused.contains(QStringLiteral("Диаметр баллера")));
    }

    // The note is set as a printed document is: a minus sign, never a
    // hyphen, before a negative number; powers of ten, not E; a no-break
    // space between a number and its unit; large numbers grouped; е, not ё;
    // no two colons in a sentence; captions in the standard's form; and a
    // list of sources at its end, cited in the text. In the HTML both files
    // are made from, and in the ODT's text; for the examples and for a K
    // whose arm needs a power of ten.
    void theNoteIsSetAsAPrintedDocument_data() {
        QTest::addColumn<int>("example");
        QTest::addColumn<QString>("k");
        QTest::newRow("first") << 0 << QString();
        QTest::newRow("second") << 1 << QString();
        QTest::newRow("arm of a power of ten") << 0 << QStringLiteral("0,2481");
    }
    void theNoteIsSetAsAPrintedDocument() {
        QFETCH(int, example);
        QFETCH(QString, k);
        const ui::NoteContent note = exampleNote(withK(exampleDesign(example), k));
        // Powers marked as such, so that 1260^{1/3} is not 12601/3.
        static const QRegularExpression sup(QStringLiteral("<sup>(.*?)</sup>"));
        QTextDocument html;
        html.setHtml(ui::noteHtml(note).replace(sup, QStringLiteral("^{\\1}")));
        const QString htmlText = html.toRawText(); // the no-break spaces kept
        const OdtContent content = readOdt(ui::noteOdt(note));
        QString odt;
        for (const OdtParagraph& p : content.paragraphs) {
            for (const OdtRun& run : p.runs) {
                odt +=
                    content.textStyles.value(run.style).value(QStringLiteral("style:text-position"))
                            == u"super"
                        ? QStringLiteral("^{%1}").arg(run.text)
                        : run.text;
            }
            odt += QLatin1Char('\n');
        }
        QVERIFY(!k.isEmpty() || !htmlText.contains(QStringLiteral("×10")));
        if (!k.isEmpty()) {
            QVERIFY(htmlText.contains(QStringLiteral("×10^{−5}")));
        }
        const QString units =
            QStringLiteral("(кН·м|Н·м|Н/мм²|Н|кВт|Вт|м/с|м²|м³|мм|м|рад/с|рад|°/с|кг/м³|с|%)");
        const struct {
            const char* what;
            QRegularExpression pattern;
        } faults[] = {
            {"a hyphen before a digit", QRegularExpression(QStringLiteral("-\\d"))},
            {"E-notation", QRegularExpression(QStringLiteral("\\d[EeЕе][-+−]?\\d"))},
            {"a plain space before a unit",
             QRegularExpression(QStringLiteral("\\d %1(?![\\p{L}])").arg(units))},
            {"an ungrouped large number",
             QRegularExpression(QStringLiteral("(?<![\\d,.\\x{202F}])\\d{5,}"))},
            {"ё", QRegularExpression(QStringLiteral("[ёЁ]"))},
            {"two colons in a sentence", QRegularExpression(QStringLiteral(":[^.:\\n]*:"))},
            {"a caption not in the standard's form",
             QRegularExpression(
                 QStringLiteral("(Рисунок|Таблица) \\d+[^ ]|(Рисунок|Таблица) \\d+ [^—]"))},
        };
        for (const QString& text : {htmlText, odt}) {
            for (const auto& fault : faults) {
                const QRegularExpressionMatch found = fault.pattern.match(text);
                QVERIFY2(!found.hasMatch(),
                         qPrintable(QStringLiteral("%1: …%2…")
                                        .arg(QString::fromUtf8(fault.what),
                                             text.mid(qMax(0, found.capturedStart() - 40), 80))));
            }
            for (const QString& caption :
                 {QStringLiteral("Таблица 1 — Исходные данные"), QStringLiteral("Таблица 2 — "),
                  QStringLiteral("Рисунок \\d+ — Диаграмма моментов на баллере")}) {
                QVERIFY2(text.contains(QRegularExpression(caption)), qPrintable(caption));
            }
            // The list of sources ends the note; each entry is cited.
            const qsizetype list =
                text.lastIndexOf(QStringLiteral("Список использованных источников"));
            QVERIFY(list > 0);
            for (int n = 1; n <= int(std::size(rules::sources)); ++n) {
                QVERIFY2(text.left(list).contains(QStringLiteral("[%1]").arg(n)),
                         qPrintable(QString::number(n)));
                QVERIFY(text.mid(list).contains(QStringLiteral("%1. ").arg(n)));
            }
        }
    }

    // The ODT's paragraphs take after named styles, one for each kind, so
    // that a student restyles all headings, text, formulas or captions in
    // one place.
    void theOdtsParagraphsTakeNamedStyles() {
        const QByteArray odt = ui::noteOdt(exampleNote(firstExampleDesign()));
        const OdtContent content = readOdt(odt);
        const QByteArray styles = zipMember(odt, "styles.xml");
        QMap<QString, int> used;
        for (const OdtParagraph& p : content.paragraphs) {
            const QString parent = content.parents.value(p.style);
            QVERIFY2(!parent.isEmpty(), qPrintable(p.text().left(60)));
            ++used[parent];
            if (p.level > 0) {
                QCOMPARE(parent, QStringLiteral("Заголовок_20_%1").arg(p.level));
            }
            if (p.text().startsWith(QStringLiteral("Рисунок "))) {
                QCOMPARE(parent, QStringLiteral("Подпись_20_рисунка"));
            }
        }
        for (const char* name : {"Заголовок 1", "Заголовок 2", "Основной текст", "Формула",
                                 "Подпись рисунка", "Подпись таблицы", "Содержимое таблицы"}) {
            const QString display = QString::fromUtf8(name);
            QString internal = display;
            internal.replace(QLatin1Char(' '), QStringLiteral("_20_"));
            QVERIFY2(styles.contains(QStringLiteral("style:name=\"%1\"").arg(internal).toUtf8()),
                     name);
            QVERIFY2(used.value(internal) > 0, name);
        }
        QVERIFY(used.value(QStringLiteral("Формула")) >= 36);
        // The chart stays in its paragraph, over its caption.
        const QByteArray xml = zipMember(odt, "content.xml");
        QVERIFY(xml.contains("<draw:frame"));
        // Each table's heading row repeats on a page it runs on to.
        QCOMPARE(xml.count("<table:table-header-rows>"), 2);
        QVERIFY(xml.indexOf("<draw:frame") < xml.indexOf("— Диаграмма моментов на баллере"));
        // A picture's paragraph takes the height of its picture: under the
        // text's fixed line height Writer would show one line of it.
        const qsizetype figure = styles.indexOf("style:name=\"Рисунок\"");
        QVERIFY(figure >= 0);
        const QByteArray figureStyle =
            styles.mid(figure, styles.indexOf("</style:style>", figure) - figure);
        QVERIFY2(figureStyle.contains("fo:line-height=\"100%\""), figureStyle.constData());
    }

    // A student opens the ODT in LibreOffice Writer where it is installed:
    // converted headless, it has the pages of the program's own PDF, each
    // with its text, and the chart on the page of its caption. Writer sets
    // the lines as the PDF does, but a paragraph that a page's end moves
    // keeps a few points of its space there, so a page may end a table's
    // row or a step sooner: one page more or less at most.
    void writerOpensTheOdtWithTheSamePages_data() { exampleRows(); }
    void writerOpensTheOdtWithTheSamePages() {
        QFETCH(int, example);
        const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
        if (soffice.isEmpty()) {
            QSKIP("LibreOffice Writer is not installed");
        }
        const ui::NoteContent note = exampleNote(exampleDesign(example));
        QTemporaryDir dir;
        const QString odt = dir.filePath(QStringLiteral("note.odt"));
        const QString pdf = dir.filePath(QStringLiteral("note.pdf"));
        ui::saveNote(note, ui::NoteFormat::Odt, odt);
        ui::saveNote(note, ui::NoteFormat::Pdf, pdf);
        QByteArray said;
        const QString converted = writerPdf(soffice, odt, dir.path(), said);
        QVERIFY2(!converted.isEmpty(), said.constData());
        const int pageCount = pdfPages(converted);
        QVERIFY2(qAbs(pageCount - pdfPages(pdf)) <= 1,
                 qPrintable(QStringLiteral("%1 and %2").arg(pageCount).arg(pdfPages(pdf))));
        const QStringList pages = pdfText(converted).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        QCOMPARE(pages.size(), pageCount);
        // The steps begin their pages alike: the first three pages start
        // with the same words.
        const QStringList ours = pdfText(pdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(pages[i].simplified().left(30), ours[i].simplified().left(30));
        }
        int captionPage = 0;
        for (int i = 0; i < pages.size(); ++i) {
            QVERIFY2(pages[i].simplified().size() > 100, qPrintable(QString::number(i + 1)));
            if (pages[i].contains(QStringLiteral(" — Диаграмма моментов на баллере"))) {
                captionPage = i + 1;
            }
        }
        QVERIFY(pages[0].contains(QStringLiteral("Расчет гидродинамических характеристик рулей")));
        QVERIFY(pages.last().contains(QStringLiteral("Список использованных источников"))
                || pages.last().contains(QStringLiteral("Сопротивление материалов")));
        // pdfimages lists the pictures with their pages: the sketch's and,
        // last, the chart's.
        const QStringList images =
            runTool(QStringLiteral("pdfimages"), {QStringLiteral("-list"), converted})
                .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                .mid(2);
        QCOMPARE(images.size(), 2);
        QCOMPARE(images.back().simplified().section(QLatin1Char(' '), 0, 0).toInt(), captionPage);
    }

    // A figure or table added anywhere numbers itself, and those after it.
    void captionsNumberThemselves() {
        ui::NoteNumbering numbering;
        QVERIFY(numbering.figureCaption(QStringLiteral("Схема руля"))
                    .contains(QStringLiteral(">Рисунок 1 — Схема руля<")));
        QVERIFY(numbering.tableCaption(QStringLiteral("Исходные данные"))
                    .contains(QStringLiteral(">Таблица 1 — Исходные данные<")));
        QVERIFY(numbering.figureCaption(QStringLiteral("Диаграмма"))
                    .contains(QStringLiteral(">Рисунок 2 — Диаграмма<")));
        QCOMPARE(numbering.nextFormula(), 1);
        QCOMPARE(numbering.nextFormula(), 2);
    }

    void aDesignWithoutANameSaysSo() {
        ui::NoteContent note = exampleNote(firstExampleDesign());
        note.designName.clear();
        QVERIFY(ui::noteHtml(note).contains(QStringLiteral("Проект без имени")));
    }

    void theFormatFollowsTheExtension() {
        QCOMPARE(ui::noteFormatOf(QStringLiteral("a.ODT")), ui::NoteFormat::Odt);
        QCOMPARE(ui::noteFormatOf(QStringLiteral("/x/a.pdf")), ui::NoteFormat::Pdf);
        QVERIFY(!ui::noteFormatOf(QStringLiteral("a.doc")));
        QVERIFY(!ui::noteFormatOf(QStringLiteral("a")));
    }

    void aFileThatCannotBeWrittenIsToldAndLeavesNone() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("missing/note.pdf"));
        QVERIFY_THROWS_EXCEPTION(
            Failure, ui::saveNote(exampleNote(firstExampleDesign()), ui::NoteFormat::Pdf, path));
        QVERIFY(!QFile::exists(path));
    }

    // Enabled by a calculation, disabled by opening a design; it saves the
    // last calculation in the format of the name chosen.
    void theWindowsEntrySavesTheLastCalculation() {
        ui::FrmMain window;
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("записка.odt"));
        QString offered;
        window.results().setAskNotePath([&](const QString& suggested) {
            offered = suggested;
            return QString(path);
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QAction* note = window.results().noteAction();
        QVERIFY(note);
        QVERIFY(!note->isEnabled());
        setTexts(window, typedFirstExample);
        window.findChild<QPushButton*>("cmdOk")->click();
        QVERIFY(note->isEnabled());
        note->trigger();
        QVERIFY(offered.endsWith(QStringLiteral("Расчетная записка.odt")));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(odtText(file.readAll()).contains(QStringLiteral("123 027")));
        window.showFileDesign(secondExampleDesign());
        QVERIFY(!note->isEnabled());
        window.close();
    }
};

QTEST_MAIN(NoteTest)
#include "note_test.moc"
