// What the main window hands over: never results older than its inputs
// without asking, the inputs' likely slips marked in their fields and told
// in the note and the report, file names that do not overwrite one another,
// and save dialogs that start where the last one of their kind ended.

#include "tests/file_support.h"
#include "tests/ui/gui_support.h"
#include "tests/ui/pdf_reading.h"
#include "tests/ui/typed_examples.h"
#include "ui/main/field_marks.h"
#include "ui/main/frmMain.h"
#include "ui/shared/file_locations.h"

#include <QAction>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <memory>

using namespace rudder;
using namespace rudder::testdata;

namespace {

// Matched against the whole text of a box, so it must equal the window's wording to the letter. A
// box worded otherwise counts as any other box and gets its OK.
const QString staleQuestion =
    QStringLiteral("Исходные данные изменены после расчета. Рассчитать заново?");

// Compares the whole visible text, so the "ё" and the single "…" character count. Gives the first
// match, or null when no action of the window has that text.
QAction* entry(const QWidget& window, const QString& text) {
    for (QAction* action : window.actions()) {
        if (action->text() == text) {
            return action;
        }
    }
    return nullptr;
}

// Every box the action opens, in turn: the stale question answered with
// `button`, any other with its OK.
struct Boxes {
    // In the order the boxes were answered, so the first text is the first question asked.
    QStringList texts;
};

// The action blocks in a box's own event loop, and the timer fires inside that loop to answer it.
// `seen` belongs to the caller and fills up while the action still runs, so a dialog callback can
// read which boxes came before it.
void answerBoxes(const std::function<void()>& action, const QString& button, Boxes& seen) {
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The cast gives null for a modal window that is no message box. Such a window is left
        // alone, and so is a box not yet shown or already closed.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        // Noted before any click, so that whatever the click sets going already finds the text.
        seen.texts << box->text();
        if (box->text() == staleQuestion) {
            for (QAbstractButton* b : box->buttons()) {
                if (b->text() == button) {
                    b->click();
                    // Without this return the same box would be answered a second time, by its OK
                    // or by reject().
                    return;
                }
            }
            // Falls through to the answers below, so the box still closes and the test fails on
            // its checks instead of hanging in the box's loop.
            qWarning("no button %s", qPrintable(button));
        }
        if (QAbstractButton* ok = box->button(QMessageBox::Ok)) {
            ok->click();
        } else {
            // A box without an OK has to close too, or the action would never return.
            box->reject();
        }
    });
    // Started before the action, since nothing after action() runs until its last box has closed.
    poll.start();
    action();
    poll.stop();
}

// For callers that need the texts only once the action is over.
Boxes answerBoxes(const std::function<void()>& action, const QString& button) {
    Boxes seen;
    answerBoxes(action, button, seen);
    return seen;
}

// The text as the field shows it, decimal comma included, so results are compared as strings such
// as 123027,6.
QString text(const QWidget& window, const char* name) {
    return window.findChild<QLineEdit*>(name)->text();
}

// The file of the remembered folders, which a test starts without.
QString foldersFile() {
    return ui::settingsFolder() + QStringLiteral("/folders.ini");
}

} // namespace

// Each test starts from a window whose results are current: init() types the first example and
// calculates it. The save dialogs are replaced by callbacks that log their kind in `dialogs` and
// return `answer`, so a test sets `answer`, triggers an output and then looks at the log, the file
// or the clipboard.
class WindowOutputsTest : public QObject {
    Q_OBJECT

    std::unique_ptr<ui::FrmMain> window;
    QStringList dialogs; // "report" or "note", one a dialog
    QString answer;      // what a save dialog gives
    // The path last offered by each kind of dialog, overwritten by the next one of that kind.
    QString offeredReport, offeredNote;

    // Apart from init() so that a test can call it again as a second run of the program, with the
    // remembered folders still on disk. The callbacks read `answer` when a dialog opens, so it may
    // change between two outputs.
    void start() {
        window = std::make_unique<ui::FrmMain>();
        window->results().setAskPath([this](const QString& offered) {
            offeredReport = offered;
            dialogs << QStringLiteral("report");
            return answer;
        });
        window->results().setAskNotePath([this](const QString& offered) {
            offeredNote = offered;
            dialogs << QStringLiteral("note");
            return answer;
        });
        window->show();
        // Active and not merely exposed, as a field holds the keyboard focus only in an active
        // window.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // click() emits its signal before it returns, so the tests read the results on the very next
    // line.
    void calculate() { window->findChild<QPushButton*>("cmdOk")->click(); }

private slots:
    void initTestCase() { prepareGui(); }

    void init() {
        // Removed before start(), so that the new window cannot pick up a folder saved by an
        // earlier test.
        QFile::remove(foldersFile());
        dialogs.clear();
        answer.clear();
        start();
        setTexts(*window, typedFirstExample);
        calculate();
        // The force for ϑ = 7. The tests tell a result left standing from one calculated again by
        // this number, so they would prove nothing if it were not there at the start.
        QCOMPARE(text(*window, "txtPP"), QStringLiteral("123027,6"));
    }

    void cleanup() {
        window.reset();
        settle();
        // The clipboard outlives the window. A force left in it by one test would fail the next
        // cancelled output, which checks that 123027,6 was not copied.
        QGuiApplication::clipboard()->clear();
    }

    // Four outputs, each with both answers to the question, make eight rows.
    void staleResultsAreAskedAboutFirst_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<bool>("recalculate");
        for (const char* output : {"report", "note", "copy", "print"}) {
            QTest::addRow("%s, calculated again", output) << QString(output) << true;
            QTest::addRow("%s, cancelled", output) << QString(output) << false;
        }
    }

    // One body for every row: make the results stale, trigger the output, answer the question,
    // then check either that nothing happened or that the new results were handed over.
    void staleResultsAreAskedAboutFirst() {
        QFETCH(QString, output);
        QFETCH(bool, recalculate);
        QTemporaryDir dir;
        // Copying and printing open no save dialog, so for them this path goes unused.
        answer = dir.filePath(output == "note" ? "записка.odt" : "отчет.pdf");
        // Changes ϑ from 7 to 8 without calculating, which leaves 123027,6 older than its inputs.
        typeInto(window->findChild<QLineEdit*>("txtV"), QStringLiteral("8"));

        Boxes seen;
        QStringList boxesAtDialog; // what had been asked when a dialog opened
        // Takes the place of the callback from start(), which cannot reach `seen`. The copy of the
        // texts made at this moment proves the order; the full list read at the end would not show
        // whether the question came before the dialog.
        window->results().setAskPath([&](const QString&) {
            dialogs << QStringLiteral("report");
            boxesAtDialog = seen.texts;
            return answer;
        });
        window->results().setAskNotePath([&](const QString&) {
            dialogs << QStringLiteral("note");
            boxesAtDialog = seen.texts;
            return answer;
        });
        // Kept as a lambda because it runs twice: on stale results, and again once they are
        // current.
        const auto act = [&] {
            if (output == "report") {
                entry(*window, QStringLiteral("Сохранить отчёт в PDF…"))->trigger();
            } else if (output == "note") {
                entry(*window, QStringLiteral("Сохранить расчётную записку…"))->trigger();
            } else if (output == "copy") {
                entry(*window, QStringLiteral("Копировать результаты"))->trigger();
            } else {
                window->findChild<QPushButton*>("cmdPrint")->click();
            }
        };
        answerBoxes(act, recalculate ? QStringLiteral("Рассчитать") : QStringLiteral("Отмена"),
                    seen);

        QVERIFY(!seen.texts.isEmpty());
        QCOMPARE(seen.texts.first(), staleQuestion);
        const bool saves = output == "report" || output == "note";
        if (!recalculate) {
            QCOMPARE(seen.texts.size(), 1); // no print tried, no error
            QVERIFY(dialogs.isEmpty());
            QCOMPARE(text(*window, "txtPP"), QStringLiteral("123027,6")); // as it stood
            QVERIFY(!QFile::exists(answer));
            QVERIFY(!QGuiApplication::clipboard()->text().contains(QStringLiteral("123027,6")));
            return;
        }
        // Calculated with ϑ = 8, then handed over.
        const QString newForce = text(*window, "txtPP");
        // Both conditions are needed, since a field that was merely cleared would also differ from
        // the old force.
        QVERIFY(newForce != QStringLiteral("123027,6") && !newForce.isEmpty());
        if (saves) {
            // The log uses the same words as the data rows, so one comparison proves both the
            // right kind of dialog and that only one opened.
            QCOMPARE(dialogs, QStringList{output});
            QCOMPARE(boxesAtDialog, QStringList{staleQuestion});
            QVERIFY(QFile::exists(answer));
        }
        if (output == "report") {
            QVERIFY(pdfText(answer).contains(newForce));
        } else if (output == "copy") {
            // The tabs on both sides make the force a whole cell of the copied table, not a part
            // of some longer number.
            QVERIFY(QGuiApplication::clipboard()->text().contains('\t' + newForce + '\t'));
        } else if (output == "print") {
            // The print was tried, on no printer: its own error, after the question.
            QCOMPARE(seen.texts.size(), 2);
            QVERIFY2(seen.texts[1].contains(QStringLiteral("Печать не выполнена")),
                     qPrintable(seen.texts[1]));
        }

        // Current now: the next output asks nothing.
        if (saves) {
            // With the first file gone, a file found afterwards must come from the second save.
            // Were the question asked again, the cancel passed below would leave no file. Printing
            // stays out of this step because its own error box would appear again.
            QFile::remove(answer);
            const Boxes again = answerBoxes(act, QStringLiteral("Отмена"));
            QVERIFY(again.texts.isEmpty());
            QVERIFY(QFile::exists(answer));
        }
    }

    // A calculation that fails stops there, with its own message: no dialog.
    void aFailedCalculationHandsNothingOver() {
        // Not a number, so the calculation asked for in the first box fails and tells why in a
        // second one.
        typeInto(window->findChild<QLineEdit*>("txtV"), QStringLiteral("восемь"));
        const Boxes seen = answerBoxes(
            [this] { entry(*window, QStringLiteral("Сохранить расчётную записку…"))->trigger(); },
            QStringLiteral("Рассчитать"));
        QCOMPARE(seen.texts.size(), 2);
        QCOMPARE(seen.texts[0], staleQuestion);
        QVERIFY(seen.texts[1] != staleQuestion);
        QVERIFY(dialogs.isEmpty());
        // A failed calculation leaves the earlier results in their fields.
        QCOMPARE(text(*window, "txtPP"), QStringLiteral("123027,6"));

        // X̄ out of its range: its message window, and nothing more.
        typeInto(window->findChild<QLineEdit*>("txtV"), QStringLiteral("8"));
        // ϑ is a readable 8 again, so X̄ is the one input that can stop this calculation.
        typeInto(window->findChild<QLineEdit*>("txtxi"), QStringLiteral("0,4"));
        const Boxes range = answerBoxes(
            [this] { entry(*window, QStringLiteral("Сохранить отчёт в PDF…"))->trigger(); },
            QStringLiteral("Рассчитать"));
        // One text only: the range message is a child window of the flow and no QMessageBox, so
        // answerBoxes() neither lists nor closes it. The test closes it itself below.
        QCOMPARE(range.texts, QStringList{staleQuestion});
        QVERIFY(window->flow().child());
        QVERIFY(dialogs.isEmpty());
        window->flow().closeChild();
        QCOMPARE(text(*window, "txtPP"), QStringLiteral("123027,6"));
    }

    // Edited back to what was calculated, or a choice made and unmade: the
    // results belong to the inputs again.
    void inputsAsCalculatedAskNothing() {
        // From 7 to 8 and back to 7: what counts is whether the inputs equal the calculated ones,
        // not whether a field was touched. A question asked here would be cancelled, and the copy
        // would be missing from the clipboard.
        typeInto(window->findChild<QLineEdit*>("txtV"), QStringLiteral("8"));
        typeInto(window->findChild<QLineEdit*>("txtV"), QStringLiteral("7"));
        window->findChild<QRadioButton*>("optM")->click();
        window->findChild<QRadioButton*>("optO")->click();
        const Boxes seen = answerBoxes(
            [this] { entry(*window, QStringLiteral("Копировать результаты"))->trigger(); },
            QStringLiteral("Отмена"));
        QVERIFY(seen.texts.isEmpty());
        QVERIFY(QGuiApplication::clipboard()->text().contains(QStringLiteral("\t123027,6\t")));

        // A choice changed is a change of the inputs.
        window->findChild<QRadioButton*>("optM")->click();
        const Boxes changed = answerBoxes(
            [this] { entry(*window, QStringLiteral("Копировать результаты"))->trigger(); },
            QStringLiteral("Отмена"));
        QCOMPARE(changed.texts, QStringList{staleQuestion});
    }

    // Follows two marks through their life. The area's mark goes when that field is edited; the
    // draught's mark depends on the breadth as well, and goes only when a new calculation finds
    // the pair sound.
    void slipsAreMarkedUntilEditedOrFoundSound() {
        auto* area = window->findChild<QLineEdit*>("txtFp");
        auto* draught = window->findChild<QLineEdit*>("txtT");
        auto* breadth = window->findChild<QLineEdit*>("txtB");
        const QString areaTip = area->toolTip();
        const QString draughtTip = draught->toolTip();
        // Read before any mark is set, as the colour a field must return to. The check below it
        // makes sure that marked and unmarked fields can be told apart at all.
        const QColor white = area->palette().color(QPalette::Base);
        QVERIFY(white != ui::FieldMarks::ground());
        // The geometry of every widget in the window, so a mark that shifted, added or removed one
        // would make the lists differ.
        const auto layout = [this] {
            QList<QRect> places;
            for (const QWidget* w : window->findChildren<QWidget*>()) {
                places << w->geometry();
            }
            return places;
        };
        const QList<QRect> designed = layout();
        const QString caption = window->windowTitle();
        const QSize size = window->size();

        typeInto(area, QStringLiteral("4"));
        // Less than the draught. The mark is expected on the draught, though the breadth is the
        // field edited.
        typeInto(breadth, QStringLiteral("2,5"));
        calculate();
        // Calculated as given: the results stand.
        QVERIFY(!text(*window, "txtPP").isEmpty());
        QVERIFY(text(*window, "txtPP") != QStringLiteral("123027,6"));
        for (QLineEdit* marked : {area, draught}) {
            QCOMPARE(marked->palette().color(QPalette::Base), ui::FieldMarks::ground());
            QVERIFY(marked->accessibleDescription().startsWith(QStringLiteral("Замечание: ")));
            // The remark is put in front of the field's own tip, and the screen reader's
            // description holds the remark alone.
            QVERIFY(marked->toolTip().startsWith(marked->accessibleDescription()));
        }
        QVERIFY(area->accessibleDescription().contains(QStringLiteral("площадь пера 4")));
        QVERIFY(area->toolTip().endsWith(areaTip)); // its own tip still below
        QVERIFY(draught->accessibleDescription().contains(QStringLiteral("больше ширины судна")));
        for (QLineEdit* sound : {breadth, window->findChild<QLineEdit*>("txtV")}) {
            QCOMPARE(sound->palette().color(QPalette::Base), white);
            QVERIFY(sound->accessibleDescription().isEmpty());
        }
        // Nothing moved, and no box.
        QVERIFY(!QApplication::activeModalWidget());
        QCOMPARE(layout(), designed);
        QCOMPARE(window->windowTitle(), caption);
        QCOMPARE(window->size(), size);

        // Edited: its mark goes at once, the other's stays.
        typeInto(area, QStringLiteral("3"));
        QCOMPARE(area->palette().color(QPalette::Base), white);
        QCOMPARE(area->toolTip(), areaTip);
        QVERIFY(area->accessibleDescription().isEmpty());
        QCOMPARE(draught->palette().color(QPalette::Base), ui::FieldMarks::ground());
        // The draught sound again by the breadth: the next calculation clears it.
        typeInto(breadth, QStringLiteral("10"));
        QCOMPARE(draught->palette().color(QPalette::Base), ui::FieldMarks::ground());
        calculate();
        // Area 3 and breadth 10 are the first example's values, so its force comes back.
        QCOMPARE(text(*window, "txtPP"), QStringLiteral("123027,6"));
        QCOMPARE(draught->palette().color(QPalette::Base), white);
        QCOMPARE(draught->toolTip(), draughtTip);
        QVERIFY(draught->accessibleDescription().isEmpty());

        // Another design's inputs carry no marks of this one's.
        typeInto(area, QStringLiteral("4"));
        calculate();
        QCOMPARE(area->palette().color(QPalette::Base), ui::FieldMarks::ground());
        // The same design shown once more is enough to drop the marks, though its inputs have not
        // changed.
        window->showDesign(window->design());
        QCOMPARE(area->palette().color(QPalette::Base), white);
        QCOMPARE(area->toolTip(), areaTip);
    }

    void slipsAreRemarkedInTheNoteAndTheReport() {
        QTemporaryDir dir;
        // The first example's 1,33 agrees with h/b; 1,6 does not, and draws the remark.
        typeInto(window->findChild<QLineEdit*>("txtJ"), QStringLiteral("1,6"));
        calculate();
        const QString remark = QStringLiteral("Замечание: удлинение 1,6 отличается от h/b");
        // Saved as PDF and not as ODT, so that pdfText() can read it.
        answer = dir.filePath("записка.pdf");
        entry(*window, QStringLiteral("Сохранить расчётную записку…"))->trigger();
        // simplified() turns line breaks into single spaces, so a remark wrapped over two lines is
        // still found.
        const QString note = pdfText(answer).simplified();
        QVERIFY2(note.contains(remark), qPrintable(note.left(2000)));
        // Below the inputs, before the checks.
        QVERIFY(note.indexOf(remark) > note.indexOf(QStringLiteral("Исходные данные")));
        QVERIFY(note.indexOf(remark) < note.indexOf(QStringLiteral("Проверка исходных данных")));

        answer = dir.filePath("отчет.pdf");
        entry(*window, QStringLiteral("Сохранить отчёт в PDF…"))->trigger();
        // The remark must not push the report onto a second page.
        QCOMPARE(pdfPages(answer), 1);
        QVERIFY2(pdfText(answer).simplified().contains(remark), qPrintable(pdfText(answer)));

        // Sound inputs: no remark anywhere.
        typeInto(window->findChild<QLineEdit*>("txtJ"), QStringLiteral("1,33"));
        calculate();
        // Saves to the same path as before, so the old remark would still be found if the file
        // were not replaced.
        entry(*window, QStringLiteral("Сохранить отчёт в PDF…"))->trigger();
        QVERIFY(!pdfText(answer).contains(QStringLiteral("Замечание")));
        answer = dir.filePath("записка.pdf");
        entry(*window, QStringLiteral("Сохранить расчётную записку…"))->trigger();
        QVERIFY(!pdfText(answer).contains(QStringLiteral("Замечание")));
    }

    // The report and the note of one design never take one file's name.
    void reportAndNoteOfferNamesOfTheirOwn() {
        // `answer` is empty after init(); only the offered names matter here. With no design saved
        // yet, they are the general ones.
        entry(*window, QStringLiteral("Сохранить отчёт в PDF…"))->trigger();
        entry(*window, QStringLiteral("Сохранить расчётную записку…"))->trigger();
        QCOMPARE(QFileInfo(offeredReport).fileName(), QStringLiteral("Расчет рулей.pdf"));
        QCOMPARE(QFileInfo(offeredNote).fileName(), QStringLiteral("Расчетная записка.odt"));

        QTemporaryDir dir;
        const QString design = dir.filePath("Проект 7.rudder");
        window->designs().setAskPath([&](bool, const QString&) { return QString(design); });
        QVERIFY(window->designs().saveAs());
        answer.clear();
        entry(*window, QStringLiteral("Сохранить отчёт в PDF…"))->trigger();
        entry(*window, QStringLiteral("Сохранить расчётную записку…"))->trigger();
        // Saved as "Проект 7.rudder", the design gives its base name and its folder to both
        // offers, as neither kind has a remembered folder yet.
        QCOMPARE(offeredReport, dir.filePath("Проект 7 — отчет.pdf"));
        QCOMPARE(offeredNote, dir.filePath("Проект 7 — записка.odt"));
        // Compared without their extensions, so the two would stay apart even if both were saved
        // as PDF.
        QVERIFY(QFileInfo(offeredReport).completeBaseName()
                != QFileInfo(offeredNote).completeBaseName());
    }

    // Each kind's dialog starts where the last of its kind was saved, in
    // this run and the next; a folder since gone is not offered.
    void saveDialogsStartInTheirLastFolder() {
        // Three separate folders, so that one kind taking another's folder shows in the path.
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("отчеты"));
        QVERIFY(QDir(dir.path()).mkpath("записки"));
        QVERIFY(QDir(dir.path()).mkpath("проекты"));
        answer = dir.filePath("отчеты/первый.pdf");
        entry(*window, QStringLiteral("Сохранить отчёт в PDF…"))->trigger();
        QVERIFY(QFile::exists(answer));
        answer = dir.filePath("записки/первая.odt");
        entry(*window, QStringLiteral("Сохранить расчётную записку…"))->trigger();
        QVERIFY(QFile::exists(answer));
        QString designFolder;
        window->designs().setAskPath([&](bool, const QString& folder) {
            designFolder = folder;
            return dir.filePath("проекты/п.rudder");
        });
        QVERIFY(window->designs().saveAs());
        // The dialogs below are opened only for what they offer.
        answer.clear();

        entry(*window, QStringLiteral("Сохранить отчёт в PDF…"))->trigger();
        entry(*window, QStringLiteral("Сохранить расчётную записку…"))->trigger();
        // The name comes from the design "п", the folder from the last report and not from the
        // design.
        QCOMPARE(offeredReport, dir.filePath("отчеты/п — отчет.pdf"));
        QCOMPARE(offeredNote, dir.filePath("записки/п — записка.odt"));

        // The next run: the same folders, a design's too.
        window.reset();
        settle();
        start();
        setTexts(*window, typedFirstExample);
        calculate();
        window->designs().setAskPath([&](bool, const QString& folder) {
            // Only the offered folder is of interest, so the dialog gives no file to open.
            designFolder = folder;
            return QString();
        });
        window->designs().open();
        QCOMPARE(designFolder, dir.filePath("проекты"));
        entry(*window, QStringLiteral("Сохранить отчёт в PDF…"))->trigger();
        // The new run has no design file, so the general name returns, but in the remembered
        // folder.
        QCOMPARE(offeredReport, dir.filePath("отчеты/Расчет рулей.pdf"));

        QVERIFY(QDir(dir.filePath("отчеты")).removeRecursively());
        entry(*window, QStringLiteral("Сохранить отчёт в PDF…"))->trigger();
        // With the remembered folder deleted, the offer falls back to the documents folder.
        QCOMPARE(offeredReport, QDir(ui::documentsFolder()).filePath("Расчет рулей.pdf"));
    }
};

// The test class is defined in a .cpp, so the moc output with its meta-object has to be included
// after the class.
QTEST_MAIN(WindowOutputsTest)
#include "window_outputs_test.moc"
