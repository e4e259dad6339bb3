// The print sheet: what a fill writes, when the sheet is built, and the page
// it renders, read back from a PDF file.

#include "core/choices.h"
#include "core/fields.h"
#include "core/rudder_loads.h"
#include "tests/example_inputs.h"
#include "tests/ui/gui_support.h"
#include "tests/ui/pdf_reading.h"
#include "tests/ui/typed_examples.h"
#include "ui/main/frmMain.h"
#include "ui/print/frmPrint.h"
#include "ui/print/pdf_report.h"
#include "ui/print/print_sheet.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <map>

using namespace rudder;
using namespace rudder::testdata;

namespace {

using Texts = FieldTexts;

// Keys each line edit's text by its object name, so one comparison with an expected table checks a
// whole sheet, names and texts together. Two fields of the same name would share one entry, which
// is why the test of the field names collects a list instead.
Texts sheetTexts(const ui::FrmPrint& sheet) {
    Texts out;
    for (const QLineEdit* field : sheet.findChildren<QLineEdit*>()) {
        out[field->objectName()] = field->text();
    }
    return out;
}

// Asks whether the label would be visible if the sheet were. isVisible() would be false for every
// label here, as the sheet itself is not shown. The name must be that of a label on the sheet,
// since the found pointer is used directly.
bool shown(const ui::FrmPrint& sheet, const char* label) {
    return sheet.findChild<QLabel*>(label)->isVisibleTo(&sheet);
}

// Reads the text of a hidden label as well, so the wording can be checked on a sheet that was not
// filled.
QString lineText(const ui::FrmPrint& sheet, const char* label) {
    return sheet.findChild<QLabel*>(label)->text();
}

// Passes the length along because a string_view need not end in a zero byte. The bytes are decoded
// as UTF-8, which the Russian captions need.
QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// The caption of the label that stands left of the field on its row, its
// " :" taken off.
QString captionBeside(const ui::FrmPrint& sheet, const QWidget& field) {
    for (const QLabel* label : sheet.findChildren<QLabel*>()) {
        const QRect box = label->geometry();
        // A label matches when it ends left of the field and the field's top lies within the
        // label's height. With a top of 40 and a height of 20, bottom() is 59, so a field at y 40
        // to 58 matches. The first match in child order wins, not the nearest. Positions count
        // from each widget's parent, so label and field must share one.
        if (box.right() < field.x() && box.top() <= field.y() && field.y() < box.bottom()
            && !label->text().isEmpty()) {
            QString caption = label->text();
            caption.chop(1); // ":"
            return caption.trimmed();
        }
    }
    // A visible text rather than an empty one, so that a failed comparison says what was not
    // found.
    return QStringLiteral("<no caption>");
}

// One combination of the three choices with what the sheet must show for it: the object name of
// the placement label, and the full wording of the class and surface lines.
struct ChoiceCase {
    const char* name;
    RudderPlacement placement;
    ShipClass shipClass;
    bool aboveWater;
    const char* placementLine; // the one shown
    const char* classLine;
    const char* surfaceLine;
};

// The four rows take each ship class once and each pairing of placement with above or below water
// once. Both placement labels are therefore seen shown and hidden.
const ChoiceCase choiceCases[] = {
    {"side, О, below", RudderPlacement::Side, ShipClass::O, false, "lblBort", "Класс судна : О",
     "Руль выступает над поверхностью воды : нет"},
    {"centre plane, М, above", RudderPlacement::CentrePlane, ShipClass::M, true, "lblDP",
     "Класс судна : М", "Руль выступает над поверхностью воды : да"},
    {"side, Р, above", RudderPlacement::Side, ShipClass::P, true, "lblBort", "Класс судна : Р",
     "Руль выступает над поверхностью воды : да"},
    {"centre plane, Л, below", RudderPlacement::CentrePlane, ShipClass::L, false, "lblDP",
     "Класс судна : Л", "Руль выступает над поверхностью воды : нет"},
};

// Only the three choices differ from the first example. Its numbers stay, so a test can expect the
// same numeric fields for every case.
RudderInput withChoices(const ChoiceCase& c) {
    RudderInput input = firstExample();
    input.placement = c.placement;
    input.shipClass = c.shipClass;
    input.aboveWater = c.aboveWater;
    return input;
}

} // namespace

// Most tests here fill a form of their own from an example input and the loads calculated from it,
// then read its widgets back by object name. One goes through the main window's button instead, to
// see when a fill takes place. The last ones write the sheet to a PDF in a temporary folder and
// read its text and word positions with outside tools, so they check the page itself and not only
// the widgets.
class PrintSheetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareGui(); }

    void startsEmptyAndIsBuiltOnFirstUse() {
        ui::PrintSheet sheet;
        // built() gives null until the first fillPrintSheet() and the form afterwards. Filling
        // must not show the form.
        QVERIFY(!sheet.built());
        sheet.fillPrintSheet(firstExample(), calculateLoads(firstExample()));
        QVERIFY(sheet.built());
        QVERIFY(!sheet.built()->isVisible());

        // A form made directly, without a fill: its fields are there but blank, and the four
        // choice lines are hidden because nothing has been chosen yet.
        ui::FrmPrint empty;
        QCOMPARE(empty.findChildren<QLineEdit*>().size(),
                 qsizetype(inputFields.size() + resultFields.size()));
        for (const auto& [name, text] : sheetTexts(empty)) {
            QVERIFY2(text.isEmpty(), qPrintable(name));
        }
        for (const char* line : {"lblBort", "lblDP", "lblshipClass", "lblaboveWater"}) {
            QVERIFY2(!shown(empty, line), line);
        }
    }

    // Each input's field is "txt", its key and "p", each result's the one
    // its table of names gives; the sheet has no other field.
    void everyFieldOfTheTablesHasItsPlaceOnTheSheet() {
        ui::FrmPrint sheet;
        QStringList named;
        for (const FieldFacts& f : inputFields) {
            named << qt(sheetFieldName(f.field));
            const QLineEdit* field = sheet.findChild<QLineEdit*>(named.back());
            QVERIFY2(field, qPrintable(named.back()));
            QCOMPARE(captionBeside(sheet, *field), qt(f.caption));
        }
        for (const ResultFacts& r : resultFields) {
            named << qt(formNames(r).sheet);
            const QLineEdit* field = sheet.findChild<QLineEdit*>(named.back());
            QVERIFY2(field, qPrintable(named.back()));
            if (r.loadCase == LoadCase::Ahead) { // the caption stands beside the first case
                QCOMPARE(captionBeside(sheet, *field), qt(r.caption));
            }
        }
        QStringList onSheet;
        for (const QLineEdit* field : sheet.findChildren<QLineEdit*>()) {
            onSheet << field->objectName();
        }
        // Child order need not be the tables' order, so both lists are sorted before comparing.
        // Equal lists mean that no field is missing, extra or present twice.
        named.sort();
        onSheet.sort();
        QCOMPARE(onSheet, named);
    }

    // The placement's two lines are the form's own; they say the table's words.
    void placementLinesSayTheTablesWords() {
        ui::FrmPrint sheet;
        QCOMPARE(lineText(sheet, "lblBort"),
                 "Руль " + qt(spellingOf(placementChoice, RudderPlacement::Side).russian));
        QCOMPARE(lineText(sheet, "lblDP"),
                 "Руль " + qt(spellingOf(placementChoice, RudderPlacement::CentrePlane).russian));
    }

    // A row carries only an index into choiceCases; the test functions look the case up
    // themselves. choiceLinesFitTheFreeSpace runs on the same rows.
    void fillNamesTheThreeChoices_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(choiceCases)); ++i) {
            QTest::newRow(choiceCases[i].name) << i;
        }
    }

    void fillNamesTheThreeChoices() {
        QFETCH(int, index);
        const ChoiceCase& c = choiceCases[index];
        ui::FrmPrint sheet;
        // Filled first with the other values, so that every line must change.
        RudderInput other = withChoices(c);
        other.placement = c.placement == RudderPlacement::Side ? RudderPlacement::CentrePlane
                                                               : RudderPlacement::Side;
        // Any class other than O becomes O, and O becomes L, so the first fill differs from the
        // second whichever class the case has.
        other.shipClass = c.shipClass == ShipClass::O ? ShipClass::L : ShipClass::O;
        other.aboveWater = !c.aboveWater;
        sheet.fill(other, calculateLoads(other));
        sheet.fill(withChoices(c), calculateLoads(withChoices(c)));

        for (const char* line : {"lblBort", "lblDP"}) {
            // Checks both directions: the expected placement label must be shown and the other one
            // hidden. For "lblDP", a "lblBort" left over from the first fill fails here.
            QCOMPARE(shown(sheet, line), qstrcmp(line, c.placementLine) == 0);
        }
        QVERIFY(shown(sheet, "lblshipClass"));
        QVERIFY(shown(sheet, "lblaboveWater"));
        QCOMPARE(lineText(sheet, "lblshipClass"), QString::fromUtf8(c.classLine));
        QCOMPARE(lineText(sheet, "lblaboveWater"), QString::fromUtf8(c.surfaceLine));
        // The numbers do not depend on the choices' lines.
        QCOMPARE(sheetTexts(sheet).at("txtVp"), QStringLiteral("7"));
    }

    // The lines share the placement's row, in the space the sheet leaves
    // free: each whole text within its box and on the page, none over
    // another control, whichever value it names.
    void choiceLinesFitTheFreeSpace_data() { fillNamesTheThreeChoices_data(); }

    void choiceLinesFitTheFreeSpace() {
        QFETCH(int, index);
        ui::FrmPrint sheet;
        sheet.fill(withChoices(choiceCases[index]), calculateLoads(firstExample()));
        for (const char* name : {"lblBort", "lblDP", "lblshipClass", "lblaboveWater"}) {
            const QLabel* line = sheet.findChild<QLabel*>(name);
            // The placement label not in use is hidden and takes no space. Other rows of the data
            // show it and measure it then.
            if (!line->isVisibleTo(&sheet)) {
                continue;
            }
            // Measured in the label's own font and compared with contentsRect(), the area left for
            // text inside any frame and margin. A longer text would be cut off.
            const qreal width = QFontMetricsF(line->font()).horizontalAdvance(line->text());
            QVERIFY2(width <= line->contentsRect().width(), name);
            QVERIFY2(line->x() + width <= sheet.width(), name);
            for (const QWidget* other : sheet.findChildren<QWidget*>()) {
                if (other == line || !other->isVisibleTo(&sheet)) {
                    continue;
                }
                // Compares whole boxes, not just the inked text, so even the blank end of a line
                // may not reach into a neighbour.
                QVERIFY2(!other->geometry().intersects(line->geometry()),
                         qPrintable(QString::fromUtf8(name) + " over " + other->objectName()));
            }
        }
    }

    void fillWritesEveryFieldAsTheNumberRead() {
        ui::FrmPrint sheet;
        sheet.fill(firstExample(), calculateLoads(firstExample()));
        QCOMPARE(sheetTexts(sheet), firstExampleSheet);
        QVERIFY(shown(sheet, "lblBort"));
        QVERIFY(!shown(sheet, "lblDP"));

        // A second fill replaces everything, the placement line included.
        sheet.fill(secondExample(), calculateLoads(secondExample()));
        QCOMPARE(sheetTexts(sheet).at("txtPPp"), QStringLiteral("285761,4"));
        QCOMPARE(sheetTexts(sheet).at("txthvp"), QStringLiteral("60"));
        QVERIFY(!shown(sheet, "lblBort"));
        QVERIFY(shown(sheet, "lblDP"));
        // Going back to the first example shows that nothing of the second stays behind, in the
        // numbers or in the placement line.
        sheet.fill(firstExample(), calculateLoads(firstExample()));
        QCOMPARE(sheetTexts(sheet), firstExampleSheet);
        QVERIFY(shown(sheet, "lblBort"));
        QVERIFY(!shown(sheet, "lblDP"));
    }

    void isAWhiteBorderlessPageNeverShown() {
        ui::FrmPrint sheet;
        // At 96 dots per inch a pixel is 15 twips: 10410 / 15 = 694 and 11520 / 15 = 768.
        QCOMPARE(sheet.size(), QSize(694, 768)); // 10410 × 11520 twips
        QCOMPARE(sheet.palette().color(QPalette::Window), QColor(Qt::white));
        QVERIFY(sheet.windowFlags().testFlag(Qt::FramelessWindowHint));
        QVERIFY(sheet.testAttribute(Qt::WA_DontShowOnScreen));
        QVERIFY(sheet.windowTitle().isEmpty());
    }

    void armFieldsAreLeftAlignedTheOthersCentred() {
        ui::FrmPrint sheet;
        for (const QLineEdit* field : sheet.findChildren<QLineEdit*>()) {
            const bool arm = field->objectName().startsWith("txtY");
            // The mask drops the vertical flags, which alignment() returns together with the
            // horizontal ones and which would spoil the comparison.
            QCOMPARE(field->alignment() & Qt::AlignHorizontal_Mask,
                     arm ? Qt::AlignLeft : Qt::AlignHCenter);
            QVERIFY(!field->hasFrame());
        }
    }

    void mainWindowFillsItOnlyOnSuccess() {
        ui::FrmMain window;
        Texts typed = typedFirstExample;
        // The trailing zero tells typed text from the number read: the sheet must hold the
        // number's own spelling, so it still equals the first example's.
        typed["txtDv"] = "1,50";
        setTexts(window, typed);
        auto press = [&] {
            answerMessageBox([&] { window.findChild<QPushButton*>("cmdOk")->click(); });
        };
        press();
        QVERIFY(window.printSheet().built());
        QCOMPARE(sheetTexts(*window.printSheet().built()), firstExampleSheet); // 1,50 read as 1,5

        // Neither a failed range check nor edited fields reach the sheet.
        window.findChild<QLineEdit*>("txtxi")->setText("0,4");
        // Only xi is meant to fail the check. The new speed and placement are changes that would
        // show on the sheet if the failed press had filled it.
        window.findChild<QLineEdit*>("txtV")->setText("9");
        window.findChild<QRadioButton*>("optDP")->setChecked(true);
        press();
        // The failed press leaves a child window in the flow, which shows that it was indeed
        // refused. It is closed before the sheet is read again.
        QVERIFY(window.flow().child());
        window.flow().closeChild();
        QCOMPARE(sheetTexts(*window.printSheet().built()), firstExampleSheet);
        QVERIFY(shown(*window.printSheet().built(), "lblBort"));
    }

    void pageCarriesTheSheetAsTextAtItsDesignedSize() {
        QTemporaryDir dir;
        ui::FrmPrint sheet;
        sheet.fill(firstExample(), calculateLoads(firstExample()));
        const QString pdf = sheetAsPdf(sheet, dir.filePath("sheet.pdf"));

        QCOMPARE(pdfPages(pdf), 1);
        QVERIFY2(!pdfFonts(pdf).isEmpty(), "no fonts: the text became an image");
        const QString text = pdfText(pdf);
        for (const char* word :
             {"Расчет гидродинамических характеристик рулей", "Исходные данные",
              "Результаты вычисления", "Руль бортовой", "Скорость судна", "Коэффициент полноты"}) {
            QVERIFY2(text.contains(QString::fromUtf8(word)), word);
        }
        // The hidden placement label must be left out of the rendered page, not merely covered.
        QVERIFY(!text.contains("Руль в ДП"));
        for (const char* line : {"Класс судна : О", "Руль выступает над поверхностью воды : нет"}) {
            QVERIFY2(text.contains(QString::fromUtf8(line)), line);
        }
        // Asks only that each value occurs in the page's text. Which field holds it is settled by
        // fillWritesEveryFieldAsTheNumberRead.
        for (const auto& [name, value] : firstExampleSheet) {
            QVERIFY2(text.contains(value), qPrintable(name + " " + value));
        }

        // Physical size: the caption of the first input row and that of the
        // last result row stand 1320 and 10440 twips down the sheet, 9120
        // twips (456 points) apart.
        const QString boxes = runTool("pdftotext", {"-bbox", pdf, "-"});
        auto topOf = [&](const QString& word) {
            const QRegularExpression re("yMin=\"([0-9.]+)\"[^>]*>" + word + "<");
            return re.match(boxes).captured(1).toDouble();
        };
        QVERIFY(topOf("Скорость") > 0);
        // A difference of two positions cancels any offset common to the page, so this checks
        // scale only. The distance from the page's corner is the next test's.
        QVERIFY(qAbs(topOf("Момент") - topOf("Скорость") - 456) < 3);
    }

    // The sheet's corner is the page's where the printable area is the whole
    // paper (a PDF file): a caption stands as many points from the paper's
    // edges as its twips give, 20 to a point, with no margin of Qt's added.
    // Both on a printer's PDF and in the report the program saves.
    void captionsStandAtTheirTwipsFromThePagesCorner_data() {
        QTest::addColumn<QString>("word");
        QTest::addColumn<QPointF>("twips");
        QTest::addColumn<bool>("report");
        QTest::addColumn<int>("count"); // of the word on the page
        QTest::addColumn<int>("nth");   // from the left, the one meant
        // Each caption is looked for twice, once on each way to a PDF. The prefix keeps the row
        // names apart.
        for (const bool report : {false, true}) {
            const char* through = report ? "report: " : "printer: ";
            QTest::addRow("%sheading", through)
                << "Расчет" << QPointF(2160, 240) << report << 1 << 0;
            QTest::addRow("%sinputs heading", through)
                << "Исходные" << QPointF(2280, 840) << report << 1 << 0;
            // "Руль бортовой" and "Руль выступает ...".
            QTest::addRow("%splacement line", through)
                << "Руль" << QPointF(2280, 7200) << report << 2 << 0;
            QTest::addRow("%sclass line", through)
                << "Класс" << QPointF(4080, 7200) << report << 1 << 0;
            // "Руль" stands twice on this row, at 2280 and 6120 twips. Counted from the left, the
            // surface line's is number 1.
            QTest::addRow("%ssurface line", through)
                << "Руль" << QPointF(6120, 7200) << report << 2 << 1;
            QTest::addRow("%slast caption", through)
                << "Момент" << QPointF(2280, 10440) << report << 1 << 0;
        }
    }

    void captionsStandAtTheirTwipsFromThePagesCorner() {
        QFETCH(QString, word);
        QFETCH(QPointF, twips);
        QFETCH(bool, report);
        QFETCH(int, count);
        QFETCH(int, nth);
        QTemporaryDir dir;
        ui::FrmPrint sheet;
        sheet.fill(firstExample(), calculateLoads(firstExample()));
        const QString pdf = dir.filePath("sheet.pdf");
        if (report) {
            ui::savePdfReport(sheet, pdf);
        } else {
            sheetAsPdf(sheet, pdf);
        }

        QList<QRectF> boxes = wordBoxes(pdf, word);
        // A wrong count ends the test here, so boxes[nth] below is reached only when that many
        // words were found.
        QCOMPARE(boxes.size(), count);
        // The order in which the words are read need not be left to right, and nth counts from the
        // left.
        std::sort(boxes.begin(), boxes.end(),
                  [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
        const QRectF& box = boxes[nth];
        // The heading's 2160, 240 twips become 108, 12 points. The half point allowed either way
        // is 10 twips.
        const QPointF expected = twips / 20;
        QVERIFY2(qAbs(box.left() - expected.x()) < 0.5 && qAbs(box.top() - expected.y()) < 0.5,
                 qPrintable(QStringLiteral("at %1, %2 pt").arg(box.left()).arg(box.top())));
    }
};

QTEST_MAIN(PrintSheetTest)
#include "print_sheet_test.moc"
