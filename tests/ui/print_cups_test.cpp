// "Печать" end to end: the program's own print path through the default
// queue of the test suite's print service, a queue without a driver whose
// device keeps each job as it came. scripts/test.sh starts that service and
// names its job folder in RUDDER_CUPS_JOBS_DIR and its error log in
// RUDDER_CUPS_LOG. The diagram window's page takes the same road.

#include "tests/ui/gui_support.h"
#include "tests/ui/pdf_reading.h"
#include "tests/ui/typed_examples.h"
#include "ui/diagram/frmDiagram.h"
#include "ui/main/frmMain.h"

#include <QCheckBox>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStandardPaths>
#include <QTest>
#include <memory>

using namespace rudder;
using namespace rudder::testdata;

namespace {

const char* const sheetWords[] = {"Расчет гидродинамических характеристик рулей",
                                  "Исходные данные",
                                  "Результаты вычисления",
                                  "Скорость судна",
                                  "Мощность дизеля",
                                  "Отстояние сечения",
                                  "Момент на баллере руля"};

// The queue of the test suite's print service (scripts/cups-test-server.sh).
const QString queue = QStringLiteral("tests");

int occurrences(const QString& text, const QString& word) {
    return static_cast<int>(text.count(word));
}

QString schedulerLog() {
    QFile log(qEnvironmentVariable("RUDDER_CUPS_LOG"));
    if (!log.open(QIODevice::ReadOnly)) {
        return QStringLiteral("(nothing: no error log at ") + log.fileName() + ')';
    }
    return QString::fromUtf8(log.readAll());
}

// Runs one of CUPS's queue tools, which Debian keeps in the sbin folders;
// an empty result is success, anything else says what went wrong.
QString runQueueTool(const QString& name, const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(
        name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (program.isEmpty()) {
        return name + " is not in /usr/sbin or /sbin";
    }
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0) {
        return program + ": " + QString::fromLocal8Bit(process.readAllStandardError());
    }
    return {};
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

    QFileInfoList jobs() {
        return output.entryInfoList({"job-*"}, QDir::Files, QDir::Time | QDir::Reversed);
    }

    QStringList unseenJobs() {
        QStringList fresh;
        for (const QFileInfo& file : jobs()) {
            if (!seen.contains(version(file))) {
                fresh << file.filePath();
            }
        }
        return fresh;
    }

    // The files of the next `count` jobs. The device writes a job before
    // CUPS counts it done, so once the queue is empty every job that is
    // coming is there: a missing one fails at once, with the scheduler's log.
    QStringList waitForPages(int count) {
        QElapsedTimer clock;
        clock.start();
        while (!runTool("lpstat", {"-o"}).trimmed().isEmpty() && clock.elapsed() < 30000) {
            QTest::qWait(50);
        }
        QStringList fresh = unseenJobs();
        for (const QString& path : fresh) {
            seen.insert(version(QFileInfo(path)));
        }
        printed << fresh;
        if (fresh.size() != count) {
            qWarning().noquote() << fresh.size() << "of" << count << "jobs arrived in"
                                 << clock.elapsed() << "ms; the print service's log:\n"
                                 << schedulerLog();
        }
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
        QVERIFY2(!pdfFonts(pages[0]).isEmpty(), "no fonts: the text became an image");
        text = pdfText(pages[0]);
    }

    static void expectTheSheetsOwnWords(const QString& text) {
        for (const char* word : sheetWords) {
            QVERIFY2(text.contains(QString::fromUtf8(word)), word);
        }
    }

private slots:
    void initTestCase() {
        const QString dir = qEnvironmentVariable("RUDDER_CUPS_JOBS_DIR");
        if (dir.isEmpty()) {
            QSKIP("no print service of the test suite's own: run scripts/test.sh");
        }
        output = QDir(dir);
        QVERIFY2(output.exists(), qPrintable(dir));
        prepareGui();
        for (const QFileInfo& file : jobs()) {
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
        QVERIFY(!text.contains("Класс судна"));
        QVERIFY(!text.contains("выступает"));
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
        for (const auto& [name, value] : firstExampleSheet) {
            QVERIFY2(text.contains(value), qPrintable(name + ": " + value));
        }
        QCOMPARE(occurrences(text, "Руль бортовой"), 1);
        QCOMPARE(occurrences(text, "Руль в ДП"), 0);
        QCOMPARE(occurrences(text, "Класс судна : О"), 1);
        QCOMPARE(occurrences(text, "Руль выступает над поверхностью воды : нет"), 1);
    }

    // The page names the choices the calculation was made with. Choices
    // changed since are no page of theirs: «Печать» asks first, and prints
    // only what it calculated again.
    void printsTheChoicesOfTheCalculation() {
        typeFirstExample();
        window->findChild<QRadioButton*>("optDP")->setChecked(true);
        window->findChild<QRadioButton*>("optL")->setChecked(true);
        window->findChild<QCheckBox*>("chkR")->setChecked(true);
        press("cmdOk");
        QString text;
        printOnePage(text);
        if (QTest::currentTestFailed()) {
            return;
        }
        QCOMPARE(occurrences(text, "Руль в ДП"), 1);
        QCOMPARE(occurrences(text, "Руль бортовой"), 0);
        QCOMPARE(occurrences(text, "Класс судна : Л"), 1);
        QCOMPARE(occurrences(text, "Руль выступает над поверхностью воды : да"), 1);

        window->findChild<QRadioButton*>("optM")->setChecked(true);
        window->findChild<QCheckBox*>("chkR")->setChecked(false);
        QVERIFY(answerMessageBox([&] { window->findChild<QPushButton*>("cmdPrint")->click(); },
                                 QStringLiteral("Отмена"))
                    .shown);
        QVERIFY(waitForPages(0).isEmpty());
        QVERIFY(answerMessageBox([&] { window->findChild<QPushButton*>("cmdPrint")->click(); },
                                 QStringLiteral("Рассчитать"))
                    .shown);
        const QStringList pages = waitForPages(1);
        QCOMPARE(pages.size(), 1);
        text = pdfText(pages[0]);
        QCOMPARE(occurrences(text, "Руль в ДП"), 1);
        QCOMPARE(occurrences(text, "Класс судна : М"), 1);
        QCOMPARE(occurrences(text, "Класс судна : Л"), 0);
        QCOMPARE(occurrences(text, "Руль выступает над поверхностью воды : нет"), 1);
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
        // Asked about the inputs changed, and declined: no page.
        QVERIFY(answerMessageBox([&] { window->findChild<QPushButton*>("cmdPrint")->click(); },
                                 QStringLiteral("Отмена"))
                    .shown);
        QVERIFY(waitForPages(0).isEmpty());
        // The inputs of the last calculation again: its page, whole.
        window->findChild<QLineEdit*>("txtxi")->setText("0,28");
        window->findChild<QLineEdit*>("txtV")->setText("7");
        press("cmdPrint");
        const QStringList pages = waitForPages(1);
        QCOMPARE(pages.size(), 1);
        const QString text = pdfText(pages[0]);
        QVERIFY(text.contains("123027,6"));
        QVERIFY(text.contains("0,28"));
        QVERIFY(!text.contains("0,4 "));
    }

    // The diagram window's «Печать»: chart, summary, the stock and the
    // steering gear, and the table as one page.
    void theDiagramPrintsItsPageAsOneJob() {
        typeFirstExample();
        press("cmdOk");
        press("cmdDiagram");
        ui::FrmDiagram* diagram = window->diagramWindow();
        QVERIFY(diagram);
        const MessageBoxSeen box =
            answerMessageBox([&] { diagram->findChild<QPushButton*>("cmdPrint")->click(); });
        QVERIFY2(!box.shown, qPrintable(box.text));
        const QStringList pages = waitForPages(1);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(pdfPages(pages[0]), 1);
        QVERIFY2(!pdfFonts(pages[0]).isEmpty(), "no fonts: the text became an image");
        const QString text = pdfText(pages[0]);
        for (const char* word : {"Момент на баллере руля", "Наибольший момент", "20,623",
                                 "5940,756", "-599,399", "Угол перекладки руля, градусы"}) {
            QVERIFY2(text.contains(QString::fromUtf8(word)), word);
        }
        // The section's lines may break anywhere between words.
        const QString words = text.simplified();
        for (const char* word : {"Баллер и рулевая машина", "Допускаемое напряжение кручения",
                                 "134,3 мм", "Главный рулевой привод", "0,2407 кВт"}) {
            QVERIFY2(words.contains(QString::fromUtf8(word)), word);
        }
    }

    void aQueueThatRefusesJobsGivesTheErrorBox() {
        const QString refused = runQueueTool("cupsreject", {queue});
        QVERIFY2(refused.isEmpty(), qPrintable(refused));
        const MessageBoxSeen box =
            answerMessageBox([&] { window->findChild<QPushButton*>("cmdPrint")->click(); });
        const QString accepted = runQueueTool("cupsaccept", {queue});
        QVERIFY2(accepted.isEmpty(), qPrintable(accepted));
        QVERIFY(box.shown);
        QCOMPARE(box.title, QStringLiteral("Ошибка выполнения"));
        QVERIFY2(box.text.contains("не принимает задания"), qPrintable(box.text));
        QVERIFY(window->isVisible());
        QVERIFY(window->isEnabled());
    }
};

QTEST_MAIN(PrintCupsTest)
#include "print_cups_test.moc"
