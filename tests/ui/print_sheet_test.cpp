// The print sheet: what a fill writes, when the sheet is built, and the page
// it renders, read back from a PDF file.

#include "core/rudder_loads.h"
#include "tests/example_inputs.h"
#include "tests/ui/gui_support.h"
#include "tests/ui/pdf_reading.h"
#include "tests/ui/typed_examples.h"
#include "ui/main/frmMain.h"
#include "ui/print/frmPrint.h"
#include "ui/print/pdf_report.h"
#include "ui/print/print_sheet.h"

#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <map>

using namespace rudder;
using namespace rudder::testdata;

namespace {

using Texts = FieldTexts;

Texts sheetTexts(const ui::FrmPrint& sheet) {
    Texts out;
    for (const QLineEdit* field : sheet.findChildren<QLineEdit*>()) {
        out[field->objectName()] = field->text();
    }
    return out;
}

bool shown(const ui::FrmPrint& sheet, const char* label) {
    return sheet.findChild<QLabel*>(label)->isVisibleTo(&sheet);
}

} // namespace

class PrintSheetTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareGui(); }

    void startsEmptyAndIsBuiltOnFirstUse() {
        ui::PrintSheet sheet;
        QVERIFY(!sheet.built());
        sheet.fillPrintSheet(firstExample(), calculateLoads(firstExample()));
        QVERIFY(sheet.built());
        QVERIFY(!sheet.built()->isVisible());

        ui::FrmPrint empty;
        QCOMPARE(empty.findChildren<QLineEdit*>().size(), 24);
        for (const auto& [name, text] : sheetTexts(empty)) {
            QVERIFY2(text.isEmpty(), qPrintable(name));
        }
        QVERIFY(!shown(empty, "lblBort"));
        QVERIFY(!shown(empty, "lblDP"));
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
        sheet.fill(firstExample(), calculateLoads(firstExample()));
        QCOMPARE(sheetTexts(sheet), firstExampleSheet);
        QVERIFY(shown(sheet, "lblBort"));
        QVERIFY(!shown(sheet, "lblDP"));
    }

    void isAWhiteBorderlessPageNeverShown() {
        ui::FrmPrint sheet;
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
            QCOMPARE(field->alignment() & Qt::AlignHorizontal_Mask,
                     arm ? Qt::AlignLeft : Qt::AlignHCenter);
            QVERIFY(!field->hasFrame());
        }
    }

    void mainWindowFillsItOnlyOnSuccess() {
        ui::FrmMain window;
        Texts typed = typedFirstExample;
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
        window.findChild<QLineEdit*>("txtV")->setText("9");
        window.findChild<QRadioButton*>("optDP")->setChecked(true);
        press();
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
        QVERIFY(!text.contains("Руль в ДП"));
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
        for (const bool report : {false, true}) {
            const char* through = report ? "report: " : "printer: ";
            QTest::addRow("%sheading", through) << "Расчет" << QPointF(2160, 240) << report;
            QTest::addRow("%sinputs heading", through)
                << "Исходные" << QPointF(2280, 840) << report;
            QTest::addRow("%splacement line", through) << "Руль" << QPointF(2280, 7200) << report;
            QTest::addRow("%slast caption", through) << "Момент" << QPointF(2280, 10440) << report;
        }
    }

    void captionsStandAtTheirTwipsFromThePagesCorner() {
        QFETCH(QString, word);
        QFETCH(QPointF, twips);
        QFETCH(bool, report);
        QTemporaryDir dir;
        ui::FrmPrint sheet;
        sheet.fill(firstExample(), calculateLoads(firstExample()));
        const QString pdf = dir.filePath("sheet.pdf");
        if (report) {
            ui::savePdfReport(sheet, pdf);
        } else {
            sheetAsPdf(sheet, pdf);
        }

        const QList<QRectF> boxes = wordBoxes(pdf, word);
        QCOMPARE(boxes.size(), 1);
        const QPointF expected = twips / 20;
        QVERIFY2(
            qAbs(boxes[0].left() - expected.x()) < 0.5 && qAbs(boxes[0].top() - expected.y()) < 0.5,
            qPrintable(QStringLiteral("at %1, %2 pt").arg(boxes[0].left()).arg(boxes[0].top())));
    }
};

QTEST_MAIN(PrintSheetTest)
#include "print_sheet_test.moc"
