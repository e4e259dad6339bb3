// "Печать" with no print service to reach (its address points nowhere): the
// error box says so, and the program goes on with every input and result.

#include "frmMain.h"
#include "gui_support.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace rudder;
using namespace rudder::testing;

class PrintUnavailableTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { prepareGui(); }

    void noDefaultPrinterGivesTheErrorBoxAndKeepsEverything() {
        ui::FrmMain window;
        window.show();
        const std::pair<const char*, const char*> typed[] = {
            {"txtV", "7"},    {"txtN", "600000"}, {"txthval", "98"}, {"txthv", "65"},
            {"txtDv", "1,5"}, {"txtL", "60"},     {"txtB", "10"},    {"txtT", "3"},
            {"txtFp", "3"},   {"txtH", "2"},      {"txtbr", "1,5"},  {"txtJ", "1,33"},
            {"txtK", "0,25"}, {"txtz", "0,7"},    {"txtxi", "0,28"}};
        for (const auto& [name, text] : typed) {
            window.findChild<QLineEdit*>(name)->setText(text);
        }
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
        for (const auto& [name, text] : typed) {
            QCOMPARE(window.findChild<QLineEdit*>(name)->text(), QString::fromUtf8(text));
        }
    }
};

QTEST_MAIN(PrintUnavailableTest)
#include "print_unavailable_test.moc"
