// "Печать" with no print service to reach (its address points nowhere): the
// error box says so, and the program goes on with every input and result.
// The same for the diagram window's "Печать".

#include "tests/ui/gui_support.h"
#include "tests/ui/typed_examples.h"
#include "ui/diagram/frmDiagram.h"
#include "ui/main/frmMain.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace rudder;
using namespace rudder::testdata;

// Both tests first calculate the first example in a main window, then press a print button, the
// main window's or the diagram's. The failure has to end in an error box, with the windows still
// usable.
class PrintUnavailableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareGui(); }

    void noDefaultPrinterGivesTheErrorBoxAndKeepsEverything() {
        ui::FrmMain window;
        window.show();
        setTexts(window, typedFirstExample);
        window.findChild<QPushButton*>("cmdOk")->click();
        // Makes sure there is a result to lose: the same text is expected again after the failed
        // print.
        QCOMPARE(window.findChild<QLineEdit*>("txtPP")->text(), QStringLiteral("123027,6"));

        // The box comes up during the click, so the click is handed over as a function and what
        // the box said comes back for checking.
        const MessageBoxSeen box =
            answerMessageBox([&] { window.findChild<QPushButton*>("cmdPrint")->click(); });
        QVERIFY(box.shown);
        QCOMPARE(box.title, QStringLiteral("Ошибка выполнения"));
        QVERIFY2(box.text.contains("Печать не выполнена"), qPrintable(box.text));
        QVERIFY2(box.text.contains("принтер по умолчанию"), qPrintable(box.text));

        QVERIFY(window.isVisible());
        QVERIFY(window.isEnabled());
        // The flow must be back at the main window, with no child left open by the failure.
        QCOMPARE(window.flow().state(), ui::FlowState::MainActive);
        QCOMPARE(window.findChild<QLineEdit*>("txtPP")->text(), QStringLiteral("123027,6"));
        for (const auto& [name, text] : typedFirstExample) {
            QCOMPARE(window.findChild<QLineEdit*>(name)->text(), text);
        }
    }

    // The diagram's «Печать» meets the same checks and says the same.
    void theDiagramWindowSaysSoToo() {
        ui::FrmMain window;
        window.show();
        setTexts(window, typedFirstExample);
        window.findChild<QPushButton*>("cmdOk")->click();
        window.findChild<QPushButton*>("cmdDiagram")->click();
        ui::FrmDiagram* diagram = window.diagramWindow();
        // Ends the test if the diagram did not open, before its button is looked up.
        QVERIFY(diagram);

        const MessageBoxSeen box =
            answerMessageBox([&] { diagram->findChild<QPushButton*>("cmdPrint")->click(); });
        QVERIFY(box.shown);
        QCOMPARE(box.title, QStringLiteral("Ошибка выполнения"));
        QVERIFY2(box.text.contains("Печать не выполнена"), qPrintable(box.text));
        QVERIFY2(box.text.contains("принтер по умолчанию"), qPrintable(box.text));
        QVERIFY(diagram->isVisible());
        // The main window must take input again while the diagram stays open.
        QVERIFY(window.isEnabled());
    }
};

// Supplies main() with the application object that widgets need before any can be made.
QTEST_MAIN(PrintUnavailableTest)
#include "print_unavailable_test.moc"
