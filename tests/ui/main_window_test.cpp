// The main window's behaviour: what "Вычислить" reads, writes and opens,
// the Tab order and "Выход". The run-time error box for each bad text and
// each arithmetic fault is bad_input_test's.

#include "core/choices.h"
#include "core/fields.h"
#include "tests/ui/gui_support.h"
#include "tests/ui/typed_examples.h"
#include "ui/main/frmMain.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QPointer>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>
#include <memory>

using namespace rudder;
using namespace rudder::testdata;
using ui::FlowState;
using ui::FrmMain;

namespace {

using Texts = FieldTexts;

// A design's three choices and the controls that must show them.
struct ChoicesShown {
    const char* name;
    RudderPlacement placement;
    ShipClass shipClass;
    bool aboveWater;
    // Object names of the two radio buttons the design must check; every other button of the same
    // group must then be off.
    const char* placementOption;
    const char* classOption;
};

// The rows use each ship class once and pair each placement with both values of aboveWater, so a
// control wired to the wrong choice can't pass by coincidence.
const ChoicesShown choicesShown[] = {
    {"side, О", RudderPlacement::Side, ShipClass::O, false, "optBort", "optO"},
    {"centre plane, М, above", RudderPlacement::CentrePlane, ShipClass::M, true, "optDP", "optM"},
    {"side, Р, above", RudderPlacement::Side, ShipClass::P, true, "optBort", "optP"},
    {"centre plane, Л", RudderPlacement::CentrePlane, ShipClass::L, false, "optDP", "optL"},
};

// The size is passed on because a string_view need not end in a null character.
QString qt(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Takes the map by value, so the shared example stays as it was. Calls nest to change two fields:
// with(with(example, "txtxi", "0,5"), "txtJ", "5").
Texts with(Texts texts, const QString& field, const QString& text) {
    texts[field] = text;
    return texts;
}

} // namespace

// Drives a real FrmMain through its child widgets, found by object name. QtTest calls init() and
// cleanup() around every test and every data row, so each starts with a fresh window and the start
// choices; nothing typed or calculated carries over. Tests usually type texts, press "Вычислить"
// through calculate(), then compare the nine result fields, the flow state and the focus.
class MainWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FrmMain> window;

    // The name must be that of an existing QLineEdit: findChild gives null otherwise, and callers
    // use the result unchecked.
    QLineEdit* edit(const QString& name) { return window->findChild<QLineEdit*>(name); }
    template <typename T> T* control(const char* name) { return window->findChild<T*>(name); }

    // Fills just the fields named in texts. Option buttons and the check box are not part of the
    // map, so a test sets those itself.
    void type(const Texts& texts) {
        for (const auto& [name, text] : texts) {
            typeInto(edit(name), text);
        }
    }

    // Gives the fields back in the same map type as the expected examples, so one QCOMPARE covers
    // all nine.
    Texts results() {
        Texts out;
        for (const char* name : resultWidgetNames) {
            out[name] = edit(name)->text();
        }
        return out;
    }

    Texts inputs() {
        Texts out;
        for (const auto& [name, text] : typedFirstExample) {
            out[name] = edit(name)->text();
        }
        return out;
    }

    void press(const char* button) {
        QTest::mouseClick(control<QPushButton>(button), Qt::LeftButton);
    }

    // A message box that "Вычислить" opens, answered.
    MessageBoxSeen calculate() {
        // The press is handed over as a callable because a modal box keeps its own event loop: the
        // click would not return until somebody answered the box.
        return answerMessageBox([this] { press("cmdOk"); });
    }

private slots:
    void initTestCase() { prepareGui(); }

    void init() {
        window = std::make_unique<FrmMain>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // Comes after the wait for exposure. Activation is up to the window system and may arrive
        // later, so a test that needs application-wide focus has to wait for it or set it.
        window->activateWindow();
    }

    // Runs after a failed test too, when a range message may still be open. The child is closed
    // first, while the window whose flow() leads to it still exists.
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
        // Also guards the loop above, which would pass without checking anything if no field were
        // found.
        QCOMPARE(window->findChildren<QLineEdit*>().size(),
                 qsizetype(inputFields.size() + resultFields.size()));
        QVERIFY(control<QRadioButton>("optBort")->isChecked());
        QVERIFY(control<QRadioButton>("optO")->isChecked());
        for (const char* name : {"optDP", "optM", "optP", "optL"}) {
            QVERIFY2(!control<QRadioButton>(name)->isChecked(), name);
        }
        QVERIFY(!control<QCheckBox>("chkR")->isChecked());
        // Polls instead of comparing once, since focusWidget() stays null until the window has
        // become active.
        QTRY_COMPARE(QApplication::focusWidget(), edit("txtV"));
        QVERIFY(window->isEnabled());
        QCOMPARE(window->flow().state(), FlowState::MainActive);
    }

    void eachChoiceIsShownAndReadThroughItsControl_data() {
        // The row carries an index, as an int column needs no metatype declaration for
        // ChoicesShown.
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(std::size(choicesShown)); ++i) {
            QTest::newRow(choicesShown[i].name) << i;
        }
    }

    void eachChoiceIsShownAndReadThroughItsControl() {
        QFETCH(int, index);
        const ChoicesShown& c = choicesShown[index];
        Design design;
        design.placement = c.placement;
        design.shipClass = c.shipClass;
        design.aboveWater = c.aboveWater;
        window->showDesign(design);
        for (const char* name : {"optBort", "optDP"}) {
            // Compares both ways: in the second row optDP must be on and optBort off, so a button
            // left on by mistake fails as well.
            QCOMPARE(control<QRadioButton>(name)->isChecked(),
                     qstrcmp(name, c.placementOption) == 0);
        }
        for (const char* name : {"optO", "optM", "optP", "optL"}) {
            QCOMPARE(control<QRadioButton>(name)->isChecked(), qstrcmp(name, c.classOption) == 0);
        }
        QCOMPARE(control<QCheckBox>("chkR")->isChecked(), c.aboveWater);

        // And back: the user's clicks are what design() reads.
        window->showDesign(Design());
        QTest::mouseClick(control<QRadioButton>(c.placementOption), Qt::LeftButton);
        QTest::mouseClick(control<QRadioButton>(c.classOption), Qt::LeftButton);
        // A click toggles the box, so it is made only when the box should end up checked. This
        // relies on the default Design leaving it clear.
        if (c.aboveWater) {
            QTest::mouseClick(control<QCheckBox>("chkR"), Qt::LeftButton);
        }
        const Design read = window->design();
        QCOMPARE(read.placement, c.placement);
        QCOMPARE(read.shipClass, c.shipClass);
        QCOMPARE(read.aboveWater, c.aboveWater);
    }

    // The form's captions of the choices say what the tables say.
    void choiceCaptionsAreTheTables() {
        QCOMPARE(control<QGroupBox>("FrameR")->title(), qt(placementChoice.caption));
        QCOMPARE(control<QGroupBox>("FrameK")->title(), qt(shipClassChoice.caption));
        QCOMPARE(control<QCheckBox>("chkR")->text(), qt(aboveWaterChoice.caption));
        const std::pair<const char*, ShipClass> classes[] = {{"optO", ShipClass::O},
                                                             {"optM", ShipClass::M},
                                                             {"optP", ShipClass::P},
                                                             {"optL", ShipClass::L}};
        for (const auto& [name, value] : classes) {
            // The form may put the class letter in quotes and pad it with spaces; both are dropped
            // before the comparison with the table's spelling. text() returns a copy, so the
            // button itself doesn't change.
            QCOMPARE(control<QRadioButton>(name)->text().remove('"').trimmed(),
                     qt(spellingOf(shipClassChoice, value).russian));
        }
        // The form puts "Руль " before the spelling; the table holds only the part after it.
        QCOMPARE(control<QRadioButton>("optBort")->text(),
                 "Руль " + qt(spellingOf(placementChoice, RudderPlacement::Side).russian));
        QCOMPARE(control<QRadioButton>("optDP")->text(),
                 "Руль " + qt(spellingOf(placementChoice, RudderPlacement::CentrePlane).russian));
    }

    void workedExamplesGiveTheirNineResults_data() {
        QTest::addColumn<bool>("second");
        QTest::newRow("side rudder, class O") << false;
        QTest::newRow("centre plane, class P above water") << true;
    }

    void workedExamplesGiveTheirNineResults() {
        QFETCH(bool, second);
        // The first example needs no clicks, because the start choices are already optBort, optO
        // and a clear chkR.
        type(second ? typedSecondExample : typedFirstExample);
        if (second) {
            QTest::mouseClick(control<QRadioButton>("optDP"), Qt::LeftButton);
            QTest::mouseClick(control<QRadioButton>("optP"), Qt::LeftButton);
            QTest::mouseClick(control<QCheckBox>("chkR"), Qt::LeftButton);
        }
        // Taken after the option clicks, which may move the focus themselves.
        QWidget* focus = window->focusWidget();
        // Clicked from the keyboard's side, so that only the handler could move the focus.
        QVERIFY(!answerMessageBox([this] { control<QPushButton>("cmdOk")->click(); }).shown);
        QCOMPARE(results(), second ? secondExampleResults : firstExampleResults);
        QCOMPARE(window->flow().state(), FlowState::MainActive);
        QCOMPARE(window->focusWidget(), focus);
    }

    void secondCalculationOverwritesAllNine() {
        type(typedFirstExample);
        calculate();
        type(typedSecondExample);
        control<QRadioButton>("optDP")->setChecked(true);
        // Class L here, where the worked example takes P: the same nine results are expected of
        // both.
        control<QRadioButton>("optL")->setChecked(true);
        control<QCheckBox>("chkR")->setChecked(true);
        calculate();
        QCOMPARE(results(), secondExampleResults);
    }

    void rangeFailureOpensItsMessageAndKeepsTheResults_data() {
        QTest::addColumn<Texts>("texts");
        QTest::addColumn<QString>("message");
        // The first four texts lie just outside 0.25 to 0.3 for X̄ and 0.85 to 3 for λ. 3,0000002
        // still differs from 3 in single precision, where 3,0000001 would round to 3.
        QTest::newRow("X̄ below") << with(typedFirstExample, "txtxi", "0,2499999") << "frmX";
        QTest::newRow("X̄ above") << with(typedFirstExample, "txtxi", "0,3000001") << "frmX";
        QTest::newRow("λ below") << with(typedFirstExample, "txtJ", "0,8499999") << "frmJ";
        QTest::newRow("λ above") << with(typedFirstExample, "txtJ", "3,0000002") << "frmJ";
        // λ is the first field read, yet with both values out of range it is the message for X̄
        // that must open.
        QTest::newRow("both: X̄ first")
            << with(with(typedFirstExample, "txtxi", "0,5"), "txtJ", "5") << "frmX";
        // The range message must come before K is parsed; otherwise "abc" would bring up an error
        // box instead of frmX.
        QTest::newRow("X̄ out, bad K unread")
            << with(with(typedFirstExample, "txtxi", "0,1"), "txtK", "abc") << "frmX";
        QTest::newRow("X̄ out, empty br unread")
            << with(with(typedFirstExample, "txtxi", "0,1"), "txtbr", "") << "frmX";
    }

    void rangeFailureOpensItsMessageAndKeepsTheResults() {
        QFETCH(Texts, texts);
        QFETCH(QString, message);
        // A good calculation first fills the results. Were they still empty, the later comparison
        // couldn't tell kept results from cleared ones.
        type(typedFirstExample);
        calculate();
        type(texts);

        QVERIFY(!calculate().shown); // a range message is no error box
        // A QPointer turns null when its widget is deleted, which lets the test check below that
        // closing really destroyed the message.
        QPointer<QWidget> child = window->flow().child();
        QVERIFY(child);
        QCOMPARE(child->objectName(), message);
        QVERIFY(child->isVisible());
        QVERIFY(!window->isEnabled());
        QCOMPARE(window->flow().state(), FlowState::ChildOpen);
        QCOMPARE(results(), firstExampleResults);

        // Both messages, frmX and frmJ, name their closing button cmdCloseJ.
        QTest::mouseClick(child->findChild<QPushButton*>("cmdCloseJ"), Qt::LeftButton);
        settle();
        QVERIFY(!child);
        QVERIFY(window->isEnabled());
        QCOMPARE(window->flow().state(), FlowState::MainActive);
        QCOMPARE(results(), firstExampleResults);
    }

    void calculatingAtOnceAfterStartNamesTheFirstFieldRead() {
        const MessageBoxSeen box = calculate();
        QVERIFY(box.shown);
        QVERIFY2(box.text.contains("«Относительное удлинение руля»"), qPrintable(box.text));
        // The error box is not a flow child, unlike the range messages.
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
        // The focus must have moved to the field the box named, from txtV where the window starts.
        QCOMPARE(window->focusWidget(), edit("txtJ"));
    }

    void tabWalksTheDesignedOrder() {
        // Ends with txtV again to show that the order closes into a ring: 32 stops, then the first
        // once more.
        const QStringList expected = {"txtV",  "txtN",     "txtL",   "txtB",     "txtT",  "txthval",
                                      "txthv", "txtDv",    "txtFp",  "txtH",     "txtbr", "txtJ",
                                      "txtK",  "txtz",     "txtxi",  "optBort",  "optO",  "chkR",
                                      "cmdOk", "cmdPrint", "cmdO",   "cmdClose", "txtPP", "txtMP",
                                      "txtPZ", "txtMZ",    "txtPZa", "txtMZa",   "txtYx", "txtYz",
                                      "txtY",  "cmdFile",  "txtV"};
        // Tab stops at the checked button of each option group only, so with
        // the start choices optDP, optP, optL and optM are passed over.
        edit("txtV")->setFocus();
        QStringList walked;
        for (int i = 0; i < expected.size(); ++i) {
            // Looked up afresh on each step, because the key must go to the widget that has the
            // focus now. The name is noted before Tab is sent, so the walk begins with txtV
            // itself.
            QWidget* focus = QApplication::focusWidget();
            QVERIFY(focus);
            walked << focus->objectName();
            QTest::keyClick(focus, Qt::Key_Tab);
        }
        QCOMPARE(walked, expected);
    }

    // optM has its place after txtY, apart from optO. With the start choices it is skipped and Tab
    // goes from txtY straight to cmdFile; checked, it becomes a stop between them.
    void optMAndThenFileEndTheTabOrder() {
        control<QRadioButton>("optM")->setChecked(true);
        edit("txtY")->setFocus();
        QTest::keyClick(edit("txtY"), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("optM"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("cmdFile"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtV"));
    }

    // The typed texts are a valid example, so a calculation set off by Enter would show in txtPP.
    // Esc must not close the window, as it would a plain dialog.
    void enterAndEscPressNoButtonFromAField() {
        type(typedFirstExample);
        QTest::keyClick(edit("txtxi"), Qt::Key_Return);
        QTest::keyClick(edit("txtxi"), Qt::Key_Escape);
        QCOMPARE(results()["txtPP"], QString());
        QVERIFY(window->isVisible());
    }

    void exitEndsTheProgram() {
        // The spy has to exist before the press, since it records only signals emitted after it
        // was made.
        QSignalSpy ended(&window->flow(), &ui::WindowFlow::ended);
        press("cmdClose");
        QCOMPARE(ended.count(), 1);
        QVERIFY(!window->isVisible());
        // The window is hidden but not destroyed, as the test still owns it, so its flow can be
        // asked for the final state.
        QCOMPARE(window->flow().state(), FlowState::Ended);
    }
};

// Supplies main() with the application object and runs the private slots. The .moc file is
// included below because a Q_OBJECT class defined in a .cpp needs its generated code in the same
// translation unit.
QTEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
