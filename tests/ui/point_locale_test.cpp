// The main window for a user whose locale writes the decimal point: there
// the comma groups thousands, so a comma typed into a field is refused with
// the error box instead of being read as a decimal separator. The window
// asks the locale on every press, so a change of locale takes effect at once.
// Such a comma saved in a design stays no number where the comma is the
// decimal separator, as it is for the command line.

#include "core/calculation_run.h"
#include "files/design_file.h"
#include "tests/ui/gui_support.h"
#include "tests/ui/typed_examples.h"
#include "ui/main/frmMain.h"

#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace rudder;
using namespace rudder::testdata;

namespace {

FieldTexts withPoints(FieldTexts texts) {
    for (auto& [name, text] : texts) {
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return texts;
}

const QLocale pointLocale(QLocale::English, QLocale::UnitedStates);

} // namespace

class PointLocaleTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ui::FrmMain> window;

    QLineEdit* edit(const QString& name) { return window->findChild<QLineEdit*>(name); }

    void type(const FieldTexts& texts) {
        for (const auto& [name, text] : texts) {
            typeInto(edit(name), text);
        }
    }

    MessageBoxSeen calculate() {
        return answerMessageBox([this] {
            QTest::mouseClick(window->findChild<QPushButton*>("cmdOk"), Qt::LeftButton);
        });
    }

    FieldTexts results(const FieldTexts& like) {
        FieldTexts out;
        for (const auto& [name, text] : like) {
            out[name] = edit(name)->text();
        }
        return out;
    }

private slots:
    void initTestCase() { prepareGui(); }

    void init() {
        QLocale::setDefault(pointLocale);
        window = std::make_unique<ui::FrmMain>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->activateWindow();
    }

    void cleanup() {
        window.reset();
        settle();
    }

    void pointsGiveTheResultsWithPoints() {
        type(withPoints(typedFirstExample));
        QVERIFY(!calculate().shown);
        QCOMPARE(results(firstExampleResults), withPoints(firstExampleResults));
    }

    void aCommaIsRefusedAndNamesItsField() {
        type(withPoints(typedFirstExample));
        QVERIFY(!calculate().shown);
        typeInto(edit("txtN"), "600,000");

        const MessageBoxSeen box = calculate();
        QVERIFY(box.shown);
        QCOMPARE(box.title, QStringLiteral("Ошибка выполнения"));
        QVERIFY2(box.text.contains("«Мощность дизеля»: текст не является числом"),
                 qPrintable(box.text));
        QCOMPARE(window->focusWidget(), edit("txtN"));
        QCOMPARE(edit("txtN")->text(), QStringLiteral("600,000"));
        QCOMPARE(results(firstExampleResults), withPoints(firstExampleResults));
    }

    void aSavedCommaStaysNoNumberUnderADecimalComma() {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("typed.rudder"));
        window->designs().setAskPath([&file](bool, const QString&) { return QString(file); });
        type(withPoints(typedFirstExample));
        typeInto(edit("txtN"), "600,000");
        QVERIFY(window->designs().save());
        try {
            runCalculation(files::readDesign(file, '.'), '.'); // as the command line reads it
            QFAIL("the command line calculates it");
        } catch (const FieldError& error) {
            QCOMPARE(error.field(), Field::N);
        }

        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        window = std::make_unique<ui::FrmMain>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QVERIFY(window->designs().open(file));
        QCOMPARE(edit("txtN")->text(), QStringLiteral("600,000"));
        QCOMPARE(edit("txtDv")->text(), QStringLiteral("1,5"));
        const MessageBoxSeen box = calculate();
        QVERIFY(box.shown);
        QVERIFY2(box.text.contains("«Мощность дизеля»: текст не является числом"),
                 qPrintable(box.text));
        QVERIFY(edit("txtPP")->text().isEmpty());

        typeInto(edit("txtN"), "600000");
        QVERIFY(!calculate().shown);
        QCOMPARE(results(firstExampleResults), firstExampleResults);
    }

    void aChangeOfLocaleTakesEffectAtTheNextPress() {
        type(typedFirstExample);
        QVERIFY(calculate().shown); // "1,5" and the like are refused here
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QVERIFY(!calculate().shown);
        QCOMPARE(results(firstExampleResults), firstExampleResults);
    }
};

QTEST_MAIN(PointLocaleTest)
#include "point_locale_test.moc"
