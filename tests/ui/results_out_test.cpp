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
    // `answer` is copied into the callback because the window keeps the callback after the
    // constructor's reference is gone. The callback also holds `this`, so the object has to stay
    // where it was built; the tests create it as a local and use it in place.
    explicit CalculatedWindow(const QString& answer) {
        window.results().setAskPath([this, answer](const QString& suggested) {
            offered = suggested;
            return answer;
        });
        // The window must be active before a test sends it shortcuts. If the wait fails, QVERIFY
        // returns from this constructor alone, before the typing and the click, and the calling
        // test still goes on.
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        setTexts(window, typedFirstExample);
        window.findChild<QPushButton*>("cmdOk")->click();
    }
    ui::FrmMain window;
    // Empty until the window asks for a path, then overwritten at each request, so a test compares
    // it right after the command it is about.
    QString offered;
};

// The first worked example's table as a word processor receives it.
const char* const firstExampleTableText =
    "Величина\tОбозначение\tЗначение\tЕдиница\n"
    "Скорость судна\tϑ\t7\tм/с\n"
    "Мощность дизеля\tN\t600000\tВт\n"
    "Расчетная длина судна\tL\t60\tм\n"
    "Расчетная ширина судна\tB\t10\tм\n"
    "Наибольшая осадка\tT\t3\tм\n"
    "КПД валопровода\tηвал\t98\t%\n"
    "КПД гребного винта\tηв\t65\t%\n"
    "Диаметр гребного винта\tDв\t1,5\tм\n"
    "Площадь пера руля\tFp\t3\tм²\n"
    "Высота руля\th\t2\tм\n"
    "Длина руля\tb\t1,5\tм\n"
    "Относительное удлинение руля\tλ\t1,33\t\n"
    "Коэффициент компенсации\tK\t0,25\t\n"
    "Коэффициент полноты водоизмещения\tδ\t0,7\t\n"
    "Отстояние сечения от передней кромки профиля в % от длины руля\tX̄\t0,28\t\n"
    "Расположение руля\t\tбортовой\t\n"
    "Класс судна\t\tО\t\n"
    "Руль выступает над поверхностью воды\t\tнет\t\n"
    "Нормальная составляющая силы давления воды на перо руля, передний ход\tPn\t123027,6\tН\n"
    "Нормальная составляющая силы давления воды на перо руля, задний ход\tPnз\t46089,05\tН\n"
    "Нормальная составляющая силы давления воды на перо руля, запасной привод\tPnзап\t22509,94\tН\n"
    "Плечо силы давления воды, передний ход\tYo\t0,04828799\tм\n"
    "Плечо силы давления воды, задний ход\tYoз\t-0,701712\tм\n"
    "Плечо силы давления воды, запасной привод\tYoзап\t-0,002914891\tм\n"
    "Момент на баллере руля, передний ход\tMb\t5940,756\tН·м\n"
    "Момент на баллере руля, задний ход\tMbз\t-32341,24\tН·м\n"
    "Момент на баллере руля, запасной привод\tMbзап\t-65,61401\tН·м\n";
// The same cells, escaped, as HTML.
const char* const firstExampleTableHtml =
    "<meta charset=\"utf-8\">\n"
    "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n"
    "<tr><th>Величина</th><th>Обозначение</th><th>Значение</th><th>Единица</th></tr>\n"
    "<tr><td>Скорость судна</td><td>ϑ</td><td>7</td><td>м/с</td></tr>\n"
    "<tr><td>Мощность дизеля</td><td>N</td><td>600000</td><td>Вт</td></tr>\n"
    "<tr><td>Расчетная длина судна</td><td>L</td><td>60</td><td>м</td></tr>\n"
    "<tr><td>Расчетная ширина судна</td><td>B</td><td>10</td><td>м</td></tr>\n"
    "<tr><td>Наибольшая осадка</td><td>T</td><td>3</td><td>м</td></tr>\n"
    "<tr><td>КПД валопровода</td><td>ηвал</td><td>98</td><td>%</td></tr>\n"
    "<tr><td>КПД гребного винта</td><td>ηв</td><td>65</td><td>%</td></tr>\n"
    "<tr><td>Диаметр гребного винта</td><td>Dв</td><td>1,5</td><td>м</td></tr>\n"
    "<tr><td>Площадь пера руля</td><td>Fp</td><td>3</td><td>м²</td></tr>\n"
    "<tr><td>Высота руля</td><td>h</td><td>2</td><td>м</td></tr>\n"
    "<tr><td>Длина руля</td><td>b</td><td>1,5</td><td>м</td></tr>\n"
    "<tr><td>Относительное удлинение руля</td><td>λ</td><td>1,33</td><td></td></tr>\n"
    "<tr><td>Коэффициент компенсации</td><td>K</td><td>0,25</td><td></td></tr>\n"
    "<tr><td>Коэффициент полноты водоизмещения</td><td>δ</td><td>0,7</td><td></td></tr>\n"
    "<tr><td>Отстояние сечения от передней кромки профиля в % от длины "
    "руля</td><td>X̄</td><td>0,28</td><td></td></tr>\n"
    "<tr><td>Расположение руля</td><td></td><td>бортовой</td><td></td></tr>\n"
    "<tr><td>Класс судна</td><td></td><td>О</td><td></td></tr>\n"
    "<tr><td>Руль выступает над поверхностью воды</td><td></td><td>нет</td><td></td></tr>\n"
    "<tr><td>Нормальная составляющая силы давления воды на перо руля, передний "
    "ход</td><td>Pn</td><td>123027,6</td><td>Н</td></tr>\n"
    "<tr><td>Нормальная составляющая силы давления воды на перо руля, задний "
    "ход</td><td>Pnз</td><td>46089,05</td><td>Н</td></tr>\n"
    "<tr><td>Нормальная составляющая силы давления воды на перо руля, запасной "
    "привод</td><td>Pnзап</td><td>22509,94</td><td>Н</td></tr>\n"
    "<tr><td>Плечо силы давления воды, передний "
    "ход</td><td>Yo</td><td>0,04828799</td><td>м</td></tr>\n"
    "<tr><td>Плечо силы давления воды, задний "
    "ход</td><td>Yoз</td><td>-0,701712</td><td>м</td></tr>\n"
    "<tr><td>Плечо силы давления воды, запасной "
    "привод</td><td>Yoзап</td><td>-0,002914891</td><td>м</td></tr>\n"
    "<tr><td>Момент на баллере руля, передний "
    "ход</td><td>Mb</td><td>5940,756</td><td>Н·м</td></tr>\n"
    "<tr><td>Момент на баллере руля, задний "
    "ход</td><td>Mbз</td><td>-32341,24</td><td>Н·м</td></tr>\n"
    "<tr><td>Момент на баллере руля, запасной "
    "привод</td><td>Mbзап</td><td>-65,61401</td><td>Н·м</td></tr>\n"
    "</table>\n";
// The second's, in the order the window shows the fields.
const char* const secondExampleTableText =
    "Величина\tОбозначение\tЗначение\tЕдиница\n"
    "Скорость судна\tϑ\t10\tм/с\n"
    "Мощность дизеля\tN\t1500000\tВт\n"
    "Расчетная длина судна\tL\t80\tм\n"
    "Расчетная ширина судна\tB\t12\tм\n"
    "Наибольшая осадка\tT\t4\tм\n"
    "КПД валопровода\tηвал\t97\t%\n"
    "КПД гребного винта\tηв\t60\t%\n"
    "Диаметр гребного винта\tDв\t2,2\tм\n"
    "Площадь пера руля\tFp\t5\tм²\n"
    "Высота руля\th\t2,5\tм\n"
    "Длина руля\tb\t2\tм\n"
    "Относительное удлинение руля\tλ\t1,25\t\n"
    "Коэффициент компенсации\tK\t0,3\t\n"
    "Коэффициент полноты водоизмещения\tδ\t0,65\t\n"
    "Отстояние сечения от передней кромки профиля в % от длины руля\tX̄\t0,27\t\n"
    "Расположение руля\t\tв ДП\t\n"
    "Класс судна\t\tР\t\n"
    "Руль выступает над поверхностью воды\t\tда\t\n"
    "Нормальная составляющая силы давления воды на перо руля, передний ход\tPn\t285761,4\tН\n"
    "Нормальная составляющая силы давления воды на перо руля, задний ход\tPnз\t152870,5\tН\n"
    "Нормальная составляющая силы давления воды на перо руля, запасной привод\tPnзап\t50073,01\tН\n"
    "Плечо силы давления воды, передний ход\tYo\t-0,01145238\tм\n"
    "Плечо силы давления воды, задний ход\tYoз\t-0,8114523\tм\n"
    "Плечо силы давления воды, запасной привод\tYoзап\t-0,0823471\tм\n"
    "Момент на баллере руля, передний ход\tMb\t-3272,647\tН·м\n"
    "Момент на баллере руля, задний ход\tMbз\t-124047,2\tН·м\n"
    "Момент на баллере руля, запасной привод\tMbзап\t-4123,367\tН·м\n";

// Looks through the actions attached directly to the widget and compares the text exactly, so the
// caller has to pass the caption with its «…» character. Returns nullptr when no caption matches.
QAction* entry(const QWidget& window, const QString& text) {
    for (QAction* action : window.actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

} // namespace

// QTest runs the private slots as tests, initTestCase() once before the others. A slot whose name
// ends in _data is no test itself: it supplies the rows for the slot of the same name without the
// ending.
class ResultsOutTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareGui(); }

    // Saves over an existing file and reads the result back with the PDF helpers: one page, real
    // text in embedded fonts, and the values of the first example among that text.
    void pdfIsThePrintedPageWithItsFontsEmbedded() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("Проект 1.pdf");
        // Plain text already stands under the target name, so the save has to replace it; were it
        // left there, the page count and font checks below would not find a PDF.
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
        // The pattern is tied to the end of the line, since what precedes the last columns varies
        // in width. From a line ending in "yes yes no 8 0" the first capture is "yes", the emb
        // column. A line that does not match captures an empty string and so fails the comparison
        // too.
        for (const QString& font : fonts) {
            QCOMPARE(embedded.match(font).captured(1), QStringLiteral("yes"));
        }
        const QString text = pdfText(pdf);
        // The value alone is searched for in the page's text; the name serves to tell in the
        // failure message which value was missing.
        for (const auto& [name, value] : firstExampleSheet) {
            QVERIFY2(text.contains(value), qPrintable(name + " " + value));
        }
        // The report is the one file listed, under its Cyrillic name with the space: no working
        // copy is left beside it.
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"Проект 1.pdf"});
    }

    // Three targets that cannot be opened as a file: one is an existing directory, one has a
    // parent that does not exist, and one has a regular file where a directory is needed.
    void pdfThatCannotBeWrittenLeavesNothingBehind_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("a folder") << "folder";
        QTest::newRow("in a missing folder") << "missing/report.pdf";
        QTest::newRow("in a file") << "file.txt/report.pdf";
    }

    void pdfThatCannotBeWrittenLeavesNothingBehind() {
        QFETCH(QString, name);
        QTemporaryDir dir;
        // The directory and the empty file that the rows refer to. "missing" is deliberately not
        // created, as the second row depends on its absence.
        QVERIFY(QDir(dir.path()).mkdir("folder"));
        QFile file(dir.filePath("file.txt"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        // The sheet stays unfilled, because the outcome here depends on the target path and not on
        // what is printed.
        ui::FrmPrint sheet;
        bool refused = false;
        try {
            ui::savePdfReport(sheet, dir.filePath(name));
        } catch (const Failure& error) {
            // The flag stays false both when nothing is thrown and when the reason is worded
            // differently, so the one check after the block covers both cases.
            refused = error.reason().contains(QStringLiteral("не удаётся записать"));
        }
        QVERIFY(refused);
        // QDir sorts by name by default, hence "file.txt" before "folder". The exact list also
        // shows that the save did not create the "missing" directory to make room for the report.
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
        // Declared outside the block below so that it outlives the limit, which has to be gone
        // before the results are checked.
        bool refused = false;
        {
            // The limit must stay below the size of the finished report. If the report fitted, no
            // Failure would come and the test would stop at the check of `refused`.
            const FileSizeLimit limit(4096);
            try {
                ui::savePdfReport(sheet, pdf);
            } catch (const Failure&) {
                refused = true;
            }
        }
        QVERIFY(refused);
        // Comparing the bytes catches a target that was truncated or partly overwritten; the
        // directory listing after it catches an unfinished second file.
        QCOMPARE(fileBytes(pdf), QByteArray("an earlier report"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"report.pdf"});
    }

    // Goes through the PDF command twice, by shortcut and by menu entry. Both times the dialog
    // answers with the same path, so the second report replaces the first and the file has to be
    // read again after it.
    void windowSavesTheSheetItPrintsOfferingTheDesignsName() {
        QTemporaryDir dir;
        const QString pdf = dir.filePath("Отчёт.pdf");
        CalculatedWindow w(pdf);
        QTest::keyClick(&w.window, Qt::Key_P, Qt::ControlModifier | Qt::ShiftModifier);
        // The inputs were typed and belong to no design file yet, so the offer is the general name
        // in the documents folder.
        QCOMPARE(w.offered, QDir(ui::documentsFolder()).filePath("Расчет рулей.pdf"));
        QCOMPARE(pdfPages(pdf), 1);
        const QString text = pdfText(pdf);
        for (const auto& [name, value] : firstExampleSheet) {
            QVERIFY2(text.contains(value), qPrintable(name + " " + value));
        }

        // A design from a file: its name is offered, and before «Вычислить»
        // the sheet is the empty layout.
        const QString design = dir.filePath("Проект 7.rudder");
        // The window's own inputs are written out and opened again. The numbers stay the same, and
        // what changes is that the design now has a file and has not been calculated since it was
        // opened.
        files::writeDesign(design, w.window.design(), ui::decimalSeparator());
        QVERIFY(w.window.designs().open(design));
        entry(w.window, "Сохранить отчёт в PDF…")->trigger();
        // The offer now follows the design file, in folder and in name: "Проект 7.rudder" loses
        // its extension and gains " — отчет.pdf".
        QCOMPARE(w.offered, dir.filePath("Проект 7 — отчет.pdf"));
        // The heading proves that the layout was printed; 123027,6 is the first example's Pn, so
        // its absence proves that the old results are gone. `text` above still holds the first
        // report and cannot be used here.
        QVERIFY(pdfText(pdf).contains("Исходные данные"));
        QVERIFY(!pdfText(pdf).contains("123027,6"));
    }

    void windowSaysWhenThePdfCannotBeWritten() {
        QTemporaryDir dir;
        // The parent folder does not exist, so the path the dialog returns cannot be written and
        // the save has to fail.
        CalculatedWindow w(dir.filePath("missing/report.pdf"));
        // Reads the fields afresh at each call, so the same lambda gives the state before the
        // failure and after it.
        const auto results = [&w] {
            QStringList texts;
            for (const char* name : {"txtPP", "txtYx", "txtMZa"}) {
                texts << w.window.findChild<QLineEdit*>(name)->text();
            }
            return texts;
        };
        const QStringList before = results();
        // The command is handed over as a callback because a modal box holds up trigger() until it
        // is answered, so the answering has to be arranged around the call.
        const MessageBoxSeen box =
            answerMessageBox([&w] { entry(w.window, "Сохранить отчёт в PDF…")->trigger(); });
        QVERIFY(box.shown);
        // The message must give both the reason and the file concerned, so that the user can tell
        // which path was refused.
        QVERIFY2(box.text.contains("не удаётся записать") && box.text.contains("report.pdf"),
                 qPrintable(box.text));
        QCOMPARE(results(), before);
        QVERIFY(QDir(dir.path()).isEmpty());
    }

    void copiedTableHasBothFlavoursOnlyAfterACalculation() {
        QClipboard* clipboard = QGuiApplication::clipboard();
        // A marker: if the shortcut copied something before a calculation, this text would be
        // replaced.
        clipboard->setText("before");
        ui::FrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // The same action is asked again after the calculation and after the design is shown anew,
        // so its enabled state is followed through the whole test.
        QAction* copy = entry(window, "Копировать результаты");
        QVERIFY(copy && !copy->isEnabled());
        // A disabled action does not react to its shortcut, so the marker has to survive this key
        // press.
        QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(clipboard->text(), QStringLiteral("before"));

        setTexts(window, typedFirstExample);
        window.findChild<QPushButton*>("cmdOk")->click();
        QVERIFY(copy->isEnabled());
        QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
        // The clipboard owns this object, and the pointer may become invalid once the contents
        // change, so nothing is copied again while it is in use.
        const QMimeData* data = clipboard->mimeData();
        QVERIFY(data->hasText() && data->hasHtml());
        QCOMPARE(data->text(), QString::fromUtf8(firstExampleTableText));
        QCOMPARE(data->html(), QString::fromUtf8(firstExampleTableHtml));
        const QStringList lines = data->text().split('\n');
        for (const auto& [name, value] : firstExampleResults) {
            // The tabs on both sides demand a whole cell: "7" is not found inside "0,7". The
            // closing tab is there even for a quantity without a unit, as in "1,33" followed by a
            // tab and the line's end.
            QVERIFY2(data->text().contains('\t' + value + '\t'), qPrintable(name));
        }
        QVERIFY(lines[8].startsWith(QStringLiteral("Диаметр гребного винта\tDв\t1,5\t")));
        QCOMPARE(lines.mid(16, 3), (QStringList{QStringLiteral("Расположение руля\t\tбортовой\t"),
                                                QStringLiteral("Класс судна\t\tО\t"),
                                                QStringLiteral("Руль выступает над поверхностью "
                                                               "воды\t\tнет\t")}));

        // Inputs of another design: nothing of this calculation to copy.
        window.showDesign(window.design());
        // The design shown was the window's own, with unchanged values; showing it is enough to
        // withdraw the results, without a comparison of the inputs.
        QVERIFY(!copy->isEnabled());
    }

    // Calls the table functions directly, without a window or the clipboard. The second example
    // differs from the first in its choices too, so the other wordings are covered: в ДП, Р and
    // да.
    void tableHasEveryInputAndResultWithHeadingsAndUnits() {
        const ui::ResultsTable table =
            ui::resultsTable(secondExample(), calculateLoads(secondExample()));
        QCOMPARE(table.text, QString::fromUtf8(secondExampleTableText));
        // The text ends with a line break, which would otherwise add an empty last element and
        // upset the count and the tab check below.
        const QStringList lines = table.text.split('\n', Qt::SkipEmptyParts);
        // One line of headings, 15 numeric inputs, 3 choices and 9 results: force, arm and moment,
        // for ahead, astern and the emergency drive. That makes 28 lines, with the results at 19
        // to 27.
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
        // The results are grouped by quantity: forces at 19 to 21, arms at 22 to 24, moments at 25
        // to 27. The emergency drive closes its group, hence 24 here and 27 below.
        QCOMPARE(lines[24], QStringLiteral("Плечо силы давления воды, запасной привод\tYoзап\t"
                                           "-0,0823471\tм"));
        QCOMPARE(lines[27], QStringLiteral("Момент на баллере руля, запасной привод\tMbзап\t"
                                           "-4123,367\tН·м"));
        // Four cells need three tabs, also where the symbol or the unit is empty; a dropped tab
        // would shift the later cells into the wrong column when pasted.
        for (const QString& line : lines) {
            QCOMPARE(line.count('\t'), 3);
        }

        // The same cells, escaped, in one HTML table.
        QCOMPARE(table.html.count("<tr>"), lines.size());
        QCOMPARE(table.html.count("<th>"), 4);
        QVERIFY(table.html.contains(QStringLiteral("<td>Pn</td><td>285761,4</td><td>Н</td>")));
        // A choice has neither symbol nor unit, and its empty cells must still be written out to
        // keep the value under its heading.
        QVERIFY(table.html.contains(
            QStringLiteral("<td>Класс судна</td><td></td><td>Р</td><td></td>")));
        // Nothing passes this object to the clipboard, which would take ownership of it, so the
        // test has to delete it itself.
        const std::unique_ptr<QMimeData> data(
            ui::resultsMimeData(secondExample(), calculateLoads(secondExample())));
        QCOMPARE(data->text(), table.text);
        QCOMPARE(data->html(), table.html);
        QCOMPARE(data->text(), QString::fromUtf8(secondExampleTableText));
    }
};

// Supplies main() with an application object and runs the slots above. The .moc include after it
// is needed because a class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(ResultsOutTest)
#include "results_out_test.moc"
