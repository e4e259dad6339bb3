// What the print service is asked before a job: a printer it does not know
// and one that takes jobs, through the test suite's own CUPS scheduler
// (scripts/test.sh starts it and names its job folder in
// RUDDER_CUPS_JOBS_DIR). A queue that refuses jobs is print_cups_test's.

#include "tests/ui/gui_support.h"
#include "ui/print/default_printer.h"

#include <QPrinterInfo>
#include <QTest>

using namespace rudder;
using namespace rudder::testdata;

class PrintServiceTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() {
        prepareGui();
        if (qEnvironmentVariable("RUDDER_CUPS_JOBS_DIR").isEmpty()) {
            QSKIP("no print service of the test suite's own: run scripts/test.sh");
        }
    }

    void theDefaultQueueTakesJobs() {
        const QPrinterInfo printer = ui::defaultPrinterTakingJobs();
        QVERIFY(!printer.isNull());
        QCOMPARE(ui::queueState(printer.printerName()), ui::QueueState::TakesJobs);
    }

    void aPrinterTheServiceDoesNotKnowIsNamedAsSuch() {
        const QString name = QStringLiteral("no-such-printer");
        QCOMPARE(ui::queueState(name), ui::QueueState::NoSuchQueue);
        try {
            ui::requireQueueTakesJobs(name);
            QFAIL("no error for a printer the service does not know");
        } catch (const Failure& error) {
            QCOMPARE(ui::printFailedText(error),
                     QStringLiteral("Печать не выполнена: служба печати не знает принтера "
                                    "«no-such-printer»."));
        }
    }
};

QTEST_MAIN(PrintServiceTest)
#include "print_service_test.moc"
