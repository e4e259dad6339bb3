// "Печать" with no print service to reach (its address points nowhere): the
// error box says so, and the program goes on with every input and result.

#include "frmMain.h"
#include "gui_support.h"
#include "typed_examples.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace rudder;
using namespace rudder::testdata;

class PrintUnavailableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareGui(); }

    void noDefaultPrinterGivesTheErrorBoxAndKeepsEverything() {
        ui::FrmMain window;
        window.show();
        setTexts(window, typedFirstExample);
        window.findChild<QPushButton*>("cmdOk")->click();
        QCOMPARE(window.findChild<QLineEdit*>("txtPP")->text(), QStringLiteral("123027,6"));

        const MessageBoxSeen box =
            answerMessageBox([&] { window.findChild<QPushButton*>("cmdPrint")->click(); });
        QVERIFY(box.shown);
        QCOMPARE(box.title, QStringLiteral("Ошибка выполнения"));
        QVERIFY2(box.text.contains("Печать не выполнена"), qPrintable(box.text));
        QVERIFY2(box.text.contains("принтер по умолчанию"), qPrintable(box.text));

        QVERIFY(window.isVisible());
        QVERIFY(window.isEnabled());
        QCOMPARE(window.flow().state(), ui::FlowState::MainActive);
        QCOMPARE(window.findChild<QLineEdit*>("txtPP")->text(), QStringLiteral("123027,6"));
        for (const auto& [name, text] : typedFirstExample) {
            QCOMPARE(window.findChild<QLineEdit*>(name)->text(), text);
        }
    }
};

QTEST_MAIN(PrintUnavailableTest)
#include "print_unavailable_test.moc"
