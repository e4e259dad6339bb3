// The main window's behaviour: what "Вычислить" reads, writes and opens,
// the run-time error box, the Tab order and "Выход".

#include "frmMain.h"
#include "gui_support.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <map>
#include <memory>

using namespace rudder;
using namespace rudder::testing;
using ui::FlowState;
using ui::FrmMain;

namespace {

using Texts = std::map<QString, QString>;

const Texts firstExample = {
    {"txtV", "7"},    {"txtN", "600000"}, {"txthval", "98"}, {"txthv", "65"}, {"txtDv", "1,5"},
    {"txtL", "60"},   {"txtB", "10"},     {"txtT", "3"},     {"txtFp", "3"},  {"txtH", "2"},
    {"txtbr", "1,5"}, {"txtJ", "1,33"},   {"txtK", "0,25"},  {"txtz", "0,7"}, {"txtxi", "0,28"},
};
const Texts firstResults = {
    {"txtPP", "123027,6"},  {"txtY", "0,04828799"},    {"txtMP", "5940,756"},
    {"txtPZ", "46089,05"},  {"txtYz", "-0,701712"},    {"txtMZ", "-32341,24"},
    {"txtPZa", "22509,94"}, {"txtYx", "-0,002914891"}, {"txtMZa", "-65,61401"},
};

const Texts secondExample = {
    {"txtV", "10"}, {"txtN", "1500000"}, {"txthval", "97"}, {"txthv", "60"},  {"txtDv", "2,2"},
    {"txtL", "80"}, {"txtB", "12"},      {"txtT", "4"},     {"txtFp", "5"},   {"txtH", "2,5"},
    {"txtbr", "2"}, {"txtJ", "1,25"},    {"txtK", "0,3"},   {"txtz", "0,65"}, {"txtxi", "0,27"},
};
const Texts secondResults = {
    {"txtPP", "285761,4"},  {"txtY", "-0,01145238"}, {"txtMP", "-3272,647"},
    {"txtPZ", "152870,5"},  {"txtYz", "-0,8114523"}, {"txtMZ", "-124047,2"},
    {"txtPZa", "50073,01"}, {"txtYx", "-0,0823471"}, {"txtMZa", "-4123,367"},
};

const char* const resultFields[] = {"txtPP",  "txtMP", "txtPZ", "txtMZ", "txtPZa",
                                    "txtMZa", "txtY",  "txtYz", "txtYx"};

Texts with(Texts texts, const QString& field, const QString& text) {
    texts[field] = text;
    return texts;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FrmMain> window;

    QLineEdit* edit(const QString& name) { return window->findChild<QLineEdit*>(name); }
    template <typename T> T* control(const char* name) { return window->findChild<T*>(name); }

    void type(const Texts& texts) {
        for (const auto& [name, text] : texts) {
            typeInto(edit(name), text);
        }
    }

    Texts results() {
        Texts out;
        for (const char* name : resultFields) {
            out[name] = edit(name)->text();
        }
        return out;
    }

    Texts inputs() {
        Texts out;
        for (const auto& [name, text] : firstExample) {
            out[name] = edit(name)->text();
        }
        return out;
    }

    void press(const char* button) {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }

    // A message box that "Вычислить" opens, answered.
    MessageBoxSeen calculate() {
        return answerMessageBox([this] { press("cmdOk"); });
    }

private slots:
    void initTestCase() { prepareGui(); }

    void init() {
        window = std::make_unique<FrmMain>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
    }

    void cleanup() {
        if (QWidget* child = window->flow().child()) {
            child->close();
        }
        window.reset();
        settle();
    }

    void opensEmptyWithTheDesignedChoices() {
        QCOMPARE(window->windowTitle(), QStringLiteral("Расчет  рулей"));
        for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
            QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName()));
        }
        QCOMPARE(window->findChildren<QLineEdit*>().size(), 24);
        QVERIFY(control<QRadioButton>("optBort")->isChecked());
        QVERIFY(control<QRadioButton>("optO")->isChecked());
        for (const char* name : {"optDP", "optM", "optP", "optL"}) {
            QVERIFY2(!control<QRadioButton>(name)->isChecked(), name);
        }
        QVERIFY(!control<QCheckBox>("chkR")->isChecked());
        QTRY_COMPARE(QApplication::focusWidget(), edit("txtV"));
        QVERIFY(window->isEnabled());
        QCOMPARE(window->flow().state(), FlowState::MainActive);
    }

    void workedExamplesGiveTheirNineResults_data() {
        QTest::addColumn<bool>("second");
        QTest::newRow("side rudder, class O") << false;
        QTest::newRow("centre plane, class P above water") << true;
    }

    void workedExamplesGiveTheirNineResults() {
        QFETCH(bool, second);
        type(second ? secondExample : firstExample);
        if (second) {
            QTest::mouseClick(control<QRadioButton>("optDP"), Qt::LeftButton);
            QTest::mouseClick(control<QRadioButton>("optP"), Qt::LeftButton);
            QTest::mouseClick(control<QCheckBox>("chkR"), Qt::LeftButton);
        }
        QWidget* focus = window->focusWidget();
        // Clicked from the keyboard's side, so that only the handler could move the focus.
        QVERIFY(!answerMessageBox([this] { control<QPushButton>("cmdOk")->click(); }).shown);
        QCOMPARE(results(), second ? secondResults : firstResults);
        QCOMPARE(window->flow().state(), FlowState::MainActive);
        QCOMPARE(window->focusWidget(), focus);
    }

    void secondCalculationOverwritesAllNine() {
        type(firstExample);
        calculate();
        type(secondExample);
        control<QRadioButton>("optDP")->setChecked(true);
        control<QRadioButton>("optL")->setChecked(true);
        control<QCheckBox>("chkR")->setChecked(true);
        calculate();
        QCOMPARE(results(), secondResults);
    }

    void rangeFailureOpensItsMessageAndKeepsTheResults_data() {
        QTest::addColumn<Texts>("texts");
        QTest::addColumn<QString>("message");
        QTest::newRow("X̄ below") << with(firstExample, "txtxi", "0,2499999") << "frmX";
        QTest::newRow("X̄ above") << with(firstExample, "txtxi", "0,3000001") << "frmX";
        QTest::newRow("λ below") << with(firstExample, "txtJ", "0,8499999") << "frmJ";
        QTest::newRow("λ above") << with(firstExample, "txtJ", "3,0000002") << "frmJ";
        QTest::newRow("both: X̄ first")
            << with(with(firstExample, "txtxi", "0,5"), "txtJ", "5") << "frmX";
        QTest::newRow("X̄ out, bad K unread")
            << with(with(firstExample, "txtxi", "0,1"), "txtK", "abc") << "frmX";
        QTest::newRow("X̄ out, empty br unread")
            << with(with(firstExample, "txtxi", "0,1"), "txtbr", "") << "frmX";
    }

    void rangeFailureOpensItsMessageAndKeepsTheResults() {
        QFETCH(Texts, texts);
        QFETCH(QString, message);
        type(firstExample);
        calculate();
        type(texts);

        QVERIFY(!calculate().shown); // a range message is no error box
        QPointer<QWidget> child = window->flow().child();
        QVERIFY(child);
        QCOMPARE(child->objectName(), message);
        QVERIFY(child->isVisible());
        QVERIFY(!window->isEnabled());
        QCOMPARE(window->flow().state(), FlowState::ChildOpen);
        QCOMPARE(results(), firstResults);

        QTest::mouseClick(child->findChild<QPushButton*>("cmdCloseJ"), Qt::LeftButton);
        settle();
        QVERIFY(!child);
        QVERIFY(window->isEnabled());
        QCOMPARE(window->flow().state(), FlowState::MainActive);
        QCOMPARE(results(), firstResults);
    }

    void runTimeErrorKeepsTheProgramAndEveryInput_data() {
        QTest::addColumn<Texts>("texts");
        QTest::addColumn<QString>("failingField");
        QTest::addColumn<QString>("says");
        QTest::newRow("empty V") << with(firstExample, "txtV", "") << "txtV"
                                 << "«Скорость судна»: текст не является числом";
        QTest::newRow("K not a number, X̄ in range")
            << with(firstExample, "txtK", "abc") << "txtK"
            << "«Коэффициент компенсации»: текст не является числом";
        QTest::newRow("N beyond a single") << with(firstExample, "txtN", "1e39") << "txtN"
                                           << "«Мощность дизеля»: число вне допустимого диапазона";
        QTest::newRow("V zero") << with(firstExample, "txtV", "0") << ""
                                << "Деление на ноль при вычислении упора гребного винта";
        QTest::newRow("D zero") << with(firstExample, "txtDv", "0") << ""
                                << "Деление на ноль при вычислении коэффициента нагрузки";
        QTest::newRow("λ -2: no range message")
            << with(firstExample, "txtJ", "-2") << ""
            << "Деление на ноль при вычислении коэффициента подъемной силы";
        QTest::newRow("negative volume") << with(firstExample, "txtT", "-3") << ""
                                         << "Корень из отрицательного числа";
    }

    void runTimeErrorKeepsTheProgramAndEveryInput() {
        QFETCH(Texts, texts);
        QFETCH(QString, failingField);
        QFETCH(QString, says);
        type(firstExample);
        calculate();
        type(texts);

        const MessageBoxSeen box = calculate();
        QVERIFY(box.shown);
        QCOMPARE(box.title, QStringLiteral("Ошибка выполнения"));
        QVERIFY2(box.text.contains(says), qPrintable(box.text));
        QVERIFY(!window->flow().child());
        QVERIFY(window->isEnabled());
        QCOMPARE(window->flow().state(), FlowState::MainActive);
        QCOMPARE(results(), firstResults);
        for (const auto& [name, text] : texts) {
            QCOMPARE(edit(name)->text(), text);
        }
        if (!failingField.isEmpty()) {
            QLineEdit* field = edit(failingField);
            QCOMPARE(window->focusWidget(), field);
            QCOMPARE(field->selectedText(), field->text());
        }
        // ...and it still calculates.
        type(firstExample);
        QVERIFY(!calculate().shown);
        QCOMPARE(results(), firstResults);
    }

    void calculatingAtOnceAfterStartNamesTheFirstFieldRead() {
        const MessageBoxSeen box = calculate();
        QVERIFY(box.shown);
        QVERIFY2(box.text.contains("«Относительное удлинение руля»"), qPrintable(box.text));
        QVERIFY(!window->flow().child());
        QCOMPARE(results(), (Texts{{"txtPP", ""},
                                   {"txtMP", ""},
                                   {"txtPZ", ""},
                                   {"txtMZ", ""},
                                   {"txtPZa", ""},
                                   {"txtMZa", ""},
                                   {"txtY", ""},
                                   {"txtYz", ""},
                                   {"txtYx", ""}}));
        QCOMPARE(window->focusWidget(), edit("txtJ"));
    }

    void tabWalksTheDesignedOrder() {
        const QStringList expected = {
            "txtV",  "txtN",  "txtL",   "txtB",     "txtT",  "txthval",  "txthv", "txtDv",
            "txtFp", "txtH",  "txtbr",  "txtJ",     "txtK",  "txtz",     "txtxi", "optBort",
            "optO",  "chkR",  "cmdOk",  "cmdPrint", "cmdO",  "cmdClose", "txtPP", "txtMP",
            "txtPZ", "txtMZ", "txtPZa", "txtMZa",   "txtYx", "txtYz",    "txtY",  "txtV"};
        // Tab stops at the checked button of each option group only, so with
        // the start choices optDP, optP, optL and optM are passed over.
        edit("txtV")->setFocus();
        QStringList walked;
        for (int i = 0; i < expected.size(); ++i) {
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            walked << focus->objectName();
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QCOMPARE(walked, expected);
    }

    void optMHasTheLastTabPlace() {
        control<QRadioButton>("optM")->setChecked(true);
        edit("txtY")->setFocus();
        QTest::keyClick(edit("txtY"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("optM"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtV"));
    }

    void enterAndEscPressNoButtonFromAField() {
        type(firstExample);
        QTest::keyClick(edit("txtxi"), Qt::Key_Return);
        QTest::keyClick(edit("txtxi"), Qt::Key_Escape);
        QCOMPARE(results()["txtPP"], QString());
        QVERIFY(window->isVisible());
    }

    void exitEndsTheProgram() {
        QSignalSpy ended(&window->flow(), &ui::WindowFlow::ended);
        press("cmdClose");
        QCOMPARE(ended.count(), 1);
        QVERIFY(!window->isVisible());
        QCOMPARE(window->flow().state(), FlowState::Ended);
    }
};

QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
