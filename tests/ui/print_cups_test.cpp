// "Печать" end to end: the program's own print path through the default
// CUPS queue of the test suite's print service (a cups-pdf queue), read back
// from the PDF files that CUPS writes. scripts/test.sh starts that service
// and names its output folder in RUDDER_CUPS_PDF_DIR.

#include "frmMain.h"
#include "gui_support.h"
#include "pdf_reading.h"
#include "typed_examples.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <memory>

using namespace rudder;
using namespace rudder::testdata;

namespace {

// Every value the page of the first example shows.
const char* const firstExampleValues[] = {"600000",    "65",         "98",        "0,7",
                                          "0,28",      "0,25",       "1,33",      "123027,6",
                                          "5940,756",  "46089,05",   "-32341,24", "22509,94",
                                          "-65,61401", "0,04828799", "-0,701712", "-0,002914891"};

const char* const sheetWords[] = {"Расчет гидродинамических характеристик рулей",
                                  "Исходные данные",
                                  "Результаты вычисления",
                                  "Скорость судна",
                                  "Мощность дизеля",
                                  "Отстояние сечения",
                                  "Момент на баллере руля"};

int occurrences(const QString& text, const QString& word) {
    return static_cast<int>(text.count(word));
}

} // namespace

class PrintCupsTest : public QObject {
    Q_OBJECT

    QDir output;
    QSet<QString> seen; // files as they were, by name and time: job numbers repeat
    QStringList printed;
    std::unique_ptr<ui::FrmMain> window;

    static QString version(const QFileInfo& file) {
        return file.fileName() + '@' + QString::number(file.lastModified().toMSecsSinceEpoch());
    }

    QFileInfoList pdfs() {
        return output.entryInfoList({"*.pdf"}, QDir::Files, QDir::Time | QDir::Reversed);
    }

    // The PDF files that CUPS writes for the next `count` jobs, once the
    // queue is empty again.
    QStringList waitForPages(int count) {
        QElapsedTimer clock;
        clock.start();
        QStringList fresh;
        while (clock.elapsed() < 60000) {
            fresh.clear();
            if (runTool("lpstat", {"-o"}).trimmed().isEmpty()) {
                for (const QFileInfo& file : pdfs()) {
                    if (!seen.contains(version(file))) {
                        fresh << file.filePath();
                    }
                }
                if (fresh.size() >= count) {
                    break;
                }
            }
            QTest::qWait(100);
        }
        for (const QString& path : fresh) {
            seen.insert(version(QFileInfo(path)));
        }
        printed << fresh;
        return fresh;
    }

    void press(const char* button) {
        const MessageBoxSeen box =
            answerMessageBox([&] { window->findChild<QPushButton*>(button)->click(); });
        QVERIFY2(!box.shown, qPrintable(box.text));
    }

    void typeFirstExample() { setTexts(*window, typedFirstExample); }

    // Presses "Печать" and reads back the one page of one job.
    void printOnePage(QString& text) {
        press("cmdPrint");
        const QStringList pages = waitForPages(1);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pdfPages(pages[0]), 1);
        text = pdfText(pages[0]);
    }

    static void expectTheSheetsOwnWords(const QString& text) {
        for (const char* word : sheetWords) {
            QVERIFY2(text.contains(QString::fromUtf8(word)), word);
        }
    }

private slots:
    void initTestCase() {
        const QByteArray dir = qgetenv("RUDDER_CUPS_PDF_DIR");
        if (dir.isEmpty()) {
            QSKIP("no print service of the test suite's own: run scripts/test.sh");
        }
        output = QDir(QString::fromLocal8Bit(dir));
        prepareGui();
        for (const QFileInfo& file : pdfs()) {
            seen.insert(version(file));
        }
    }

    // The pages this test printed are its own to take away.
    void cleanupTestCase() {
        for (const QString& path : printed) {
            QFile::remove(path);
        }
    }

    void init() {
        window = std::make_unique<ui::FrmMain>();
        window->show();
    }

    void cleanup() { window.reset(); }

    void beforeAnyCalculationPrintsTheEmptyLayout() {
        QString text;
        printOnePage(text);
        if (QTest::currentTestFailed()) {
            return;
        }
        expectTheSheetsOwnWords(text);
        QVERIFY(!text.contains("Руль бортовой"));
        QVERIFY(!text.contains("Руль в ДП"));
        QVERIFY(!text.contains("600000"));
    }

    void printsTheCalculationWithOnePlacementLabel() {
        typeFirstExample();
        press("cmdOk");
        QString text;
        printOnePage(text);
        if (QTest::currentTestFailed()) {
            return;
        }
        expectTheSheetsOwnWords(text);
        for (const char* value : firstExampleValues) {
            QVERIFY2(text.contains(value), value);
        }
        QCOMPARE(occurrences(text, "Руль бортовой"), 1);
        QCOMPARE(occurrences(text, "Руль в ДП"), 0);
    }

    void twoPressesPrintTwoIdenticalPages() {
        typeFirstExample();
        press("cmdOk");
        press("cmdPrint");
        press("cmdPrint");
        const QStringList pages = waitForPages(2);
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pdfPages(pages[0]), 1);
        QCOMPARE(pdfPages(pages[1]), 1);
        QCOMPARE(pdfText(pages[0]), pdfText(pages[1]));
    }

    void afterAFailedRangeCheckThePageShowsTheLastCalculation() {
        typeFirstExample();
        press("cmdOk");
        window->findChild<QLineEdit*>("txtxi")->setText("0,4");
        window->findChild<QLineEdit*>("txtV")->setText("9");
        press("cmdOk");
        QVERIFY(window->flow().child());
        window->flow().closeChild();
        press("cmdPrint");
        const QStringList pages = waitForPages(1);
        QCOMPARE(pages.size(), 1);
        const QString text = pdfText(pages[0]);
        QVERIFY(text.contains("123027,6"));
        QVERIFY(text.contains("0,28"));
        QVERIFY(!text.contains("0,4 "));
    }

    void aQueueThatRefusesJobsGivesTheErrorBox() {
        runTool("cupsreject", {"PDF"});
        const MessageBoxSeen box =
            answerMessageBox([&] { window->findChild<QPushButton*>("cmdPrint")->click(); });
        runTool("cupsaccept", {"PDF"});
        QVERIFY(box.shown);
        QCOMPARE(box.title, QStringLiteral("Ошибка выполнения"));
        QVERIFY2(box.text.contains("не принимает задания"), qPrintable(box.text));
        QVERIFY(window->isVisible());
        QVERIFY(window->isEnabled());
    }
};

QTEST_MAIN(PrintCupsTest)
#include "print_cups_test.moc"
