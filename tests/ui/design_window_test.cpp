// Designs in the main window: the «Файл» button and its menu, opening and
// saving design files (by the menu, the command line and a drop), refused
// files, a save that fails, the question before typed inputs are replaced,
// texts that are no number in their file, and the last inputs across
// restarts, beside another window, while typing, when the program is ended
// from outside, and beside a later version's list.

#include "core/calculation_run.h"
#include "files/design_file.h"
#include "files/input_history.h"
#include "tests/file_support.h"
#include "tests/ui/gui_support.h"
#include "tests/ui/typed_examples.h"
#include "ui/diagram/frmDiagram.h"
#include "ui/main/end_of_session.h"
#include "ui/main/frmMain.h"
#include "ui/main/start_design.h"
#include "ui/shared/file_locations.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
#include <csignal>
#include <memory>

using namespace rudder;
using namespace rudder::testdata;
using ui::FrmMain;

namespace {

// The second worked example as a hand-written file, numbers with a point.
const QByteArray secondExampleFile =
    R"({"format": "rudder-loads design", "version": 1,
 "inputs": {"V": "10", "N": "1500000", "L": "80", "B": "12", "T": "4", "hval": "97",
            "hv": "60", "Dv": "2.2", "Fp": "5", "H": "2.5", "br": "2", "J": "1.25",
            "K": "0.3", "z": "0.65", "xi": "0.27"},
 "placement": "centre-plane", "shipClass": "P", "aboveWater": true}
)";

// Turns expected texts written with a comma into what the fields show under the English locale,
// "2,2" into "2.2". The argument is a copy, so the shared examples stay as they are.
FieldTexts withPoints(FieldTexts texts) {
    for (auto& [name, text] : texts) {
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return texts;
}

} // namespace

// Each test gets a new window, an empty temporary folder and an empty list of last inputs. File
// dialogs are replaced by the answers below and message boxes are caught by answerMessageBox, so
// nothing waits for a user. Within one test the list on disk outlives restart, which is how the
// tests look at what a later run finds.
class DesignWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FrmMain> window;
    // Holds the design files of one test; the list of last inputs lies elsewhere, in the
    // configuration folder.
    std::unique_ptr<QTemporaryDir> dir;
    QString answer;        // what the file dialog gives
    QString saveAnswer;    // what a save dialog gives instead, unless null
    QStringList questions; // "open FOLDER" / "save FOLDER", one per dialog

    QLineEdit* edit(const QString& name) { return window->findChild<QLineEdit*>(name); }
    template <typename T> T* control(const char* name) { return window->findChild<T*>(name); }
    QString path(const char* name) const { return dir->filePath(QString::fromLatin1(name)); }

    void start() {
        window = std::make_unique<FrmMain>();
        window->designs().setAskPath([this](bool save, const QString& folder) {
            questions << (save ? QStringLiteral("save ") : QStringLiteral("open ")) + folder;
            return save && !saveAnswer.isNull() ? saveAnswer : answer;
        });
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Closed as by «Выход»: the program ends.
    void restart() {
        // close() comes before the window is destroyed so that it goes through what the program
        // does on leaving, such as keeping typed inputs. The answers and questions belong to the
        // test and carry over to the new window.
        window->close();
        window.reset();
        settle();
        start();
    }

    // Reads just the fields that `like` names, so the outcome can be compared with that whole set,
    // be it inputs or results.
    FieldTexts texts(const FieldTexts& like) {
        FieldTexts out;
        for (const auto& [name, text] : like) {
            out[name] = edit(name)->text();
        }
        return out;
    }

    // Inputs and results together, for showing that a refused file touched neither.
    FieldTexts allTexts() {
        FieldTexts out;
        for (QLineEdit* field : window->findChildren<QLineEdit*>()) {
            out[field->objectName()] = field->text();
        }
        return out;
    }

    bool resultsEmpty() {
        for (const char* name : resultWidgetNames) {
            if (!edit(name)->text().isEmpty()) {
                return false;
            }
        }
        return true;
    }

    // The same choices as in secondExampleFile: centre-plane is optDP, class P is optP and
    // aboveWater is chkR. setTexts fills only the fields, so a test that needs the choices calls
    // this as well.
    void chooseSecondExample() {
        control<QRadioButton>("optDP")->setChecked(true);
        control<QRadioButton>("optP")->setChecked(true);
        control<QCheckBox>("chkR")->setChecked(true);
    }

    // True only with all three set, so for the first example it must give false, and a test can
    // compare it with its `second` flag.
    bool showsSecondExampleChoices() {
        return control<QRadioButton>("optDP")->isChecked()
               && control<QRadioButton>("optP")->isChecked()
               && control<QCheckBox>("chkR")->isChecked();
    }

    // The flag tells the test to switch to the English locale after init has set the Russian one;
    // init sets it back before the next row.
    static void bothLocales() {
        QTest::addColumn<bool>("point");
        QTest::newRow("decimal comma") << false;
        QTest::newRow("decimal point") << true;
    }

    // The box returned has `shown` false when the calculation went through, so callers check both
    // outcomes with it.
    MessageBoxSeen calculate() {
        return answerMessageBox([this] { control<QPushButton>("cmdOk")->click(); });
    }

    // A shortcut pressed in a field, as the user would, with the window
    // active again after any box.
    MessageBoxSeen press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
        // Shortcuts reach only the active window, and a box closed just before may have left it
        // inactive. A failure here is a warning because QVERIFY cannot be used in a function that
        // returns a value.
        window->activateWindow();
        if (!QTest::qWaitForWindowActive(window.get())) {
            qWarning("the main window is not active");
        }
        return answerMessageBox([&] { QTest::keyClick(edit("txtK"), key, modifiers); });
    }

    // The «Файл» menu's entry, chosen with the mouse.
    MessageBoxSeen choose(const QString& entry) {
        auto* menu = control<QPushButton>("cmdFile")->findChild<QMenu*>();
        for (QAction* action : menu->actions()) {
            if (action->text() == entry) {
                return answerMessageBox([action] { action->trigger(); });
            }
        }
        qWarning("no menu entry %s", qPrintable(entry));
        return {};
    }

    // Goes the user's way, by the shortcut and the dialog. `answer` keeps this path afterwards, so
    // a test that saves under another name must set it again.
    MessageBoxSeen open(const QString& file) {
        answer = file;
        return press(Qt::Key_O, Qt::ControlModifier);
    }

    // Opened over typed inputs, the question answered with that button.
    MessageBoxSeen openAnswering(const QString& file, const QString& button) {
        // Calls open() directly because press has no way to say which button answers the box; the
        // dialog is still asked and gives `answer`.
        answer = file;
        window->activateWindow();
        return answerMessageBox([this] { window->designs().open(); }, button);
    }

    // The submenu is found by its caption, so a changed caption gives null here.
    QMenu* lastInputsMenu() {
        auto* menu = control<QPushButton>("cmdFile")->findChild<QMenu*>();
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("Последние данные")) {
                return action->menu();
            }
        }
        return nullptr;
    }

    // The submenu's lines as it shows them when it opens.
    QStringList lastInputs() {
        // The submenu is filled when it is about to show. It is not put on the screen here, so the
        // signal is emitted by hand; without it the lines would be those of the last filling.
        // Disabled lines are marked, to tell the note of an empty list from a set that can be
        // chosen.
        QMenu* menu = lastInputsMenu();
        emit menu->aboutToShow();
        QStringList lines;
        for (const QAction* action : menu->actions()) {
            lines << (action->isEnabled() ? QString() : QStringLiteral("(disabled) "))
                         + action->text();
        }
        return lines;
    }

    // "рассчитано: ϑ = 7; N = 600000" for each line, after the time.
    QStringList lastInputsWithoutTime() {
        // The time of keeping differs from run to run, so it is cut off before comparing. A line
        // that does not start with day, month, year, hours and minutes is left whole with a
        // warning, and the comparison then fails.
        QStringList lines;
        static const QRegularExpression time(R"(^\d\d\.\d\d\.\d{4} \d\d:\d\d, )");
        for (const QString& line : lastInputs()) {
            if (!time.match(line).hasMatch()) {
                qWarning("no time in %s", qPrintable(line));
            }
            lines << QString(line).remove(time);
        }
        return lines;
    }

    // The list as the next start reads it: "не рассчитано: V = 8" for each
    // set, read while this window is still open.
    static QStringList listOnDisk() {
        // A history object of its own reads the files afresh, so what is compared is what was
        // written and not what the window holds in memory. V is given as the design file has it.
        QStringList sets;
        const files::InputHistory history(ui::DesignActions::inputHistoryPath(),
                                          ui::DesignActions::lastInputsPath());
        for (const files::KeptInputs& set : history.read().sets) {
            sets << QStringLiteral("%1: V = %2")
                        .arg(set.calculated ? "рассчитано" : "не рассчитано",
                             QString::fromStdString(set.design.text(Field::V)));
        }
        return sets;
    }

    // Index 0 is the newest set. The submenu is refilled first, and the action is taken only after
    // that, since filling may replace the actions. With no button named, a box gets the default
    // answer of answerMessageBox.
    MessageBoxSeen chooseLastInputs(qsizetype index, const QString& button = {}) {
        lastInputs();
        QAction* action = lastInputsMenu()->actions().at(index);
        return button.isEmpty() ? answerMessageBox([action] { action->trigger(); })
                                : answerMessageBox([action] { action->trigger(); }, button);
    }

private slots:
    void initTestCase() {
        prepareGui();
        // A folder of this test's own in the tests' configuration folder
        // (XDG_CONFIG_HOME in the build folder): the other window tests
        // running beside it keep their last inputs there too.
        qputenv("XDG_CONFIG_HOME", RUDDER_TEST_CONFIG_HOME "/design_window_test");
        // Checked before the first init, which deletes the whole folder this path lies in: the
        // list must be in this test's own folder by then.
        QVERIFY(ui::DesignActions::inputHistoryPath().startsWith(
            QStringLiteral(RUDDER_TEST_CONFIG_HOME "/design_window_test/")));
    }

    // The order matters: the locale and the emptied configuration folder come before start(),
    // because the window reads the list when it starts. Removing the folder takes away the list,
    // the files set aside and whatever else the last test left beside it.
    void init() {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QDir(QFileInfo(ui::DesignActions::inputHistoryPath()).absolutePath()).removeRecursively();
        dir = std::make_unique<QTemporaryDir>();
        answer.clear();
        saveAnswer = QString();
        questions.clear();
        start();
    }

    // The window goes first and its pending events are worked off before the temporary folder is
    // deleted, so nothing still at work finds its files gone. The window is not closed as by a
    // user here; restart does that.
    void cleanup() {
        window.reset();
        settle();
        dir.reset();
    }

    void fileButtonStandsInTheBottomRowLikeTheOthers() {
        const auto* file = control<QPushButton>("cmdFile");
        const auto* ok = control<QPushButton>("cmdOk");
        QCOMPARE(file->text(), QStringLiteral("Файл"));
        // Whole-number divisions that give QRect(96, 432, 65, 17); the height of 17 is used again
        // below, where the menu must open under the button.
        QCOMPARE(file->geometry(), QRect(1440 / 15, 6480 / 15, 975 / 15, 255 / 15));
        QCOMPARE(file->font(), ok->font());
        QCOMPARE(file->palette().color(QPalette::Button), ok->palette().color(QPalette::Button));
        QCOMPARE(file->autoDefault(), ok->autoDefault());
        QVERIFY(!file->menu()); // no menu arrow on its face
        QCOMPARE(window->size(), QSize(721, 457));
    }

    // Each entry is compared as "text|shortcut", so an entry without a shortcut ends in the bar,
    // and the list fixes the order of the entries too.
    void fileMenuHoldsTheDesignEntries() {
        auto* menu = control<QPushButton>("cmdFile")->findChild<QMenu*>();
        QVERIFY(menu);
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            entries << action->text() + QLatin1Char('|') + action->shortcut().toString();
        }
        QCOMPARE(entries,
                 QStringList({"Открыть…|Ctrl+O", "Сохранить|Ctrl+S", "Сохранить как…|Ctrl+Shift+S",
                              "Последние данные|", "Титульный лист…|",
                              "Сохранить отчёт в PDF…|Ctrl+Shift+P",
                              "Сохранить расчётную записку…|Ctrl+Shift+N",
                              "Копировать результаты|Ctrl+Shift+C", "Таблица вариантов…|Ctrl+T"}));
        // The menu opens in answer to a real click and may appear a little later, hence the
        // waiting check. Its top must not be above the point 17 pixels down the button, which is
        // the button's lower edge.
        QTest::mouseClick(control<QPushButton>("cmdFile"), Qt::LeftButton);
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(menu->geometry().top()
                >= control<QPushButton>("cmdFile")->mapToGlobal(QPoint(0, 17)).y());
        menu->close();
    }

    // With the child window open neither shortcut may get as far as a file dialog, so no question
    // is noted. After it is closed the same Ctrl+S asks once, which shows that the silence came
    // from the child window and not from a key that missed its target.
    void shortcutsRestWhileAChildWindowIsOpen() {
        window->flow().openChild(ui::ChildWindow::About);
        answer = path("design.rudder");
        press(Qt::Key_S, Qt::ControlModifier);
        press(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(questions, QStringList());
        window->flow().closeChild();
        settle();
        press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(questions.size(), 1);
    }

    void inputFieldsTellQuantityUnitAndRange() {
        QCOMPARE(edit("txtV")->toolTip(), QStringLiteral("Скорость судна, м/с"));
        QCOMPARE(edit("txtJ")->toolTip(),
                 QStringLiteral("Относительное удлинение руля; принимается от 0,85 до 3,00"));
        // Every field of the window, with the decimal comma it is typed with.
        const QList<QPair<const char*, QString>> tips = {
            {"txtV", "Скорость судна, м/с"},
            {"txtN", "Мощность дизеля, Вт"},
            {"txtL", "Расчетная длина судна, м"},
            {"txtB", "Расчетная ширина судна, м"},
            {"txtT", "Наибольшая осадка, м"},
            {"txthval", "КПД валопровода, %; вводится в процентах: 98, а не 0,98"},
            {"txthv", "КПД гребного винта, %; вводится в процентах: 98, а не 0,98"},
            {"txtDv", "Диаметр гребного винта, м"},
            {"txtFp", "Площадь пера руля, м²"},
            {"txtH", "Высота руля, м"},
            {"txtbr", "Длина руля, м"},
            {"txtJ", "Относительное удлинение руля; принимается от 0,85 до 3,00"},
            {"txtK", "Коэффициент компенсации"},
            {"txtz", "Коэффициент полноты водоизмещения"},
            {"txtxi", "Отстояние сечения от передней кромки профиля в % от длины руля; вводится "
                      "доля длины руля, например 0,28, а не 28; принимается от 0,25 до 0,30"},
        };
        // Ties the table to the program's own list of fields: a field added there fails this test
        // until its tip is written here.
        QCOMPARE(tips.size(), qsizetype(recordOrder.size()));
        for (const auto& [name, tip] : tips) {
            const QLineEdit* field = edit(QString::fromLatin1(name));
            // The name goes into the failure message, since a field that is not found is a null
            // pointer and says nothing by itself.
            QVERIFY2(field, name);
            QCOMPARE(field->toolTip(), tip);
        }
    }

    void workedExamplesComeBackFromTheirFiles_data() {
        QTest::addColumn<bool>("second");
        QTest::newRow("side rudder, class O") << false;
        QTest::newRow("centre plane, class P above water") << true;
    }

    // The whole round: type, save, restart, open, calculate, save again. The restart puts an empty
    // window in between, so the texts compared afterwards can only have come from the file.
    void workedExamplesComeBackFromTheirFiles() {
        QFETCH(bool, second);
        const FieldTexts& typed = second ? typedSecondExample : typedFirstExample;
        setTexts(*window, typed);
        if (second) {
            chooseSecondExample();
        }
        // «Сохранить» with no file yet asks where, in the documents folder
        // (the home folder where there is none).
        answer = path("example.rudder");
        QVERIFY(!press(Qt::Key_S, Qt::ControlModifier).shown);
        QCOMPARE(questions, QStringList{QStringLiteral("save ") + ui::documentsFolder()});
        // The field shows "2,2" in the Russian locale, but the file holds "2.2": numbers are
        // written with a point whatever the locale.
        QVERIFY(fileBytes(answer).contains("\"Dv\": \"" + QByteArray(second ? "2.2" : "1.5")));

        restart();
        QVERIFY(!open(path("example.rudder")).shown);
        QCOMPARE(texts(typed), typed);
        // Compared with the flag and not just verified, so the first example must also come back
        // without the second one's choices.
        QCOMPARE(showsSecondExampleChoices(), second);
        QVERIFY(!calculate().shown);
        const FieldTexts& expected = second ? secondExampleResults : firstExampleResults;
        QCOMPARE(texts(expected), expected);

        // Saved again without a question, in place; the next dialog starts
        // in the file's folder.
        QVERIFY(!press(Qt::Key_S, Qt::ControlModifier).shown);
        QCOMPARE(questions.size(), 2); // the save and the open above
        // An empty answer is a dialog cancelled; only the folder it was to start in matters here.
        answer.clear();
        press(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(questions.last(), QStringLiteral("open ") + dir->path());
    }

    void handWrittenFileOpensInBothLocales_data() { bothLocales(); }

    void handWrittenFileOpensInBothLocales() {
        QFETCH(bool, point);
        if (point) {
            // The window was started under the Russian locale by init, so this also shows that the
            // locale is looked up when the file is opened and not once at the start.
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        }
        QVERIFY(putFile(path("second.rudder"), secondExampleFile));
        QVERIFY(!open(path("second.rudder")).shown);
        // One file gives "2,2" or "2.2" in the field, as the locale has it, and the results below
        // follow the same way.
        QCOMPARE(texts(typedSecondExample),
                 point ? withPoints(typedSecondExample) : typedSecondExample);
        QVERIFY(showsSecondExampleChoices());
        QVERIFY(!calculate().shown);
        QCOMPARE(texts(secondExampleResults),
                 point ? withPoints(secondExampleResults) : secondExampleResults);
    }

    // The first example is calculated beforehand so that there are results, a built sheet and an
    // enabled diagram button to lose. All of them belong to the old inputs and would be wrong
    // beside the new ones.
    void openingEmptiesTheResultsThePrintSheetAndTheDiagram() {
        setTexts(*window, typedFirstExample);
        calculate();
        QVERIFY(window->printSheet().built());
        QVERIFY(putFile(path("second.rudder"), secondExampleFile));
        QVERIFY(!open(path("second.rudder")).shown);
        QVERIFY(resultsEmpty());
        QVERIFY(!window->printSheet().built()); // built afresh, empty, when printed
        QVERIFY(!control<QPushButton>("cmdDiagram")->isEnabled()); // until the next calculation
    }

    // Each row gets past the checks that stop the rows above it: the JSON itself, the format's
    // name, its version, the type of a value, and last a key given twice. The last row has a line
    // break in it so that the line number in the message is not simply 1.
    void refusedFileChangesNothing_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        QTest::newRow("not JSON") << QByteArray("{\"format\": ")
                                  << "ошибка в записи JSON в строке 1";
        QTest::newRow("another format")
            << QByteArray(R"({"format": "csv", "version": 1})")
            << "это не проект программы «Расчет рулей» (значение «format» должно быть "
               "«rudder-loads design»)";
        QTest::newRow("later version")
            << QByteArray(R"({"format": "rudder-loads design", "version": 2})")
            << "версия формата 2 новее, чем понимает программа (1)";
        QTest::newRow("number for a text")
            << QByteArray(R"({"format": "rudder-loads design", "version": 1, "inputs": {"V": 7}})")
            << "значение поля «Скорость судна» должно быть строкой";
        QTest::newRow("a key twice")
            << QByteArray("{\"format\": \"rudder-loads design\", \"version\": 1,\n"
                          "\"inputs\": {\"N\": \"600000\", \"N\": \"600\"}}")
            << "ключ «inputs.N» повторяется в строке 2";
    }

    // A good design is saved first, so that there is a current file as well as inputs and results
    // to be kept. After the refusal the current file must still be first.rudder; otherwise the
    // next «Сохранить» would write over the refused file.
    void refusedFileChangesNothing() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        setTexts(*window, typedFirstExample);
        calculate();
        answer = path("first.rudder");
        QVERIFY(!press(Qt::Key_S, Qt::ControlModifier).shown);
        const FieldTexts before = allTexts();

        const QString bad = path("bad.rudder");
        QVERIFY(putFile(bad, bytes));
        const MessageBoxSeen box = open(bad);
        QVERIFY(box.shown);
        // Both values go into one call of arg, which fills the places in a single pass, so a
        // percent sign in the path is not taken for a place of its own.
        QCOMPARE(box.text, QStringLiteral("Не удалось открыть проект «%1»: %2.")
                               .arg(QDir::toNativeSeparators(bad), reason));
        QCOMPARE(allTexts(), before);
        QVERIFY(control<QRadioButton>("optBort")->isChecked());
        QVERIFY(window->printSheet().built());
        QCOMPARE(window->designs().currentFile(), path("first.rudder"));
    }

    // Two ways to fail: a write cut short in place, and a folder that cannot exist. Either way the
    // old file must keep its bytes, and the first way also checks that the newly typed inputs stay
    // in the window.
    void failedSaveKeepsTheOldFileAndSaysSo() {
        setTexts(*window, typedFirstExample);
        answer = path("design.rudder");
        QVERIFY(!press(Qt::Key_S, Qt::ControlModifier).shown);
        const QByteArray old = fileBytes(answer);

        setTexts(*window, typedSecondExample);
        MessageBoxSeen box;
        {
            // The limit lives for this block only, around the one save that is to fail; 64 bytes
            // is less than any design with its inputs takes.
            const FileSizeLimit limit(64);
            box = press(Qt::Key_S, Qt::ControlModifier);
        }
        QVERIFY(box.shown);
        QCOMPARE(box.text,
                 QStringLiteral("Не удалось сохранить проект в файл «%1»: файл записан не "
                                "целиком (возможно, диск заполнен). Прежний файл не изменён.")
                     .arg(QDir::toNativeSeparators(answer)));
        QCOMPARE(fileBytes(answer), old);
        QCOMPARE(texts(typedSecondExample), typedSecondExample);

        // Into a folder that cannot be: its parent is a file.
        answer = path("design.rudder") + QStringLiteral("/inside.rudder");
        // «Сохранить как…» is needed here, because a plain save would go to the current file
        // without asking for the new path.
        box = press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(box.shown);
        QVERIFY2(box.text.contains(QStringLiteral("не папка")), qPrintable(box.text));
        QCOMPARE(fileBytes(path("design.rudder")), old);
    }

    // Fields as full as they go: a design the program could open again is
    // saved and opens as it was; one it could not is refused before it is
    // written, and the inputs stay.
    void whatIsSavedOpensAgain_data() {
        // Both rows fill the fields with the same number of letters; in UTF-8 the second takes
        // half as many bytes again, and that takes the file over the limit of 1 MiB.
        QTest::addColumn<QString>("letter");
        QTest::addColumn<bool>("saved");
        QTest::newRow("two bytes each") << QStringLiteral("ж") << true;
        QTest::newRow("three bytes each") << QStringLiteral("€") << false;
    }

    void whatIsSavedOpensAgain() {
        QFETCH(QString, letter);
        QFETCH(bool, saved);
        FieldTexts full;
        for (const Field f : recordOrder) {
            full["txt" + QString::fromLatin1(fieldKey(f))] =
                letter.repeated(files::maxFieldTextLength + 10); // cut to what a field holds
        }
        setTexts(*window, full);
        answer = path("full.rudder");
        const MessageBoxSeen box = press(Qt::Key_S, Qt::ControlModifier);
        QCOMPARE(box.shown, !saved);
        // A refused design must leave no file at all, not even an empty one.
        QCOMPARE(QFileInfo::exists(answer), saved);
        if (!saved) {
            QCOMPARE(box.text, QStringLiteral("Не удалось сохранить проект в файл «%1»: он занял "
                                              "бы больше 1 МиБ, а такой файл программа не "
                                              "открывает.")
                                   .arg(QDir::toNativeSeparators(answer)));
            QCOMPARE(edit("txtV")->text().size(), files::maxFieldTextLength);
            return;
        }
        // Read back from the fields because `full` holds ten letters more than a field keeps. The
        // first example is then set over it, so the comparison at the end passes only if open()
        // restores every field.
        const FieldTexts typed = texts(full);
        QCOMPARE(typed.at("txtV").size(), files::maxFieldTextLength);
        setTexts(*window, typedFirstExample);
        QVERIFY(window->designs().open(answer));
        QCOMPARE(texts(full), typed);
    }

    // The argument taken is the first after the program's name that is not an option. "-style" is
    // passed over, so a.rudder is found, and after "--" even a name that begins with a dash counts
    // as a file. Without any file the answer is a null string.
    void commandLineArgumentOpensTheDesign() {
        QCOMPARE(ui::designArgument({"rudder-loads"}), QString());
        QCOMPARE(ui::designArgument({"rudder-loads", "-style", "a.rudder"}), QString("a.rudder"));
        QCOMPARE(ui::designArgument({"rudder-loads", "--", "-a.rudder"}), QString("-a.rudder"));

        QVERIFY(putFile(path("second.rudder"), secondExampleFile));
        typeInto(edit("txtV"), "8"); // asks nothing: the window has just started
        // The design opens with no question, although something was typed a moment before, and
        // becomes the current file just as if it had been chosen in the dialog.
        QVERIFY(!answerMessageBox([this] {
                     ui::openDesignArgument(*window, {"rudder-loads", path("second.rudder")});
                 }).shown);
        QCOMPARE(texts(typedSecondExample), typedSecondExample);
        QCOMPARE(window->designs().currentFile(), path("second.rudder"));
    }

    // The events go to a text field on purpose: a QLineEdit takes dropped text by itself, and
    // would insert the path into txtV if the window did not deal with the file first. The data
    // carries the path both as an address and as text for that reason.
    void droppedFileOpens() {
        QVERIFY(putFile(path("second.rudder"), secondExampleFile));
        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path("second.rudder"))});
        data.setText(path("second.rudder")); // as file managers add
        QLineEdit* target = edit("txtV");
        const QPoint at = target->rect().center();

        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QVERIFY(enter.isAccepted());
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &drop);
        QVERIFY(drop.isAccepted());
        // Waited for, because the file need not be open yet when the drop event returns.
        QTRY_COMPARE(texts(typedSecondExample), typedSecondExample);
        QVERIFY(showsSecondExampleChoices());
    }

    void typedInputsAreNotReplacedWithoutAQuestion_data() {
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("saveAs"); // the name given when asked; null: not asked
        QTest::addColumn<bool>("replaced");
        // QString("") is empty but not null: the save dialog is asked and cancelled, and then the
        // inputs must stay. The null string of the last two rows means that no save dialog may
        // come up.
        QTest::newRow("save, with a name") << "Сохранить" << QString("typed.rudder") << true;
        QTest::newRow("save, the name not given") << "Сохранить" << QString("") << false;
        QTest::newRow("do not save") << "Не сохранять" << QString() << true;
        QTest::newRow("cancel") << "Отмена" << QString() << false;
    }

    void typedInputsAreNotReplacedWithoutAQuestion() {
        QFETCH(QString, button);
        QFETCH(QString, saveAs);
        QFETCH(bool, replaced);
        QVERIFY(putFile(path("second.rudder"), secondExampleFile));
        setTexts(*window, typedFirstExample);
        typeInto(edit("txtV"), "8");
        // Passes a null or an empty string on as it is, since start() tells the two apart; only a
        // real name is turned into a path in the test's folder.
        saveAnswer = saveAs.isEmpty() ? saveAs : path("typed.rudder");

        const MessageBoxSeen box = openAnswering(path("second.rudder"), button);
        QVERIFY(box.shown);
        QCOMPARE(box.text, QStringLiteral("Сохранить изменения в проекте?"));
        // The open dialog is counted in every row, even for «Отмена»; choosing «Сохранить» adds
        // the second one because the design has no file yet.
        QCOMPARE(questions.size(), saveAs.isNull() ? 1 : 2); // the open, and the save's name
        FieldTexts typed = typedFirstExample;
        typed["txtV"] = "8";
        if (replaced) {
            QCOMPARE(texts(typedSecondExample), typedSecondExample);
            QCOMPARE(window->designs().currentFile(), path("second.rudder"));
        } else {
            QCOMPARE(texts(typed), typed);
            QCOMPARE(window->designs().currentFile(), QString());
        }
        // The typed design is on disk exactly where a name was given, and with V as 8, so the
        // changed inputs were saved and not the ones that came after them.
        QCOMPARE(QFileInfo::exists(path("typed.rudder")), !saveAs.isEmpty());
        if (!saveAs.isEmpty()) {
            QVERIFY(fileBytes(path("typed.rudder")).contains(R"("V": "8")"));
        }
    }

    // Three cases in turn: texts set by the program are no typing, typed texts are settled by a
    // save, and a radio button clicked by hand opens the matter again.
    void noQuestionWhereNothingWasTypedSinceTheOpenOrTheSave() {
        QVERIFY(putFile(path("second.rudder"), secondExampleFile));
        setTexts(*window, typedFirstExample); // not typed by the user
        QVERIFY(!open(path("second.rudder")).shown);
        typeInto(edit("txtV"), "8");
        answer = path("typed.rudder");
        // Saved under a new name, because second.rudder is the current file by now and a plain
        // save would write V = 8 into it.
        QVERIFY(!press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier).shown);
        QVERIFY(!open(path("second.rudder")).shown);
        QCOMPARE(texts(typedSecondExample), typedSecondExample);
        // A choice made by hand counts as typing.
        control<QRadioButton>("optBort")->click();
        QVERIFY(open(path("second.rudder")).shown);
    }

    // What counts as typing into the design: its inputs, and [τ], which the
    // diagram window shows; not the result fields, which are no part of it.
    void onlyTheDesignsOwnTextsAreTyping_data() {
        QTest::addColumn<bool>("inDiagram");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("asks");
        QTest::newRow("an input") << false << "txtK" << true;
        QTest::newRow("a result") << false << "txtPP" << false;
        QTest::newRow("[τ] in the diagram window") << true << "txtAllowable" << true;
    }

    void onlyTheDesignsOwnTextsAreTyping() {
        QFETCH(bool, inDiagram);
        QFETCH(QString, field);
        QFETCH(bool, asks);
        QVERIFY(putFile(path("second.rudder"), secondExampleFile));
        setTexts(*window, typedFirstExample); // not typed by the user
        // Needed by two rows: it fills the result field and enables the button that opens the
        // diagram window.
        calculate();
        QWidget* holder = window.get();
        if (inDiagram) {
            control<QPushButton>("cmdDiagram")->click();
            holder = window->diagramWindow();
            QVERIFY(holder);
        }
        auto* target = holder->findChild<QLineEdit*>(field);
        QVERIFY(target);
        typeInto(target, "90");

        // «Отмена» makes the two outcomes tell apart: where the question came, nothing is opened
        // and there is still no current file; where it did not, second.rudder is open.
        const MessageBoxSeen box = openAnswering(path("second.rudder"), "Отмена");
        QCOMPARE(box.shown, asks);
        QCOMPARE(window->designs().currentFile(), asks ? QString() : path("second.rudder"));
    }

    // The same question must come up on the two other ways to replace inputs. The calculation puts
    // the first example into the list with V = 7, and V = 8 is typed over it, so each refusal must
    // leave 8 and the last answer must bring back 7.
    void aDropAndTheLastInputsAskToo() {
        setTexts(*window, typedFirstExample);
        calculate();
        QVERIFY(putFile(path("second.rudder"), secondExampleFile));
        typeInto(edit("txtV"), "8");
        FieldTexts typed = typedFirstExample;
        typed["txtV"] = "8";

        QCOMPARE(chooseLastInputs(0, "Отмена").text,
                 QStringLiteral("Сохранить изменения в проекте?"));
        QCOMPARE(texts(typed), typed);

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(path("second.rudder"))});
        const QPoint at = edit("txtV")->rect().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit("txtV"), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(edit("txtV"), &drop);
        // The question does not come up inside the drop event but from the event loop after it, so
        // the action given here is just a short wait.
        QVERIFY(answerMessageBox([] { QTest::qWait(50); }, "Отмена").shown);
        QCOMPARE(texts(typed), typed);

        QVERIFY(chooseLastInputs(0, "Не сохранять").shown);
        QCOMPARE(texts(typedFirstExample), typedFirstExample);
    }

    // A text that is no number with a point in the file stays no number,
    // under either locale, as the command line reads it, until it is edited.
    void aTextThatIsNoNumberInItsFileIsRefusedUntilEdited_data() { bothLocales(); }

    // The file has "2,2" where a point belongs. Typed by hand under the Russian locale that would
    // be 2.2, but out of a file it must be refused under both locales, so the window cannot go by
    // the shown text alone.
    void aTextThatIsNoNumberInItsFileIsRefusedUntilEdited() {
        QFETCH(bool, point);
        if (point) {
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        }
        QByteArray bytes = secondExampleFile;
        bytes.replace(R"("Dv": "2.2")", R"("Dv": "2,2")");
        QVERIFY(putFile(path("comma.rudder"), bytes));
        // The command line's way of reading the same file, with the point as separator: it must
        // throw for Dv, and the window is held to the same verdict below.
        try {
            runCalculation(files::readDesign(path("comma.rudder"), '.'), '.');
            QFAIL("the command line calculates it");
        } catch (const FieldError& error) {
            QCOMPARE(error.field(), Field::Dv);
        }

        QVERIFY(!open(path("comma.rudder")).shown);
        QCOMPARE(edit("txtDv")->text(), QStringLiteral("2,2"));
        // The first pass works on the file as opened and ends by saving and opening it again; the
        // second repeats the checks on what was saved. The save must write "2,2" back as it was,
        // neither mended to "2.2" nor dropped.
        for (int pass = 0; pass < 2; ++pass) { // opened, then saved and opened again
            const MessageBoxSeen box = calculate();
            QVERIFY(box.shown);
            QVERIFY2(box.text.contains(
                         QStringLiteral("«Диаметр гребного винта»: текст не является числом")),
                     qPrintable(box.text));
            QVERIFY(resultsEmpty());
            QVERIFY(!press(Qt::Key_S, Qt::ControlModifier).shown);
            QVERIFY(fileBytes(path("comma.rudder")).contains(R"("Dv": "2,2")"));
            QVERIFY(!open(path("comma.rudder")).shown);
        }

        // Once edited, the text is read by the locale in force like any other, so it calculates,
        // and the next save writes it with a point.
        typeInto(edit("txtDv"), point ? "2.2" : "2,2");
        QVERIFY(!calculate().shown);
        QCOMPARE(texts(secondExampleResults),
                 point ? withPoints(secondExampleResults) : secondExampleResults);
        QVERIFY(!press(Qt::Key_S, Qt::ControlModifier).shown);
        QVERIFY(fileBytes(path("comma.rudder")).contains(R"("Dv": "2.2")"));
    }

    void theLastInputsComeBackAfterARestart() {
        QCOMPARE(
            lastInputs(),
            QStringList{"(disabled) Пока пусто: данные сохраняются после расчета и при выходе"});
        setTexts(*window, typedFirstExample);
        chooseSecondExample();
        calculate();
        QVERIFY(QFileInfo::exists(ui::DesignActions::inputHistoryPath()));
        restart(); // the set just calculated is not added again

        // A stray keystroke at the next start adds a set at the end and
        // keeps the calculated one.
        QCOMPARE(texts(typedFirstExample)["txtV"], QString());
        // Only V is filled at this start, so the line shows a dash for N. Leaving the program
        // keeps the set though nothing was calculated.
        typeInto(edit("txtV"), QStringLiteral("8"));
        restart();
        QCOMPARE(lastInputsWithoutTime(),
                 QStringList({"не рассчитано: ϑ = 8; N = —", "рассчитано: ϑ = 7; N = 600000"}));

        // Index 1 is the older, calculated set. No question comes because nothing was typed since
        // the restart, and a set from the list is no file, so there is no current file afterwards.
        QVERIFY(!chooseLastInputs(1).shown);
        QCOMPARE(texts(typedFirstExample), typedFirstExample);
        QVERIFY(showsSecondExampleChoices());
        QVERIFY(resultsEmpty());
        QCOMPARE(window->designs().currentFile(), QString());

        // Untouched runs add nothing new.
        restart();
        restart();
        // The order has turned round: the set chosen above was in the window at the first restart
        // and moved to the front, still marked as calculated. The second run was empty and added
        // nothing.
        QCOMPARE(lastInputsWithoutTime(),
                 QStringList({"рассчитано: ϑ = 7; N = 600000", "не рассчитано: ϑ = 8; N = —"}));
    }

    // V runs from 1 to 12 and then 5 again. The repeated 5 moves to the front and is not listed
    // twice; of the 12 sets the ten newest stay, so 1 and 2 fall out and index 9 is V = 3.
    void tenDistinctSetsNewestFirst() {
        setTexts(*window, typedFirstExample);
        for (int v = 1; v <= 12; ++v) {
            typeInto(edit("txtV"), QString::number(v));
            QVERIFY(!calculate().shown);
        }
        typeInto(edit("txtV"), "5");
        QVERIFY(!calculate().shown);
        QStringList expected;
        for (const int v : {5, 12, 11, 10, 9, 8, 7, 6, 4, 3}) {
            expected << QStringLiteral("рассчитано: ϑ = %1; N = 600000").arg(v);
        }
        QCOMPARE(lastInputsWithoutTime(), expected);
        // A calculation keeps the inputs in the list but does not save the design, so the question
        // still comes.
        QVERIFY(chooseLastInputs(9, "Не сохранять").shown);
        QCOMPARE(edit("txtV")->text(), QStringLiteral("3"));
    }

    // The windows write to one list in turns: 7 here, 10 in the other, 8 here. The set of the
    // other window survives the last write only if the list is read again before writing; a window
    // that wrote back the list it knew from its start would lose it.
    void twoWindowsKeepEachOthersSets() {
        FrmMain other;
        setTexts(other, typedSecondExample);
        setTexts(*window, typedFirstExample);
        QVERIFY(!calculate().shown);
        QVERIFY(
            !answerMessageBox([&other] { other.findChild<QPushButton*>("cmdOk")->click(); }).shown);
        typeInto(edit("txtV"), "8");
        QVERIFY(!calculate().shown);
        QCOMPARE(lastInputsWithoutTime(),
                 QStringList({"рассчитано: ϑ = 8; N = 600000", "рассчитано: ϑ = 10; N = 1500000",
                              "рассчитано: ϑ = 7; N = 600000"}));
    }

    // The earlier version kept one set, in the form of a design file. The window made by init is
    // removed first, because the file has to be there when a window starts; the folder is made
    // anew since init deleted it.
    void theEarlierVersionsLastInputsAreKept() {
        window.reset();
        QDir().mkpath(QFileInfo(ui::DesignActions::lastInputsPath()).absolutePath());
        QVERIFY(putFile(ui::DesignActions::lastInputsPath(), secondExampleFile));
        start();
        QCOMPARE(lastInputsWithoutTime(), QStringList{"не рассчитано: ϑ = 10; N = 1500000"});
        QVERIFY(!chooseLastInputs(0).shown);
        QCOMPARE(texts(typedSecondExample), typedSecondExample);
    }

    // The closing brace is missing, so the list cannot be read. The window must say so, keep the
    // damaged bytes under the name with .bad for whoever wants to rescue them, and go on with a
    // new list that works.
    void aDamagedListIsSetAsideAndSaidSoOnce() {
        window.reset();
        const QString list = ui::DesignActions::inputHistoryPath();
        QDir().mkpath(QFileInfo(list).absolutePath());
        QVERIFY(putFile(list, R"({"format": "rudder-loads last inputs")"));
        // The start itself runs as the action, with a short wait after it, because the box may
        // come only once the window is up and its events are handled.
        const MessageBoxSeen box = answerMessageBox([this] {
            start();
            QTest::qWait(50);
        });
        QVERIFY(box.shown);
        QCOMPARE(box.text,
                 QStringLiteral("Список последних данных «%1» повреждён (ошибка в записи JSON в "
                                "строке 1) и отложен как «%1.bad»; новый список начат заново.")
                     .arg(QDir::toNativeSeparators(list)));
        QCOMPARE(fileBytes(list + ".bad"), QByteArray(R"({"format": "rudder-loads last inputs")"));

        setTexts(*window, typedFirstExample);
        QVERIFY(!calculate().shown);
        QCOMPARE(lastInputsWithoutTime(), QStringList{"рассчитано: ϑ = 7; N = 600000"});
    }

    // Kept a moment after the typing stops, with the window still open, as
    // when the X server goes away; each state of one typing takes the place
    // of the one before, and a calculation ends that typing.
    void typingIsKeptWhenItPauses() {
        // V goes from 8 to 9 within a third of the pause, so the list gets one new set, with 9,
        // and none with 8. The waits are given as parts of the pause so that they keep their
        // meaning if it is changed.
        const int pause = ui::DesignActions::typingPauseMs;
        setTexts(*window, typedFirstExample);
        QVERIFY(!calculate().shown);
        typeInto(edit("txtV"), "8");
        QTest::qWait(pause / 3);
        typeInto(edit("txtV"), "9");
        QTRY_COMPARE_WITH_TIMEOUT(
            listOnDisk(), QStringList({"не рассчитано: V = 9", "рассчитано: V = 7"}), pause * 3);

        // The typing of 9 is not ended by its having been kept: 10 and the radio button still
        // belong to it, so the set with 10 replaces the one with 9.
        typeInto(edit("txtV"), "10");
        control<QRadioButton>("optDP")->click();
        QTRY_COMPARE_WITH_TIMEOUT(
            listOnDisk(), QStringList({"не рассчитано: V = 10", "рассчитано: V = 7"}), pause * 3);
        typeInto(edit("txtV"), "11");
        QVERIFY(!calculate().shown); // before the pause is over
        // Longer than the pause, so that a timer left running by the typing of 11 would have gone
        // off. The calculated set must then stand alone, without a second one marked as not
        // calculated.
        QTest::qWait(pause * 3 / 2);
        QCOMPARE(listOnDisk(), QStringList({"рассчитано: V = 11", "рассчитано: V = 7"}));

        // A new typing after the calculation keeps its own set.
        typeInto(edit("txtV"), "12");
        QTRY_COMPARE_WITH_TIMEOUT(
            listOnDisk(),
            QStringList({"не рассчитано: V = 12", "рассчитано: V = 11", "рассчитано: V = 7"}),
            pause * 3);
    }

    // Another design in place of typing still under way: what was typed is
    // kept first, and stays when the next typing begins.
    void typingReplacedByAnotherDesignIsKept() {
        QVERIFY(putFile(path("second.rudder"), secondExampleFile));
        setTexts(*window, typedFirstExample);
        typeInto(edit("txtV"), "8");
        QVERIFY(openAnswering(path("second.rudder"), "Не сохранять").shown);
        // Read at once, without waiting for the pause: opening the other design has to keep the
        // typing itself, even where the user chose not to save it as a file.
        QCOMPARE(listOnDisk(), QStringList{"не рассчитано: V = 8"});
        typeInto(edit("txtV"), "11");
        // The new typing starts a set of its own; if opening had not ended the old typing, 11
        // would take the place of 8.
        QTRY_COMPARE_WITH_TIMEOUT(listOnDisk(),
                                  QStringList({"не рассчитано: V = 11", "не рассчитано: V = 8"}),
                                  ui::DesignActions::typingPauseMs * 3);
    }

    void endingSignalsKeepTheTypedInputs_data() {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << SIGTERM;
        QTest::newRow("SIGHUP") << SIGHUP;
        QTest::newRow("SIGINT") << SIGINT;
    }

    // Raises the real signal in the test's own process. The second function takes the place of
    // ending the program, so the test lives on and can see which signal it was given.
    void endingSignalsKeepTheTypedInputs() {
        QFETCH(int, signal);
        int ended = 0;
        // The word struct is needed because sigaction is also the name of the function and would
        // be taken for it.
        struct sigaction before {};
        QVERIFY(sigaction(signal, nullptr, &before) == 0);
        {
            const ui::EndOfSession end([this] { window->designs().keepTypedInputs(true); },
                                       [&ended](int s) { ended = s; });
            typeInto(edit("txtV"), "8"); // the pause not over
            QVERIFY(std::raise(signal) == 0);
            // Waited for through the event loop. By the time the second function has run, the list
            // must already hold V = 8: the inputs are kept before the program ends.
            QTRY_COMPARE(ended, signal);
            QCOMPARE(listOnDisk(), QStringList{"не рассчитано: V = 8"});
        }
        struct sigaction after {};
        QVERIFY(sigaction(signal, nullptr, &after) == 0);
        QVERIFY(after.sa_handler == before.sa_handler); // the handler taken away with it
    }

    // Ended from outside, the program is not held up by a box that no one
    // may be there to answer: what went wrong goes to the standard error.
    void anEndFromOutsideShowsNoBox() {
        // A folder stands where the list should be written, so keeping the inputs fails; the test
        // is about how that failure is told.
        QVERIFY(QDir().mkpath(ui::DesignActions::inputHistoryPath())); // a folder: not writable
        int ended = 0;
        const ui::EndOfSession end([this] { window->designs().keepTypedInputs(true); },
                                   [&ended](int s) { ended = s; });
        typeInto(edit("txtV"), "8");
        const MessageBoxSeen box = answerMessageBox([&ended] {
            std::raise(SIGTERM);
            QTRY_COMPARE(ended, SIGTERM);
        });
        QVERIFY(!box.shown);
    }

    // Started under nohup, the program does not end when its terminal goes.
    void anIgnoredSignalStaysIgnored() {
        // The signal is set to be ignored before EndOfSession is made, as nohup does it, so the
        // object has to notice that and leave it alone.
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        struct sigaction before {};
        QVERIFY(sigaction(SIGHUP, &ignore, &before) == 0);
        bool ended = false;
        {
            const ui::EndOfSession end([] {}, [&ended](int) { ended = true; });
            std::raise(SIGHUP);
            // Gives the event loop time to run the second function if the signal had been caught
            // after all.
            QTest::qWait(50);
        }
        QVERIFY(!ended);
        struct sigaction after {};
        // Puts back the handler from before the test and, in the same call, fetches the one in
        // force until now. That it is still SIG_IGN shows that neither making nor destroying the
        // object changed it.
        sigaction(SIGHUP, &before, &after);
        QVERIFY(after.sa_handler == SIG_IGN);
    }

    // The application's loop ending by any way keeps the typing too.
    void theEndOfTheLoopKeepsTheTypedInputs() {
        const ui::EndOfSession end([this] { window->designs().keepTypedInputs(true); }, [](int) {});
        typeInto(edit("txtV"), "8");
        // aboutToQuit is a private signal that outside code cannot emit, so it is called by its
        // name. The loop goes on running, and the list can be read right after.
        QVERIFY(QMetaObject::invokeMethod(QCoreApplication::instance(), "aboutToQuit"));
        QCOMPARE(listOnDisk(), QStringList{"не рассчитано: V = 8"});
    }

    // A later version's list stays byte for byte, said once in a run; this
    // version's sets are kept beside it and come back at its next start.
    void aLaterVersionsListIsLeftAlone() {
        window.reset();
        const QString list = ui::DesignActions::inputHistoryPath();
        // The list this version keeps for itself when the usual one is not its to write; it lies
        // in the same folder.
        const QString own = QFileInfo(list).dir().filePath("last-inputs-v1.json");
        QDir().mkpath(QFileInfo(list).absolutePath());
        const QByteArray later = R"({"format": "rudder-loads last inputs", "version": 3})";
        QVERIFY(putFile(list, later));
        const QString told =
            QStringLiteral("Список последних данных «%1» записан более новой версией программы: "
                           "эта версия оставляет его как есть, а свои последние данные хранит в "
                           "«%2».")
                .arg(QDir::toNativeSeparators(list), QDir::toNativeSeparators(own));
        const MessageBoxSeen box = answerMessageBox([this] {
            start();
            QTest::qWait(50);
        });
        QCOMPARE(box.text, told);

        setTexts(*window, typedFirstExample);
        QVERIFY(!calculate().shown);
        QCOMPARE(lastInputsWithoutTime(), QStringList{"рассчитано: ϑ = 7; N = 600000"});
        typeInto(edit("txtV"), "8");
        // V = 8 is typed but not calculated, so it must be kept in this version's own list as the
        // window closes. The new window then finds the later version's list again and tells it
        // again.
        const MessageBoxSeen atEnd = answerMessageBox([this] {
            restart();
            QTest::qWait(50);
        });
        QVERIFY(atEnd.shown); // the new run tells it again, once
        QCOMPARE(atEnd.text, told);
        QCOMPARE(lastInputsWithoutTime(), QStringList({"не рассчитано: ϑ = 8; N = 600000",
                                                       "рассчитано: ϑ = 7; N = 600000"}));
        QCOMPARE(fileBytes(list), later);
        // A list of a later version is not a damaged one, so nothing may be set aside as .bad.
        QCOMPARE(QDir(QFileInfo(list).absolutePath()).entryList({"*.bad*"}, QDir::Files),
                 QStringList());
    }
};

// Supplies main() with the QApplication that the windows and QCoreApplication::instance() above
// rely on, and calls init and cleanup around every data row.
QTEST_MAIN(DesignWindowTest)
#include "design_window_test.moc"
