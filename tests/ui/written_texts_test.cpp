// Numbers that the program writes into fields narrower than their text: the
// field shows them from the first character, so a minus sign or a leading
// digit is never scrolled out of view, on screen or on the printed page.

#include "core/design.h"
#include "core/rudder_loads.h"
#include "tests/example_inputs.h"
#include "tests/ui/gui_support.h"
#include "tests/ui/pdf_reading.h"
#include "tests/ui/typed_examples.h"
#include "ui/main/frmMain.h"
#include "ui/print/frmPrint.h"
#include "ui/print/print_sheet.h"
#include "ui/shared/number_field.h"

#include <QFontMetricsF>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>

using namespace rudder;
using namespace rudder::testdata;

namespace {

// The position of the character under the field's left inner edge; the
// field is painted first, since a line edit settles its scrolling there.
int characterAtLeftEdge(QLineEdit& field) {
    field.grab();
    const QRect inner = field.contentsRect();
    return field.cursorPositionAt(QPoint(inner.left() + 2, inner.center().y()));
}

// The text is wider than its field in the field's face at its own width,
// so it could not be shown whole as it stands.
bool tooWideAsSet(const QLineEdit& field, const QString& text) {
    QFont font = field.font();
    font.setStretch(QFont::Unstretched);
    return QFontMetricsF(font).horizontalAdvance(text) > ui::textRoom(field);
}

// The field shows its whole text: from the first character, with room
// for the last, set no narrower than 80 %.
void verifyShownWhole(QLineEdit& field) {
    QVERIFY2(QFontMetricsF(field.font()).horizontalAdvance(field.text()) <= ui::textRoom(field),
             qPrintable(field.objectName() + ": " + field.text()));
    QVERIFY(field.font().stretch() >= 80);
    QCOMPARE(characterAtLeftEdge(field), 0);
}

// A sheet's box in points on the page, given where the sheet's corner fell.
QRectF onPage(const QWidget& control, QPointF sheetCorner) {
    const QRect r = control.geometry();
    const double pt = 15 / 20.0; // a logical pixel is 15 twips, a point 20
    return {sheetCorner + QPointF(r.x() * pt, r.y() * pt), QSizeF(r.width() * pt, r.height() * pt)};
}

} // namespace

class WrittenTextsTest : public QObject {
    Q_OBJECT

    static void longTexts() {
        QTest::addColumn<float>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("negative exponent") << -6.488711e-05f << "-6,488711E-05";
        QTest::newRow("large exponent") << 2.051767e14f << "2,051767E+14";
        QTest::newRow("power of a large diesel") << 12345678.0f << "1,234568E+07";
        QTest::newRow("longest plain form") << -0.0001234567f << "-0,0001234567";
        QTest::newRow("longest exponent form") << -1.234568e-38f << "-1,234568E-38";
    }

private slots:
    void initTestCase() { prepareGui(); }

    void resultFieldShowsItsFirstCharacter_data() { longTexts(); }

    void resultFieldShowsItsFirstCharacter() {
        QFETCH(float, value);
        QFETCH(QString, text);
        QCOMPARE(ui::numberText(value), text);

        ui::FrmMain window;
        QLineEdit* narrowest = nullptr;
        for (const char* name : resultWidgetNames) {
            auto* field = window.findChild<QLineEdit*>(name);
            if (!narrowest || field->width() < narrowest->width()) {
                narrowest = field;
            }
        }
        QVERIFY2(tooWideAsSet(*narrowest, text), "the text fits as it stands: nothing to do");
        ui::showText(*narrowest, text);
        QCOMPARE(narrowest->text(), text);
        verifyShownWhole(*narrowest);

        // A later text that fits is set at the face's own width again.
        ui::showText(*narrowest, QStringLiteral("-0,701712"));
        QCOMPARE(narrowest->font().stretch(), int(QFont::Unstretched));
        QCOMPARE(characterAtLeftEdge(*narrowest), 0);
    }

    // The issue's own case, through "Вычислить": K = 0,2481 in the first
    // example gives an emergency arm that needs the exponent form.
    void calculationShowsTheMinusSign() {
        ui::FrmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        FieldTexts typed = typedFirstExample;
        typed["txtK"] = "0,2481";
        setTexts(window, typed);
        auto* typedField = window.findChild<QLineEdit*>("txtN");
        typeInto(typedField, "600000,0000000000000");
        const int typedCursor = typedField->cursorPosition();
        window.findChild<QPushButton*>("cmdOk")->click();

        auto* arm = window.findChild<QLineEdit*>("txtYx");
        QCOMPARE(arm->text(), QStringLiteral("-6,488711E-05"));
        QVERIFY(tooWideAsSet(*arm, arm->text()));
        verifyShownWhole(*arm);
        for (const char* name : resultWidgetNames) {
            auto* field = window.findChild<QLineEdit*>(name);
            QVERIFY2(characterAtLeftEdge(*field) == 0, name);
        }
        // What the user typed stays as typed, the cursor where the typing left it.
        QCOMPARE(typedField->cursorPosition(), typedCursor);
    }

    // A design read from a file writes the inputs: a long one shows its start.
    void openedDesignShowsItsFirstCharacter() {
        ui::FrmMain window;
        Design design;
        design.text(Field::N) = "-0,0001234567000000";
        window.showDesign(design);
        auto* field = window.findChild<QLineEdit*>("txtN");
        QCOMPARE(field->text(), QStringLiteral("-0,0001234567000000"));
        QCOMPARE(characterAtLeftEdge(*field), 0);
    }

    void sheetShowsItsFirstCharacterOnThePage_data() { longTexts(); }

    void sheetShowsItsFirstCharacterOnThePage() {
        QFETCH(float, value);
        QFETCH(QString, text);
        RudderInput input = firstExample();
        input.N = value; // a centred input field, the sheet's narrowest
        RudderLoads loads = calculateLoads(firstExample());
        loads[LoadCase::Emergency].arm = value; // a left-aligned one
        ui::FrmPrint sheet;
        sheet.fill(input, loads);

        QTemporaryDir dir;
        const QString pdf = sheetAsPdf(sheet, dir.filePath("sheet.pdf"));

        // The heading's first word begins at the left edge of its label.
        const QList<QRectF> heading = wordBoxes(pdf, "Расчет");
        QCOMPARE(heading.size(), 1);
        const auto* label = sheet.findChild<QWidget*>("Label22");
        const QPointF corner = heading[0].topLeft() - onPage(*label, {}).topLeft();

        const QList<QRectF> found = wordBoxes(pdf, text);
        for (const char* name : {"txtNp", "txtYx"}) {
            auto* field = sheet.findChild<QLineEdit*>(name);
            QCOMPARE(field->text(), text);
            QVERIFY(tooWideAsSet(*field, text));
            verifyShownWhole(*field);
            // The whole number stands on the page, inside its field's box.
            const QRectF box = onPage(*field, corner);
            const auto inRow = std::find_if(found.begin(), found.end(), [&](const QRectF& word) {
                return box.contains(QPointF(box.center().x(), word.center().y()));
            });
            QVERIFY2(inRow != found.end(), qPrintable(QStringLiteral("%1: no %2").arg(name, text)));
            QVERIFY2(inRow->left() >= box.left() - 0.5 && inRow->right() <= box.right() + 0.5,
                     qPrintable(QStringLiteral("%1: %2 to %3 pt outside %4 to %5 pt")
                                    .arg(name)
                                    .arg(inRow->left())
                                    .arg(inRow->right())
                                    .arg(box.left())
                                    .arg(box.right())));
        }
    }
};

QTEST_MAIN(WrittenTextsTest)
#include "written_texts_test.moc"
