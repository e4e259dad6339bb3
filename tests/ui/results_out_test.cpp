// Results out of the window: the sheet saved as a PDF file, and the table
// that goes onto the clipboard.

#include "core/rudder_loads.h"
#include "files/design_file.h"
#include "tests/example_inputs.h"
#include "tests/file_support.h"
#include "tests/ui/gui_support.h"
#include "tests/ui/pdf_reading.h"
#include "tests/ui/typed_examples.h"
#include "ui/main/frmMain.h"
#include "ui/main/results_table.h"
#include "ui/print/frmPrint.h"
#include "ui/print/pdf_report.h"
#include "ui/print/print_sheet.h"
#include "ui/shared/file_locations.h"
#include "ui/shared/user_locale.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace rudder;
using namespace rudder::testdata;

namespace {

// The main window after the first worked example was calculated; the PDF
// dialog answers with `answer`, and tells what it offered.
struct CalculatedWindow {
    explicit CalculatedWindow(const QString& answer) {
        window.results().setAskPath([this, answer](const QString& suggested) {
            offered = suggested;
            return answer;
        });
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        setTexts(window, typedFirstExample);
        window.findChild<QPushButton*>("cmdOk")->click();
    }
    ui::FrmMain window;
    QString offered;
};

QAction* entry(const QWidget& window, const QString& text) {
    for (QAction* action : window.actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

class ResultsOutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareGui(); }

    void pdfIsThePrintedPageWithItsFontsEmbedded() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("Проект 1.pdf");
        QFile earlier(pdf);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("an earlier report");
        earlier.close();

        ui::FrmPrint sheet;
        sheet.fill(firstExample(), calculateLoads(firstExample()));
        ui::savePdfReport(sheet, pdf);

        QCOMPARE(pdfPages(pdf), 1);
        const QStringList fonts = pdfFonts(pdf);
        QVERIFY2(!fonts.isEmpty(), "no fonts: the text became an image");
        // pdffonts' last columns: emb sub uni, object, generation.
        const QRegularExpression embedded(
            QStringLiteral("\\s(yes|no)\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$"));
        for (const QString& font : fonts) {
            QCOMPARE(embedded.match(font).captured(1), QStringLiteral("yes"));
        }
        const QString text = pdfText(pdf);
        for (const auto& [name, value] : firstExampleSheet) {
            QVERIFY2(text.contains(value), qPrintable(name + " " + value));
        }
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Проект 1.pdf"});
    }

    void pdfThatCannotBeWrittenLeavesNothingBehind_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("a folder") << "folder";
        QTest::newRow("in a missing folder") << "missing/report.pdf";
        QTest::newRow("in a file") << "file.txt/report.pdf";
    }

    void pdfThatCannotBeWrittenLeavesNothingBehind() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        QFile file(dir.filePath("file.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        ui::FrmPrint sheet;
        bool refused = false;
        try {
            ui::savePdfReport(sheet, dir.filePath(name));
        } catch (const Failure& error) {
            refused = error.reason().contains(QStringLiteral("не удаётся записать"));
        }
        QVERIFY(refused);
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 (QStringList{"file.txt", "folder"}));
    }

    // A disk that fills up part way: the earlier report stays whole.
    void pdfCutShortLeavesTheEarlierFileWhole() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("report.pdf");
        QVERIFY(putFile(pdf, "an earlier report"));
        ui::FrmPrint sheet;
        sheet.fill(firstExample(), calculateLoads(firstExample()));
        bool refused = false;
        {
            const FileSizeLimit limit(4096);
            try {
                ui::savePdfReport(sheet, pdf);
            } catch (const Failure&) {
                refused = true;
            }
        }
        QVERIFY(refused);
        QCOMPARE(fileBytes(pdf), QByteArray("an earlier report"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.pdf"});
    }

    void windowSavesTheSheetItPrintsOfferingTheDesignsName() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("Отчёт.pdf");
        CalculatedWindow w(pdf);
        QTest::keyClick(&w.window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(w.offered, QDir(ui::documentsFolder()).filePath("Расчет рулей.pdf"));
        QCOMPARE(pdfPages(pdf), 1);
        const QString text = pdfText(pdf);
        for (const auto& [name, value] : firstExampleSheet) {
            QVERIFY2(text.contains(value), qPrintable(name + " " + value));
        }

        // A design from a file: its name is offered, and before «Вычислить»
        // the sheet is the empty layout.
        const QString design = dir.filePath("Проект 7.rudder");
        files::writeDesign(design, w.window.design(), ui::decimalSeparator());
        QVERIFY(w.window.designs().open(design));
        entry(w.window, "Сохранить отчёт в PDF…")->trigger();
        QCOMPARE(w.offered, dir.filePath("Проект 7.pdf"));
        QVERIFY(pdfText(pdf).contains("Исходные данные"));
        QVERIFY(!pdfText(pdf).contains("123027,6"));
    }

    void windowSaysWhenThePdfCannotBeWritten() {
        QTemporaryDir dir;
        CalculatedWindow w(dir.filePath("missing/report.pdf"));
        const auto results = [&w] {
            QStringList texts;
            for (const char* name : {"txtPP", "txtYx", "txtMZa"}) {
                texts << w.window.findChild<QLineEdit*>(name)->text();
            }
            return texts;
        };
        const QStringList before = results();
        const MessageBoxSeen box =
            answerMessageBox([&w] { entry(w.window, "Сохранить отчёт в PDF…")->trigger(); });
        QVERIFY(box.shown);
        QVERIFY2(box.text.contains("не удаётся записать") && box.text.contains("report.pdf"),
                 qPrintable(box.text));
        QCOMPARE(results(), before);
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void copiedTableHasBothFlavoursOnlyAfterACalculation() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        clipboard->setText("before");
        ui::FrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        QAction* copy = entry(window, "Копировать результаты");
        QVERIFY(copy && !copy->isEnabled());
        QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("before"));

        setTexts(window, typedFirstExample);
        window.findChild<QPushButton*>("cmdOk")->click();
        QVERIFY(copy->isEnabled());
        QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        const QMimeData* data = clipboard->mimeData();
        QVERIFY(data->hasText() && data->hasHtml());
        const ui::ResultsTable expected =
            ui::resultsTable(firstExample(), calculateLoads(firstExample()));
        QCOMPARE(data->text(), expected.text);
        QCOMPARE(data->html(), expected.html);
        const QStringList lines = data->text().split('\n');
        for (const auto& [name, value] : firstExampleResults) {
            QVERIFY2(data->text().contains('\t' + value + '\t'), qPrintable(name));
        }
        QVERIFY(lines[8].startsWith(QStringLiteral("Диаметр гребного винта\tDв\t1,5\t")));
        QCOMPARE(lines.mid(16, 3), (QStringList{QStringLiteral("Расположение руля\t\tбортовой\t"),
                                                QStringLiteral("Класс судна\t\tО\t"),
                                                QStringLiteral("Руль выступает над поверхностью "
                                                               "воды\t\tнет\t")}));

        // Inputs of another design: nothing of this calculation to copy.
        window.showDesign(window.design());
        QVERIFY(!copy->isEnabled());
    }

    void tableHasEveryInputAndResultWithHeadingsAndUnits() {
        const ui::ResultsTable table =
            ui::resultsTable(secondExample(), calculateLoads(secondExample()));
        const QStringList lines = table.text.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1 + 15 + 3 + 9);
        QCOMPARE(lines[0], QStringLiteral("Величина\tОбозначение\tЗначение\tЕдиница"));
        QCOMPARE(lines[1], QStringLiteral("Скорость судна\tϑ\t10\tм/с"));
        QCOMPARE(lines[6], QStringLiteral("КПД валопровода\tηвал\t97\t%"));
        QCOMPARE(lines[8], QStringLiteral("Диаметр гребного винта\tDв\t2,2\tм"));
        QCOMPARE(lines[15], QStringLiteral("Отстояние сечения от передней кромки профиля в % от "
                                           "длины руля\tX̄\t0,27\t"));
        // The choices in words, between the inputs and the results.
        QCOMPARE(lines[16], QStringLiteral("Расположение руля\t\tв ДП\t"));
        QCOMPARE(lines[17], QStringLiteral("Класс судна\t\tР\t"));
        QCOMPARE(lines[18], QStringLiteral("Руль выступает над поверхностью воды\t\tда\t"));
        QCOMPARE(lines[19], QStringLiteral("Нормальная составляющая силы давления воды на перо "
                                           "руля, передний ход\tPn\t285761,4\tН"));
        QCOMPARE(lines[24], QStringLiteral("Плечо силы давления воды, запасной привод\tYoзап\t"
                                           "-0,0823471\tм"));
        QCOMPARE(lines[27], QStringLiteral("Момент на баллере руля, запасной привод\tMbзап\t"
                                           "-4123,367\tН·м"));
        for (const QString& line : lines) {
            QCOMPARE(line.count('\t'), 3);
        }

        // The same cells, escaped, in one HTML table.
        QCOMPARE(table.html.count("<tr>"), lines.size());
        QCOMPARE(table.html.count("<th>"), 4);
        QVERIFY(table.html.contains(QStringLiteral("<td>Pn</td><td>285761,4</td><td>Н</td>")));
        QVERIFY(table.html.contains(
            QStringLiteral("<td>Класс судна</td><td></td><td>Р</td><td></td>")));
        const std::unique_ptr<QMimeData> data(
            ui::resultsMimeData(secondExample(), calculateLoads(secondExample())));
        QCOMPARE(data->text(), table.text);
        QCOMPARE(data->html(), table.html);
    }
};

QTEST_MAIN(ResultsOutTest)
#include "results_out_test.moc"
