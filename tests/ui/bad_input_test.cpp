// Whatever a student types or pastes: every bad text in every field, and
// every arithmetic fault the window can reach, gives the error box and
// leaves the program running with every input as typed and the last
// results, on the window and on the print sheet, as they were; mended, the
// inputs calculate again. These are all the run-time error cases of the
// window tests.

#include "tests/ui/gui_support.h"
#include "tests/ui/typed_examples.h"
#include "ui/main/frmMain.h"
#include "ui/print/frmPrint.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <memory>

using namespace rudder;
using namespace rudder::testdata;

namespace {

using Texts = FieldTexts;

// Each pair ties a field's object name to the caption the error box must quote between « and ».
// badTextNamesItsField_data crosses the 15 pairs with the 12 texts of badTexts, which makes 180
// rows.
const std::pair<const char*, const char*> fieldCaptions[] = {
    {"txtV", "Скорость судна"},
    {"txtN", "Мощность дизеля"},
    {"txtL", "Расчетная длина судна"},
    {"txtB", "Расчетная ширина судна"},
    {"txtT", "Наибольшая осадка"},
    {"txthval", "КПД валопровода"},
    {"txthv", "КПД гребного винта"},
    {"txtDv", "Диаметр гребного винта"},
    {"txtFp", "Площадь пера руля"},
    {"txtH", "Высота руля"},
    {"txtbr", "Длина руля"},
    {"txtJ", "Относительное удлинение руля"},
    {"txtK", "Коэффициент компенсации"},
    {"txtz", "Коэффициент полноты водоизмещения"},
    {"txtxi", "Отстояние сечения от передней кромки профиля в % от длины руля"},
};

// The two reasons differ by what the text is: one that cannot be read as a number at all, or one
// that is a number but too large for single precision.
const char* const notANumber = "текст не является числом";
const char* const outOfRange = "число вне допустимого диапазона";

// The members are unpacked by position in badTextNamesItsField_data, so their order matters: the
// row's name, the text set in the field, the reason expected after the caption.
struct BadText {
    const char* what;
    QString text;
    const char* says;
};

// The largest single is about 3.4e38, so 1e39 and the row of 10 000 nines are numbers out of
// range, while "nan" and "inf" are refused as texts. The field must also give each text back
// unchanged, the long one and the one with tabs included.
const BadText badTexts[] = {
    {"empty", QString(), notANumber},
    {"blanks only", QStringLiteral("   "), notANumber},
    {"letters", QStringLiteral("abc"), notANumber},
    {"two separators", QStringLiteral("1,2,3"), notANumber},
    {"group separator", QStringLiteral("1 000"), notANumber},
    {"beyond a single", QStringLiteral("1e39"), outOfRange},
    {"beyond a single, negative", QStringLiteral("-1e39"), outOfRange},
    {"nan", QStringLiteral("nan"), notANumber},
    {"inf", QStringLiteral("inf"), notANumber},
    {"10 000 characters", QString(10000, QLatin1Char('9')), outOfRange},
    {"pasted line with a tab", QStringLiteral("7\t600000\t60"), notANumber},
    {"Cyrillic letters", QStringLiteral("семь"), notANumber},
};

} // namespace

// Every row starts from a new window in which init has already calculated the first example, so
// that there are results and a filled print sheet for a bad input to spoil.
class BadInputTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ui::FrmMain> window;
    // Both are read once by init after the first press; the sheet is compared after the failed
    // press, the results after that and after the mended one.
    Texts resultsBefore;
    Texts sheetBefore;

    QLineEdit* edit(const QString& name) { return window->findChild<QLineEdit*>(name); }

    // Keyed by object name, so two readings compare equal whatever order the fields are found in;
    // findChildren also reaches fields nested in frames.
    Texts texts(const QWidget& parent) {
        Texts out;
        for (const QLineEdit* field : parent.findChildren<QLineEdit*>()) {
            out[field->objectName()] = field->text();
        }
        return out;
    }

    // A result is any line edit of the window that typedFirstExample does not name, so a new
    // output field is watched without being listed here.
    Texts results() {
        Texts all = texts(*window);
        for (const auto& [name, text] : typedFirstExample) {
            all.erase(name);
        }
        return all;
    }

    // Types the inputs, presses "Вычислить" and checks what the user is left with.
    void expectErrorAndNothingChanged(const Texts& typed, const QString& says) {
        for (const auto& [name, text] : typed) {
            edit(name)->setText(text);
        }
        // The click is handed over as a function because the box comes up while the click is still
        // being handled and has to be answered from there.
        const MessageBoxSeen box =
            answerMessageBox([this] { window->findChild<QPushButton*>("cmdOk")->click(); });
        QVERIFY(box.shown);
        QCOMPARE(box.title, QStringLiteral("Ошибка выполнения"));
        QVERIFY2(box.text.contains(says), qPrintable(box.text.left(300)));

        QVERIFY(window->isVisible());
        QVERIFY(window->isEnabled());
        QVERIFY(!window->flow().child());
        QCOMPARE(window->flow().state(), ui::FlowState::MainActive);
        for (const auto& [name, text] : typed) {
            QCOMPARE(edit(name)->text(), text);
        }
        QCOMPARE(results(), resultsBefore);
        // The sheet exists by now because the press in init built it; a failed press must neither
        // rebuild nor clear it.
        QCOMPARE(texts(*window->printSheet().built()), sheetBefore);
        // The sheet itself is not shown, so isVisible would be false; isVisibleTo asks whether the
        // label would show if the sheet did. It must hold even where the failed press was made
        // with optDP chosen.
        QVERIFY(window->printSheet().built()->findChild<QLabel*>("lblBort")->isVisibleTo(
            window->printSheet().built()));
    }

    // ...and with the texts mended, the next press calculates again.
    void expectItStillCalculates() {
        // Setting the texts is not enough: the wake row leaves optDP chosen, and the results match
        // resultsBefore only with optBort back.
        setTexts(*window, typedFirstExample);
        window->findChild<QRadioButton*>("optBort")->setChecked(true);
        const MessageBoxSeen box =
            answerMessageBox([this] { window->findChild<QPushButton*>("cmdOk")->click(); });
        QVERIFY2(!box.shown, qPrintable(box.text.left(300)));
        QCOMPARE(results(), resultsBefore);
    }

private slots:
    void initTestCase() { prepareGui(); }

    void init() {
        window = std::make_unique<ui::FrmMain>();
        window->show();
        setTexts(*window, typedFirstExample);
        window->findChild<QPushButton*>("cmdOk")->click();
        resultsBefore = results();
        sheetBefore = texts(*window->printSheet().built());
        // One result is checked before the whole set, so a wrong calculation is reported by a
        // single value.
        QCOMPARE(resultsBefore.at("txtPP"), QStringLiteral("123027,6"));
        // What every case must leave standing, as numbers and not as whatever
        // the first press wrote.
        QCOMPARE(resultsBefore, firstExampleResults);
    }

    void cleanup() { window.reset(); }

    void badTextNamesItsField_data() {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("caption");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("says");
        for (const auto& [field, caption] : fieldCaptions) {
            for (const auto& [what, text, says] : badTexts) {
                QTest::newRow(qPrintable(QString("%1: %2").arg(field, what)))
                    << field << QString::fromUtf8(caption) << text << QString::fromUtf8(says);
            }
        }
    }

    // One field is spoiled and the others stay good, so the box can only be about that field, for
    // example «Скорость судна»: текст не является числом.
    void badTextNamesItsField() {
        QFETCH(QString, field);
        QFETCH(QString, caption);
        QFETCH(QString, text);
        QFETCH(QString, says);
        Texts typed = typedFirstExample;
        typed[field] = text;
        expectErrorAndNothingChanged(typed, "«" + caption + "»: " + says);
        // The faulty field has the focus with its whole text selected, so the next keystroke
        // replaces it. For the empty row the selection is empty too.
        QCOMPARE(window->focusWidget(), edit(field));
        QCOMPARE(edit(field)->selectedText(), text);
        expectItStillCalculates();
    }

    // The texts here are valid numbers, so they pass the reading of the fields and fail in the
    // calculation. A row lists just the fields that differ from the first example.
    void arithmeticFaultNamesItsQuantity_data() {
        QTest::addColumn<Texts>("changes");
        QTest::addColumn<QString>("says");
        QTest::newRow("λ -2") << Texts{{"txtJ", "-2"}}
                              << "Деление на ноль при вычислении коэффициента подъемной силы";
        QTest::newRow("V 0") << Texts{{"txtV", "0"}}
                             << "Деление на ноль при вычислении упора гребного винта";
        // Zero over zero is an invalid operation, unlike the row above, where a power that is not
        // zero is divided by zero speed.
        QTest::newRow("V and N 0")
            << Texts{{"txtV", "0"}, {"txtN", "0"}} << "Недопустимая операция при вычислении упора";
        QTest::newRow("L 0") << Texts{{"txtL", "0"}}
                             << "Деление на ноль при вычислении числа Фруда";
        QTest::newRow("L negative") << Texts{{"txtL", "-60"}}
                                    << "Корень из отрицательного числа при вычислении числа Фруда";
        QTest::newRow("volume negative, B")
            << Texts{{"txtB", "-10"}} << "Корень из отрицательного числа при вычислении корня";
        QTest::newRow("volume negative, T")
            << Texts{{"txtT", "-3"}} << "Корень из отрицательного числа при вычислении корня";
        QTest::newRow("H 0") << Texts{{"txtH", "0"}} << "Деление на ноль при вычислении корня";
        QTest::newRow("H negative") << Texts{{"txtH", "-2"}} << "Корень из отрицательного числа";
        QTest::newRow("D 0") << Texts{{"txtDv", "0"}}
                             << "Деление на ноль при вычислении коэффициента нагрузки";
        // The volume is 5,5625 × 0,1797753 × 1 × 1, almost exactly 1, which with the other values
        // brings the wake to 1. The expected text names the quantity and leaves the kind of fault
        // open.
        QTest::newRow("wake 1") << Texts{{"txtV", "0,01"},      {"txtz", "5,5625"},
                                         {"txtL", "0,1797753"}, {"txtB", "1"},
                                         {"txtT", "1"},         {"txtH", "1"}}
                                << "при вычислении коэффициента нагрузки гребного винта";
        QTest::newRow("σ below -1") << Texts{{"txtN", "-6e6"}}
                                    << "Корень из отрицательного числа при вычислении "
                                       "коэффициента влияния гребного винта";
        // 3e38 still fits a single, so the field is accepted and the overflow comes later, in the
        // force.
        QTest::newRow("force too large")
            << Texts{{"txtFp", "3e38"}} << "Переполнение при вычислении нормальной силы";
    }

    void arithmeticFaultNamesItsQuantity() {
        QFETCH(Texts, changes);
        QFETCH(QString, says);
        Texts typed = typedFirstExample;
        for (const auto& [name, text] : changes) {
            typed[name] = text;
        }
        // The row that changes txtz is calculated with optDP, chosen before the press;
        // expectItStillCalculates puts optBort back.
        if (changes.count("txtz")) {
            window->findChild<QRadioButton*>("optDP")->setChecked(true);
        }
        expectErrorAndNothingChanged(typed, says);
        expectItStillCalculates();
    }
};

// The .moc file is included below because the Q_OBJECT class is defined in this source file and
// not in a header.
QTEST_MAIN(BadInputTest)
#include "bad_input_test.moc"
