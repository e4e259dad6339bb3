// The flow between the main window and its children: one child at a time,
// shown without a modal loop over the disabled main window, built afresh on
// each opening, and closed by its button or by the window manager alike.

#include "tests/ui/gui_support.h"
#include "ui/main/frmMain.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <memory>

using namespace rudder;
using namespace rudder::testdata;
using ui::ChildWindow;
using ui::FlowState;

class WindowFlowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ui::FrmMain> window;

    QPushButton* button(const char* name) { return window->findChild<QPushButton*>(name); }
    ui::WindowFlow& flow() { return window->flow(); }

private slots:
    void initTestCase() { prepareGui(); }

    void init() {
        window = std::make_unique<ui::FrmMain>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() {
        window.reset();
        settle();
    }

    void eachChildOpensOverTheDisabledMainAndClosesByItsButton_data() {
        QTest::addColumn<int>("which");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("closeButton");
        QTest::newRow("X̄ message") << int(ChildWindow::SectionPositionMessage) << "frmX"
                                   << "cmdCloseJ";
        QTest::newRow("λ message") << int(ChildWindow::AspectRatioMessage) << "frmJ"
                                   << "cmdCloseJ";
        QTest::newRow("About") << int(ChildWindow::About) << "frmO"
                               << "cmdCloseO";
    }

    void eachChildOpensOverTheDisabledMainAndClosesByItsButton() {
        QFETCH(int, which);
        QFETCH(QString, name);
        QFETCH(QString, closeButton);
        for (int opening = 0; opening < 2; ++opening) {
            flow().openChild(ChildWindow(which));
            QPointer<QWidget> child = flow().child();
            QVERIFY(child);
            QCOMPARE(child->objectName(), name);
            QVERIFY(child->isVisible());
            QVERIFY(!child->parentWidget()); // no owner window
            QVERIFY(!window->isEnabled());
            QCOMPARE(flow().state(), FlowState::ChildOpen);
            // A child built afresh holds nothing of an earlier opening.
            QVERIFY(!child->property("opened before").isValid());
            child->setProperty("opened before", true);
            // The focus goes to its only control that takes it, the button.
            QCOMPARE(child->focusWidget(), child->findChild<QPushButton*>(closeButton));

            QTest::mouseClick(child->findChild<QPushButton*>(closeButton), Qt::LeftButton);
            settle();
            QVERIFY(!child); // destroyed
            QVERIFY(window->isEnabled());
            QCOMPARE(flow().state(), FlowState::MainActive);
        }
    }

    void aboutButtonOpensTheAboutWindow() {
        QTest::mouseClick(button("cmdO"), Qt::LeftButton);
        QVERIFY(flow().child());
        QCOMPARE(flow().child()->objectName(), QStringLiteral("frmO"));
        QVERIFY(!window->isEnabled());
    }

    // The build's version, the one --version prints, not one written into
    // the form.
    void theAboutWindowShowsTheBuildsVersion() {
        flow().openChild(ChildWindow::About);
        QVERIFY(flow().child());
        QCOMPARE(flow().child()->findChild<QLabel*>("Label3")->text(),
                 QStringLiteral("Версия " RUDDER_VERSION));
        QVERIFY(QStringLiteral(RUDDER_VERSION).contains(QLatin1Char('.')));
        flow().closeChild();
    }

    void childClosedByTheWindowManagerEnablesTheMain() {
        flow().openChild(ChildWindow::About);
        QPointer<QWidget> child = flow().child();
        child->close(); // what Alt+F4 or a window manager's close command does
        settle();
        QVERIFY(!child);
        QVERIFY(window->isEnabled());
        QCOMPARE(flow().state(), FlowState::MainActive);
        // And the flow goes on as before.
        flow().openChild(ChildWindow::SectionPositionMessage);
        QVERIFY(flow().child());
    }

    void disabledMainTakesNoInputAndOpensNoSecondChild() {
        flow().openChild(ChildWindow::AspectRatioMessage);
        QWidget* first = flow().child();
        auto* speed = window->findChild<QLineEdit*>("txtV");
        QTest::keyClicks(speed, "7");
        QTest::mouseClick(button("cmdO"), Qt::LeftButton);
        QTest::mouseClick(button("cmdClose"), Qt::LeftButton);
        QCOMPARE(speed->text(), QString());
        QCOMPARE(flow().child(), first);
        QVERIFY(window->isVisible());
        flow().openChild(ChildWindow::About); // not even when asked directly
        QCOMPARE(flow().child(), first);
    }

    void endingTheProgramTakesAnOpenChildWithIt() {
        flow().openChild(ChildWindow::About);
        QPointer<QWidget> child = flow().child();
        window->close();
        settle();
        QVERIFY(!child);
        QCOMPARE(flow().state(), FlowState::Ended);
    }
};

QTEST_MAIN(WindowFlowTest)
#include "window_flow_test.moc"
