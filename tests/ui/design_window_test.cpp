// Designs in the main window: the «Файл» button and its menu, opening and
// saving design files (by the menu, the command line and a drop), refused
// files, a save that fails, and the last inputs across a restart.

#include "design_file.h"
#include "file_support.h"
#include "frmMain.h"
#include "gui_support.h"
#include "messages.h"
#include "start_design.h"
#include "toolkit.h"
#include "typed_examples.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>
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

FieldTexts withPoints(FieldTexts texts) {
    for (auto& [name, text] : texts) {
        text.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    return texts;
}

} // namespace

class DesignWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<FrmMain> window;
    std::unique_ptr<QTemporaryDir> dir;
    QString answer;        // what the file dialog gives
    QStringList questions; // "open FOLDER" / "save FOLDER", one per dialog

    QLineEdit* edit(const QString& name) { return window->findChild<QLineEdit*>(name); }
    template <typename T> T* control(const char* name) { return window->findChild<T*>(name); }
    QString path(const char* name) const { return dir->filePath(QString::fromLatin1(name)); }

    void start() {
        window = std::make_unique<FrmMain>();
        window->designs().setAskPath([this](bool save, const QString& folder) {
            questions << (save ? QStringLiteral("save ") : QStringLiteral("open ")) + folder;
            return answer;
        });
        window->show();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Closed as by «Выход»: the program ends.
    void restart() {
        window->close();
        window.reset();
        settle();
        start();
    }

    FieldTexts texts(const FieldTexts& like) {
        FieldTexts out;
        for (const auto& [name, text] : like) {
            out[name] = edit(name)->text();
        }
        return out;
    }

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

    void chooseSecondExample() {
        control<QRadioButton>("optDP")->setChecked(true);
        control<QRadioButton>("optP")->setChecked(true);
        control<QCheckBox>("chkR")->setChecked(true);
    }

    bool showsSecondExampleChoices() {
        return control<QRadioButton>("optDP")->isChecked()
               && control<QRadioButton>("optP")->isChecked()
               && control<QCheckBox>("chkR")->isChecked();
    }

    MessageBoxSeen calculate() {
        return answerMessageBox([this] { control<QPushButton>("cmdOk")->click(); });
    }

    // A shortcut pressed in a field, as the user would, with the window
    // active again after any box.
    MessageBoxSeen press(Qt::Key key, Qt::KeyboardModifiers modifiers) {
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

    MessageBoxSeen open(const QString& file) {
        answer = file;
        return press(Qt::Key_O, Qt::ControlModifier);
    }

private slots:
    void initTestCase() {
        prepareGui();
        // The tests' own configuration folder (XDG_CONFIG_HOME in the build folder).
        QVERIFY(ui::DesignActions::lastInputsPath().startsWith(
            QStringLiteral(RUDDER_TEST_CONFIG_HOME)));
    }

    void init() {
        QLocale::setDefault(QLocale(QLocale::Russian, QLocale::Russia));
        QFile::remove(ui::DesignActions::lastInputsPath());
        dir = std::make_unique<QTemporaryDir>();
        answer.clear();
        questions.clear();
        start();
    }

    void cleanup() {
        window.reset();
        settle();
        dir.reset();
    }

    void fileButtonStandsInTheBottomRowLikeTheOthers() {
        const auto* file = control<QPushButton>("cmdFile");
        const auto* ok = control<QPushButton>("cmdOk");
        QCOMPARE(file->text(), QStringLiteral("Файл"));
        QCOMPARE(file->geometry(), QRect(1440 / 15, 6480 / 15, 975 / 15, 255 / 15));
        QCOMPARE(file->font(), ok->font());
        QCOMPARE(file->palette().color(QPalette::Button), ok->palette().color(QPalette::Button));
        QCOMPARE(file->autoDefault(), ok->autoDefault());
        QVERIFY(!file->menu()); // no menu arrow on its face
        QCOMPARE(window->size(), QSize(721, 457));
    }

    void fileMenuHoldsTheDesignEntries() {
        auto* menu = control<QPushButton>("cmdFile")->findChild<QMenu*>();
        QVERIFY(menu);
        QStringList entries;
        for (const QAction* action : menu->actions()) {
            entries << action->text() + QLatin1Char('|') + action->shortcut().toString();
        }
        QCOMPARE(entries,
                 QStringList({"Открыть…|Ctrl+O", "Сохранить|Ctrl+S", "Сохранить как…|Ctrl+Shift+S",
                              "Последние данные|", "Сохранить отчёт в PDF…|Ctrl+Shift+P",
                              "Сохранить расчётную записку…|Ctrl+Shift+N",
                              "Копировать результаты|Ctrl+Shift+C"}));
        QTest::mouseClick(control<QPushButton>("cmdFile"), Qt::LeftButton);
        QTRY_VERIFY(menu->isVisible());
        QVERIFY(menu->geometry().top()
                >= control<QPushButton>("cmdFile")->mapToGlobal(QPoint(0, 17)).y());
        menu->close();
    }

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
                 QStringLiteral("Относительное удлинение руля; принимается от 0,85 до 3"));
        for (const Field f : recordOrder) {
            const QString name =
                QStringLiteral("txt")
                + QString::fromLatin1(fieldKey(f).data(), qsizetype(fieldKey(f).size()));
            QCOMPARE(edit(name)->toolTip(), QString::fromStdString(fieldToolTip(f, ',')));
        }
    }

    void workedExamplesComeBackFromTheirFiles_data() {
        QTest::addColumn<bool>("second");
        QTest::newRow("side rudder, class O") << false;
        QTest::newRow("centre plane, class P above water") << true;
    }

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
        QVERIFY(fileBytes(answer).contains("\"Dv\": \"" + QByteArray(second ? "2.2" : "1.5")));

        restart();
        QVERIFY(!open(path("example.rudder")).shown);
        QCOMPARE(texts(typed), typed);
        QCOMPARE(showsSecondExampleChoices(), second);
        QVERIFY(!calculate().shown);
        const FieldTexts& expected = second ? secondExampleResults : firstExampleResults;
        QCOMPARE(texts(expected), expected);

        // Saved again without a question, in place; the next dialog starts
        // in the file's folder.
        QVERIFY(!press(Qt::Key_S, Qt::ControlModifier).shown);
        QCOMPARE(questions.size(), 2); // the save and the open above
        answer.clear();
        press(Qt::Key_O, Qt::ControlModifier);
        QCOMPARE(questions.last(), QStringLiteral("open ") + dir->path());
    }

    void handWrittenFileOpensInBothLocales_data() {
        QTest::addColumn<bool>("point");
        QTest::newRow("decimal comma") << false;
        QTest::newRow("decimal point") << true;
    }

    void handWrittenFileOpensInBothLocales() {
        QFETCH(bool, point);
        if (point) {
            QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        }
        QVERIFY(putFile(path("second.rudder"), secondExampleFile));
        QVERIFY(!open(path("second.rudder")).shown);
        QCOMPARE(texts(typedSecondExample),
                 point ? withPoints(typedSecondExample) : typedSecondExample);
        QVERIFY(showsSecondExampleChoices());
        QVERIFY(!calculate().shown);
        QCOMPARE(texts(secondExampleResults),
                 point ? withPoints(secondExampleResults) : secondExampleResults);
    }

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
            << "значение «inputs.V» должно быть строкой";
    }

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
        QCOMPARE(box.text, QStringLiteral("Не удалось открыть проект «%1»: %2.")
                               .arg(QDir::toNativeSeparators(bad), reason));
        QCOMPARE(allTexts(), before);
        QVERIFY(control<QRadioButton>("optBort")->isChecked());
        QVERIFY(window->printSheet().built());
        QCOMPARE(window->designs().currentFile(), path("first.rudder"));
    }

    void failedSaveKeepsTheOldFileAndSaysSo() {
        setTexts(*window, typedFirstExample);
        answer = path("design.rudder");
        QVERIFY(!press(Qt::Key_S, Qt::ControlModifier).shown);
        const QByteArray old = fileBytes(answer);

        setTexts(*window, typedSecondExample);
        MessageBoxSeen box;
        {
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
        box = press(Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
        QVERIFY(box.shown);
        QVERIFY2(box.text.contains(QStringLiteral("не папка")), qPrintable(box.text));
        QCOMPARE(fileBytes(path("design.rudder")), old);
    }

    void commandLineArgumentOpensTheDesign() {
        QCOMPARE(ui::designArgument({"rudder-loads"}), QString());
        QCOMPARE(ui::designArgument({"rudder-loads", "-style", "a.rudder"}), QString("a.rudder"));
        QCOMPARE(ui::designArgument({"rudder-loads", "--", "-a.rudder"}), QString("-a.rudder"));

        QVERIFY(putFile(path("second.rudder"), secondExampleFile));
        ui::openDesignArgument(*window, {"rudder-loads", path("second.rudder")});
        QCOMPARE(texts(typedSecondExample), typedSecondExample);
        QCOMPARE(window->designs().currentFile(), path("second.rudder"));
    }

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
        QTRY_COMPARE(texts(typedSecondExample), typedSecondExample);
        QVERIFY(showsSecondExampleChoices());
    }

    void lastInputsComeBackAfterARestart() {
        QCOMPARE(choose(QStringLiteral("Последние данные")).shown, true); // none yet
        setTexts(*window, typedFirstExample);
        chooseSecondExample();
        calculate();
        QVERIFY(QFileInfo::exists(ui::DesignActions::lastInputsPath()));
        typeInto(edit("txtV"), QStringLiteral("8")); // typed after the calculation
        restart();

        // The start state is the designed one; the menu puts the inputs back.
        QCOMPARE(texts(typedFirstExample)["txtV"], QString());
        QVERIFY(!choose(QStringLiteral("Последние данные")).shown);
        FieldTexts expected = typedFirstExample;
        expected["txtV"] = QStringLiteral("8");
        QCOMPARE(texts(expected), expected);
        QVERIFY(showsSecondExampleChoices());
        QVERIFY(resultsEmpty());

        // A run that ends untouched keeps them for the next.
        restart();
        restart();
        QVERIFY(!choose(QStringLiteral("Последние данные")).shown);
        QCOMPARE(texts(expected), expected);
    }

    void damagedLastInputsAreIgnoredWithAMessage() {
        window.reset();
        QVERIFY(
            putFile(ui::DesignActions::lastInputsPath(), R"({"format": "rudder-loads design")"));
        start();
        setTexts(*window, typedSecondExample);
        const MessageBoxSeen box = choose(QStringLiteral("Последние данные"));
        QVERIFY(box.shown);
        QVERIFY2(
            box.text.startsWith(QStringLiteral("Последние данные повреждены и не восстановлены")),
            qPrintable(box.text));
        QCOMPARE(texts(typedSecondExample), typedSecondExample);
    }
};

QTEST_MAIN(DesignWindowTest)
#include "design_window_test.moc"
