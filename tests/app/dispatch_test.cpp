// Where the program goes with its arguments: to the command line when the
// first is one of its own options or looks like one, otherwise to Qt and the
// window, which opens the design that is left once Qt has taken its own
// options out.

#include "app/command_line.h"
#include "ui/main/start_design.h"

#include <QApplication>
#include <QTest>

class DispatchTest : public QObject {
    Q_OBJECT

private slots:
    void firstArgumentChoosesTheWay_data();
    void firstArgumentChoosesTheWay();
};

namespace {

// A command line as main receives it: the program's name first, and
// writable strings, as Qt takes its options out of them.
struct Arguments {
    explicit Arguments(const QStringList& list) {
        for (const QString& a : QStringList{"rudder-loads"} + list) {
            bytes.push_back(a.toLocal8Bit());
        }
        for (QByteArray& b : bytes) {
            pointers.push_back(b.data());
        }
        pointers.push_back(nullptr);
        argc = static_cast<int>(bytes.size());
    }
    std::vector<QByteArray> bytes;
    std::vector<char*> pointers;
    int argc = 0;
};

} // namespace

void DispatchTest::firstArgumentChoosesTheWay_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("commandLine");
    QTest::addColumn<QString>("design"); // that the window opens
    for (const char* option : {"--calc", "--report", "--diagram", "--help", "-h", "--version"}) {
        QTest::newRow(option) << QStringList{option, "a.rudder"} << true << QString();
    }
    QTest::newRow("unknown long option") << QStringList{"--cacl", "a.csv"} << true << QString();
    QTest::newRow("option with its value") << QStringList{"--calc=a.csv"} << true << QString();

    QTest::newRow("nothing") << QStringList{} << false << QString();
    QTest::newRow("design") << QStringList{"a.rudder"} << false << "a.rudder";
    QTest::newRow("design, then an option")
        << QStringList{"a.rudder", "--calc"} << false << "a.rudder";
    QTest::newRow("session manager")
        << QStringList{"-session", "10d2e4f5a6b7c8000170000000010", "a.rudder"} << false
        << "a.rudder";
    QTest::newRow("session manager alone")
        << QStringList{"-session", "10d2e4f5a6b7c8000170000000010"} << false << QString();
    QTest::newRow("style") << QStringList{"-style", "fusion", "a.rudder"} << false << "a.rudder";
    QTest::newRow("style with its value") << QStringList{"-style=fusion"} << false << QString();
    QTest::newRow("name beginning with a dash")
        << QStringList{"--", "-a.rudder"} << false << "-a.rudder";
    QTest::newRow("options end") << QStringList{"--"} << false << QString();
    QTest::newRow("short option of no one") << QStringList{"-x", "a.rudder"} << false << "a.rudder";
    QTest::newRow("lone dash") << QStringList{"-"} << false << QString();
    QTest::newRow("empty argument") << QStringList{""} << false << QString();
}

void DispatchTest::firstArgumentChoosesTheWay() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, commandLine);
    QFETCH(QString, design);
    Arguments given(arguments);
    QCOMPARE(rudder::cli::wantsCommandLine(given.argc, given.pointers.data()), commandLine);
    if (!commandLine) {
        const QApplication app(given.argc, given.pointers.data());
        QCOMPARE(rudder::ui::designArgument(QApplication::arguments()), design);
    }
}

QTEST_APPLESS_MAIN(DispatchTest)
#include "dispatch_test.moc"
