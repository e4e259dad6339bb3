// The variants window: a table read and calculated by the batch's code,
// shown in a grid that sorts numbers as numbers, calculated away from the
// window's thread, saved byte for byte as --calc writes it, and refused in
// the batch's words without the window losing what it shows.

#include "cli/calc_command.h"
#include "cli/check_command.h"
#include "cli/commands.h"
#include "cli/variant_maker.h"
#include "tests/ui/gui_support.h"
#include "ui/main/frmMain.h"
#include "ui/variants/frmVariants.h"
#include "ui/variants/variants_model.h"

#include <QAbstractItemView>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <sstream>
#include <sys/stat.h>

using namespace rudder;
using namespace rudder::testdata;
using ui::FrmVariants;
using ui::VariantsModel;

namespace {

QByteArray readBytes(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QCOMPARE(file.write(bytes), bytes.size());
}

QByteArray exampleTable() {
    return readBytes(QStringLiteral(RUDDER_SOURCE_DIR "/docs/variants.example.csv"));
}

// The example's four rows (the fourth out of X̄'s range), one whose speed is
// no number, and one whose quote the end of the file leaves open.
QByteArray tableWithBadRows() {
    return exampleTable()
           + "5;Орлов О. О.;семь;600000;60;10;3;98;65;1,5;3;2;1,5;1,33;0,25;0,7;0,28;бортовой;О;"
             "нет\n"
             "6;\"Белова Е. Е.;7;600000;60;10;3;98;65;1,5;3;2;1,5;1,33;0,25;0,7;0,28;бортовой;О;"
             "нет\n";
}

// The first example row again and again, numbered: a table long enough to
// be calculated a good while.
QByteArray longTable(int rows) {
    const QList<QByteArray> lines = exampleTable().split('\n');
    QByteArray text = lines[0] + '\n';
    const QByteArray rest = lines[1].mid(lines[1].indexOf(';'));
    for (int i = 1; i <= rows; ++i) {
        text += QByteArray::number(i) + rest + '\n';
    }
    return text;
}

struct BatchRun {
    int status = 0;
    std::string out;
    std::string err;
};

// What --calc --stock gives for the table, to standard output: what the
// window shows and saves.
BatchRun batchCalc(const QString& path) {
    cli::CalcRequest request;
    request.files = {QFile::encodeName(path).toStdString()};
    request.stock = true;
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::runCalc(
        request,
        [](const std::string&) {
            return cli::DesignLoad{std::nullopt, "файлы расчёта здесь не читаются"};
        },
        out, err);
    return {status, out.str(), err.str()};
}

// The batch's one line of refusal as the window words it: a sentence.
QString asSentence(std::string line) {
    const std::string prefix = "rudder-loads: ";
    if (line.starts_with(prefix)) {
        line.erase(0, prefix.size());
    }
    while (!line.empty() && line.back() == '\n') {
        line.pop_back();
    }
    QString text = QString::fromStdString(line);
    text[0] = text[0].toUpper();
    return text + QLatin1Char('.');
}

} // namespace

class VariantsWindowTest : public QObject {
    Q_OBJECT

    QTemporaryDir dir;

    QString file(const QString& name, const QByteArray& bytes) {
        QString path = dir.filePath(name);
        writeBytes(path, bytes);
        return path;
    }

    // Opens the table and waits until it is calculated; a message box the
    // opening shows is answered and told.
    static MessageBoxSeen open(FrmVariants& window, const QString& path) {
        QSignalSpy ended(&window, &FrmVariants::calculationEnded);
        return answerMessageBox([&] {
            window.openTable(path);
            QVERIFY(ended.wait(60000));
        });
    }

    static QString shown(const QAbstractItemModel& model, int row, int column,
                         int role = Qt::DisplayRole) {
        return model.data(model.index(row, column), role).toString();
    }

    static int columnNamed(const QAbstractItemModel& model, const QString& name) {
        for (int c = 0; c < model.columnCount(); ++c) {
            if (model.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == name) {
                return c;
            }
        }
        return -1;
    }

    static QString statusLine(QWidget& window) {
        for (QLabel* label : window.findChildren<QLabel*>()) {
            if (label->accessibleName() == QStringLiteral("Строки таблицы")) {
                return label->text();
            }
        }
        return {};
    }

    template <typename T> static T* control(QWidget& window, const QString& text) {
        for (T* widget : window.findChildren<T*>()) {
            if constexpr (std::is_same_v<T, QPushButton>) {
                if (widget->text() == text) {
                    return widget;
                }
            } else {
                return widget;
            }
        }
        return nullptr;
    }

private slots:
    void initTestCase() {
        prepareGui();
        QVERIFY(dir.isValid());
    }

    void theGridShowsEveryRowWithItsResultsOrItsReason() {
        const QString path = file("class.csv", tableWithBadRows());
        FrmVariants window;
        QVERIFY(!open(window, path).shown);
        const VariantsModel& model = window.model();
        QCOMPARE(model.rowCount(), 6);
        // The table's twenty columns, the nine results, the stock's four,
        // the slips and the reason.
        QCOMPARE(model.columnCount(), 20 + 9 + 4 + 2);
        QCOMPARE(model.headerData(0, Qt::Horizontal, Qt::DisplayRole).toString(), "variant");
        QCOMPARE(model.headerData(20, Qt::Horizontal, Qt::DisplayRole).toString(), "forceAhead");
        QCOMPARE(model.headerData(29, Qt::Horizontal, Qt::DisplayRole).toString(), "largestMoment");
        QCOMPARE(model.headerData(30, Qt::Horizontal, Qt::DisplayRole).toString(), "stockDiameter");
        QCOMPARE(model.headerData(32, Qt::Horizontal, Qt::DisplayRole).toString(),
                 "auxiliaryGearPower");
        QCOMPARE(model.headerData(33, Qt::Horizontal, Qt::DisplayRole).toString(), "warning");
        QCOMPARE(model.headerData(34, Qt::Horizontal, Qt::DisplayRole).toString(), "error");
        QCOMPARE(model.headerData(25, Qt::Horizontal, Qt::ToolTipRole).toString(),
                 QStringLiteral("Момент на баллере руля, задний ход, Н·м"));
        QCOMPARE(model.headerData(4, Qt::Vertical, Qt::DisplayRole).toString(), "6");

        // Every cell as the batch writes it for this table (decimal commas
        // beside semicolons, as the window shows numbers), and the same
        // reasons.
        const QStringList lines = QString::fromStdString(batchCalc(path).out).split('\n');
        QCOMPARE(lines.size(), 1 + 6 + 1);
        for (int row = 0; row < 5; ++row) {
            const QStringList cells = lines[row + 1].split(';');
            QCOMPARE(cells.size(), model.columnCount());
            for (int column = 0; column < model.columnCount(); ++column) {
                QCOMPARE(shown(model, row, column), cells[column]);
            }
        }
        const QString unclosed = shown(model, 5, 34);
        QVERIFY2(unclosed.contains(QStringLiteral("кавычка не закрыта")), qPrintable(unclosed));
        // With a semicolon in it, quoted.
        QVERIFY2(lines[6].endsWith('"' + unclosed + '"'), qPrintable(lines[6]));

        // Rows without results are shaded, their reason on every cell; so is
        // the third, whose aspect ratio is not its h/b, with that slip.
        for (int row = 0; row < model.rowCount(); ++row) {
            const bool failed = row >= 3;
            const QString told = shown(model, row, failed ? 34 : 33);
            QCOMPARE(told.isEmpty(), row < 2);
            const QVariant shade = model.data(model.index(row, 2), Qt::BackgroundRole);
            QCOMPARE(shade.isValid(), !told.isEmpty());
            for (const int role : {int{Qt::ToolTipRole}, int{Qt::AccessibleDescriptionRole}}) {
                QCOMPARE(shown(model, row, 0, role), told);
            }
            QCOMPARE(shown(model, row, 20).isEmpty(), failed);
        }
        QVERIFY(shown(model, 2, 33).startsWith(QStringLiteral("удлинение")));
        QVERIFY(shown(model, 4, 34).startsWith(QStringLiteral("Поле «Скорость судна»")));
        QCOMPARE(statusLine(window), QStringLiteral("Строк: 6, с результатами: 3, с ошибками: 3"));
    }

    // A table with commas keeps decimal points in its file; the window shows
    // the numbers with its own comma.
    void numbersOfACommaTableAreShownWithTheDecimalComma() {
        const QString path =
            file("comma.csv", "student,V,Dv,N,L,B,T,hval,hv,Fp,H,br,J,K,z,xi,placement,shipClass,"
                              "aboveWater\n"
                              "\"Иванов, И.\",7.5,1.5,600000,60,10,3,98,65,3,2,1.5,1.33,0.25,0.7,"
                              "0.28,бортовой,О,нет\n");
        FrmVariants window;
        QVERIFY(!open(window, path).shown);
        const VariantsModel& model = window.model();
        QCOMPARE(shown(model, 0, 0), QStringLiteral("Иванов, И."));
        QCOMPARE(shown(model, 0, 1), QStringLiteral("7,5"));
        QCOMPARE(shown(model, 0, 2), QStringLiteral("1,5"));
        const QString force = shown(model, 0, columnNamed(model, "forceAhead"));
        QVERIFY2(force.contains(QLatin1Char(',')) && !force.contains(QLatin1Char('.')),
                 qPrintable(force));
    }

    void everyColumnSortsNumbersAsNumbers() {
        FrmVariants window;
        QVERIFY(!open(window, file("sort.csv", tableWithBadRows())).shown);
        auto* grid = control<QTableView>(window, {});
        QAbstractItemModel& sorted = *grid->model();
        const auto columnOf = [&](int column) {
            QStringList texts;
            for (int row = 0; row < sorted.rowCount(); ++row) {
                texts << shown(sorted, row, column);
            }
            return texts;
        };
        // As texts, "10" and "12" would come before "7"; a word after numbers,
        // an empty cell last.
        grid->sortByColumn(2, Qt::AscendingOrder);
        QCOMPARE(columnOf(2), QStringList({"7", "8,5", "10", "12", QStringLiteral("семь"), ""}));
        const int moment = columnNamed(sorted, "momentAstern");
        grid->sortByColumn(moment, Qt::AscendingOrder);
        QCOMPARE(columnOf(moment).mid(0, 3), QStringList({"-124047,2", "-102484,3", "-32341,24"}));
        QCOMPARE(columnOf(0).mid(0, 3), QStringList({"2", "3", "1"}));
        grid->sortByColumn(1, Qt::AscendingOrder);
        // The row whose quote runs on has its number alone.
        QCOMPARE(columnOf(1),
                 QStringList({QStringLiteral("Иванов И. И."), QStringLiteral("Кузнецов Д. С."),
                              QStringLiteral("Орлов О. О."), QStringLiteral("Петров П. П."),
                              QStringLiteral("Сидорова А. В."), QString()}));
        grid->sortByColumn(0, Qt::DescendingOrder);
        QCOMPARE(columnOf(0).mid(0, 3), QStringList({"6", "5", "4"}));
        // The largest first, and the rows without results still last.
        grid->sortByColumn(moment, Qt::DescendingOrder);
        QCOMPARE(columnOf(moment),
                 QStringList({"-32341,24", "-102484,3", "-124047,2", "", "", ""}));
    }

    // Ctrl+C in the grid copies the rows selected, in the grid's order,
    // under the headings, for a spreadsheet.
    void selectedRowsAreCopiedAsTheGridShowsThem() {
        FrmVariants window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!open(window, file("copy.csv", tableWithBadRows())).shown);
        auto* grid = control<QTableView>(window, {});
        QVERIFY(window.selectedText().isEmpty());
        grid->sortByColumn(2, Qt::DescendingOrder); // V: the word, 12, 10, 8,5 …
        grid->selectRow(1);
        grid->selectionModel()->select(grid->model()->index(3, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
        QVERIFY(QTest::qWaitForWindowActive(&window));
        grid->setFocus();
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        const QStringList lines = QGuiApplication::clipboard()->text().split('\n');
        QCOMPARE(lines.size(), 3 + 1);
        QVERIFY(lines[0].startsWith(QStringLiteral("variant\tstudent\tV\t")));
        QVERIFY(lines[0].endsWith(QStringLiteral("\tauxiliaryGearPower\twarning\terror")));
        QVERIFY(lines[1].startsWith(QStringLiteral("4\tКузнецов Д. С.\t12\t")));
        QVERIFY(lines[2].startsWith(QStringLiteral("3\tСидорова А. В.\t8,5\t")));
        QCOMPARE(lines[2].count('\t'), 34);
        QVERIFY(lines[2].contains(QStringLiteral("\t-102484,3\t")));
        QCOMPARE(lines[3], QString());
    }

    // A long table is calculated away from the window's thread: the window
    // goes on answering meanwhile, the bar counts the rows, and at the end
    // every row is there.
    void aLongTableIsCalculatedWhileTheWindowAnswers() {
        constexpr int rows = 40000;
        const QString path = file("long.csv", longTable(rows));
        FrmVariants window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* bar = control<QProgressBar>(window, {});
        QSignalSpy progress(bar, &QProgressBar::valueChanged);
        QSignalSpy ended(&window, &FrmVariants::calculationEnded);
        window.openTable(path);
        QVERIFY(bar->isVisible());
        // Events are handled while it runs: a timer of the window's thread
        // fires, a button answers.
        int ticks = 0;
        QTimer tick;
        connect(&tick, &QTimer::timeout, [&ticks] { ++ticks; });
        tick.start(0);
        QVERIFY(ended.wait(120000));
        tick.stop();
        QVERIFY(ticks > 0);
        QVERIFY(!bar->isVisible());
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.last().constFirst().toInt(), rows);
        QCOMPARE(window.model().rowCount(), rows);
        QCOMPARE(window.table()->calculatedRows(), std::size_t{rows});
        QCOMPARE(statusLine(window),
                 QStringLiteral("Строк: %1, с результатами: %1, с ошибками: 0").arg(rows));
    }

    void closingTheWindowGivesTheCalculationUp() {
        const QString path = file("long2.csv", longTable(100000));
        {
            FrmVariants window;
            window.show();
            window.openTable(path);
            window.close();
            QVERIFY(!window.calculating());
        }
        // And a window destroyed while it calculates waits for its thread.
        auto* window = new FrmVariants;
        window->openTable(path);
        delete window;
        // Another table opened meanwhile takes the first one's place.
        FrmVariants again;
        QSignalSpy ended(&again, &FrmVariants::calculationEnded);
        again.openTable(path);
        again.openTable(file("small.csv", tableWithBadRows()));
        QVERIFY(ended.wait(60000));
        QTRY_VERIFY(!again.calculating());
        QCOMPARE(again.model().rowCount(), 6);
    }

    void savedResultsAreTheBatchsByteForByte_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::newRow("semicolons, bad rows") << tableWithBadRows();
        // Cells the batch quotes or guards with an apostrophe, a record
        // quoted across a line break, and a design's columns in another
        // order, under commas.
        QTest::newRow("commas, quotes, a formula")
            << QByteArray("V,N,L,B,T,hval,hv,Dv,Fp,H,br,J,K,z,xi,note\n"
                          "7,600000,60,10,3,98,65,1.5,3,2,1.5,1.33,0.25,0.7,0.28,=1+2\n"
                          "7,600000,60,10,3,98,65,1.5,3,2,1.5,1.33,0.25,0.7,0.28,\"a\nb\"\n"
                          "7,600000,60,10,3,98,65,1.5,3,2,1.5,1.33,0.25,0.7,0.28,\"\"\"q\"\"\"\n"
                          "7,6e5,60,10,3,98,65,1,3,2,1.5,1.33,0.25,0.7,0.28,too,many\n");
        // A marked UTF-8 file, and one in the Russian code page: both are
        // saved marked.
        QTest::newRow("byte order mark") << QByteArray("\xEF\xBB\xBF") + exampleTable();
        QTest::newRow("windows-1251")
            << QByteArray("student;V;N;L;B;T;hval;hv;Dv;Fp;H;br;J;K;z;xi\n"
                          "\xC8\xE2\xE0\xED\xEE\xE2;7;600000;60;10;3;98;65;1,5;3;2;1,5;1,33;"
                          "0,25;0,7;0,28\n");
    }

    void savedResultsAreTheBatchsByteForByte() {
        QFETCH(QByteArray, table);
        const QString path = file("save-in.csv", table);
        FrmVariants window;
        QVERIFY(!open(window, path).shown);
        const QString saved = dir.filePath("save-out.csv");
        QVERIFY(window.saveResults(saved));
        const BatchRun batch = batchCalc(path);
        QCOMPARE(batch.err, std::string());
        QCOMPARE(readBytes(saved), QByteArray::fromStdString(batch.out));
    }

    // The made table is --make-variants's for the seed: the same designs,
    // handed out byte for byte as the command writes them, and its results
    // the batch's for that file.
    void madeVariantsAreTheBatchsForTheSeed() {
        FrmVariants window;
        QSignalSpy ended(&window, &FrmVariants::calculationEnded);
        window.makeVariants(30, 7);
        QVERIFY(ended.wait(60000));
        const ui::VariantsTable* made = window.table();
        QVERIFY(made);
        QCOMPARE(made->rows.size(), std::size_t{30});
        QCOMPARE(made->calculatedRows(), std::size_t{30});
        const std::vector<Design> designs = cli::makeVariants(30, 7);
        QCOMPARE(made->made.size(), designs.size());
        for (std::size_t i = 0; i < designs.size(); ++i) {
            QVERIFY(made->made[i].texts == designs[i].texts);
        }
        QCOMPARE(statusLine(window),
                 QStringLiteral("Строк: 30, с результатами: 30, с ошибками: 0"));

        const QString handed = dir.filePath("made.csv");
        QVERIFY(window.saveVariantsTable(handed));
        const QString byBatch = dir.filePath("made-batch.csv");
        QCOMPARE(cli::runMakeVariantsCommand(
                     {"30", "--seed", "7", "--output", QFile::encodeName(byBatch).toStdString()}),
                 0);
        QCOMPARE(readBytes(handed), readBytes(byBatch));

        const QString results = dir.filePath("made.results.csv");
        QVERIFY(window.saveResults(results));
        QCOMPARE(readBytes(results), QByteArray::fromStdString(batchCalc(handed).out));

        // Another seed, another table; an opened table has none to hand out.
        window.makeVariants(30, 8);
        QVERIFY(ended.wait(60000));
        QVERIFY(!(window.table()->made[0].texts == designs[0].texts));
        QVERIFY(!open(window, handed).shown);
        QVERIFY(window.table()->made.empty());
        QVERIFY(!control<QPushButton>(window, QStringLiteral("Сохранить таблицу вариантов…"))
                     ->isEnabled());
    }

    // Answers off by 3 % are marked with the right figure, those off by
    // 0,3 % pass; the verdicts and the saved table are --check's.
    void answersAreCheckedAsTheBatchChecksThem() {
        const QString inputs = file("answers-in.csv", exampleTable());
        const QStringList results = QString::fromStdString(batchCalc(inputs).out).split('\n');
        const QStringList header = results[0].split(';');
        const int astern = static_cast<int>(header.indexOf("momentAstern"));
        const int diameter = static_cast<int>(header.indexOf("stockDiameter"));
        const QList<QByteArray> lines = exampleTable().split('\n');
        QByteArray answers = lines[0] + ";momentAstern;stockDiameter\n";
        const auto off = [](const QString& figure, double by) {
            return QByteArray::number(figure.toDouble() * by, 'f', 4).replace('.', ',');
        };
        QStringList row1 = results[1].split(';');
        QStringList row2 = results[2].split(';');
        for (QStringList* row : {&row1, &row2}) {
            for (const int c : {astern, diameter}) {
                (*row)[c].replace(',', '.');
            }
        }
        // Row 1: the moment 3 % off, the diameter right; row 2: both 0,3 % off.
        answers += lines[1] + ';' + off(row1[astern], 1.03) + ';' + off(row1[diameter], 1) + '\n';
        answers +=
            lines[2] + ';' + off(row2[astern], 1.003) + ';' + off(row2[diameter], 0.997) + '\n';
        const QString path = file("answers.csv", answers);

        FrmVariants window;
        QSignalSpy ended(&window, &FrmVariants::calculationEnded);
        QVERIFY(!answerMessageBox([&] {
                     window.checkAnswers(path);
                     QVERIFY(ended.wait(60000));
                 }).shown);
        const VariantsModel& model = window.model();
        const int verdict = columnNamed(model, QStringLiteral("verdict"));
        QVERIFY(verdict > 0);
        const int answerAstern = 20; // after the example's twenty columns
        QCOMPARE(model.headerData(answerAstern, Qt::Horizontal, Qt::DisplayRole).toString(),
                 "momentAstern");

        cli::CheckRequest request;
        request.table.files = {QFile::encodeName(path).toStdString()};
        std::ostringstream out;
        std::ostringstream err;
        QCOMPARE(cli::runCheck(request, out, err), 1);
        const QStringList checked = QString::fromStdString(out.str()).split('\n');
        for (int row = 0; row < 2; ++row) {
            QString batchVerdict = checked[row + 1].section(';', -1);
            if (batchVerdict.startsWith('"')) {
                batchVerdict = batchVerdict.mid(1, batchVerdict.size() - 2);
            }
            QCOMPARE(shown(model, row, verdict), batchVerdict);
        }
        QVERIFY(shown(model, 0, verdict).startsWith(QStringLiteral("momentAstern: ")));
        QVERIFY(shown(model, 1, verdict).isEmpty());

        // The wrong cell alone is marked, its verdict in its tool tip.
        QVERIFY(model.data(model.index(0, answerAstern), Qt::BackgroundRole).isValid());
        QCOMPARE(shown(model, 0, answerAstern, Qt::ToolTipRole), shown(model, 0, verdict));
        QVERIFY(shown(model, 0, answerAstern, Qt::ToolTipRole).contains(QStringLiteral("верно")));
        for (const auto& [row, column] :
             {std::pair{0, answerAstern + 1}, std::pair{1, answerAstern},
              std::pair{1, answerAstern + 1}}) {
            QVERIFY(!model.data(model.index(row, column), Qt::BackgroundRole).isValid());
        }
        QCOMPARE(statusLine(window),
                 QStringLiteral("Строк: 2, с результатами: 2, с ошибками: 0; ответы верны: 1, "
                                "неверны: 1"));

        const QString saved = dir.filePath("answers.checked.csv");
        QVERIFY(window.saveResults(saved));
        QCOMPARE(readBytes(saved), QByteArray::fromStdString(out.str()));
        // Never over the answers themselves.
        bool over = true;
        const MessageBoxSeen seen = answerMessageBox([&] { over = window.saveResults(path); });
        QVERIFY(!over);
        QVERIFY2(seen.text.contains(QStringLiteral("не будет перезаписан")), qPrintable(seen.text));
        QCOMPARE(readBytes(path), answers);
    }

    // A tolerance that is no number, or a table with no answers, is told in
    // the batch's words, and the table shown stays.
    void aBadToleranceOrATableWithoutAnswersIsRefused() {
        FrmVariants window;
        QVERIFY(!open(window, file("keep-shown.csv", exampleTable())).shown);
        window.toleranceField().setText(QStringLiteral("пять"));
        MessageBoxSeen seen =
            answerMessageBox([&] { window.checkAnswers(file("none.csv", exampleTable())); });
        QVERIFY(seen.shown);
        QCOMPARE(seen.text,
                 QString::fromStdString(cli::toleranceRefusal("пять")).replace(0, 1, "Д") + '.');
        QVERIFY(!window.calculating());
        QCOMPARE(window.model().rowCount(), 4);

        window.toleranceField().setText(QStringLiteral("1%"));
        QSignalSpy ended(&window, &FrmVariants::calculationEnded);
        seen = answerMessageBox([&] {
            window.checkAnswers(dir.filePath("none.csv"));
            QVERIFY(ended.wait(60000));
        });
        QVERIFY2(seen.text.contains(QStringLiteral("нет ни одного столбца ответов")),
                 qPrintable(seen.text));
        QCOMPARE(window.model().rowCount(), 4);
    }

    // The notes go into the folder under the names --note FOLDER/ gives
    // them, each a whole PDF; the rows without results are named.
    void notesAreWrittenAsTheBatchWritesThem() {
        FrmVariants window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!open(window, file("notes.csv", tableWithBadRows())).shown);
        const QString folder = dir.filePath("notes-window");
        QSignalSpy ended(&window, &FrmVariants::notesEnded);
        const MessageBoxSeen seen = answerMessageBox([&] {
            window.writeNotes(folder);
            QVERIFY(window.writingNotes());
            QVERIFY(ended.wait(120000));
        });
        QVERIFY(seen.shown);
        QVERIFY2(seen.text.startsWith(QStringLiteral("Записок записано: 3")),
                 qPrintable(seen.text));
        QVERIFY2(seen.text.contains(QStringLiteral("Строк без результатов: 3")),
                 qPrintable(seen.text));
        QVERIFY2(seen.text.contains(QStringLiteral("строка 7:")), qPrintable(seen.text));

        const QString byBatch = dir.filePath("notes-batch");
        QProcess batch;
        batch.start(QStringLiteral(RUDDER_PROGRAM),
                    {QStringLiteral("--note"), byBatch + '/', dir.filePath("notes.csv")});
        QVERIFY(batch.waitForFinished(120000));
        QCOMPARE(batch.exitCode(), 1);
        const QStringList names = QDir(folder).entryList(QDir::Files, QDir::Name);
        QCOMPARE(names.size(), 3);
        QCOMPARE(names, QDir(byBatch).entryList(QDir::Files, QDir::Name));
        for (const QString& name : names) {
            QVERIFY(name.endsWith(QStringLiteral(".pdf")));
            const QByteArray pdf = readBytes(QDir(folder).filePath(name));
            QVERIFY(pdf.startsWith("%PDF-"));
            QVERIFY2(pdf.trimmed().endsWith("%%EOF"), qPrintable(name));
            QVERIFY(pdf.size() > 10000);
        }

        // A folder that cannot be made is told, and nothing is written.
        const QString nowhere = dir.filePath("no-parent/notes");
        const MessageBoxSeen refused = answerMessageBox([&] {
            window.writeNotes(nowhere);
            QVERIFY(ended.wait(60000));
        });
        QVERIFY2(refused.text.startsWith(QStringLiteral("Папку «")), qPrintable(refused.text));
        QVERIFY(!QDir(nowhere).exists());
    }

    // «Прервать» stops the writing after the note being written; those
    // written stay, and the summary says it was given up.
    void writingTheNotesCanBeGivenUp() {
        FrmVariants window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!open(window, file("many-notes.csv", longTable(400))).shown);
        auto* bar = control<QProgressBar>(window, {});
        auto* stop = control<QPushButton>(window, QStringLiteral("Прервать"));
        const QString folder = dir.filePath("notes-given-up");
        QSignalSpy ended(&window, &FrmVariants::notesEnded);
        const MessageBoxSeen seen = answerMessageBox([&] {
            window.writeNotes(folder);
            QVERIFY(stop->isVisible());
            QVERIFY(!control<QPushButton>(window, QStringLiteral("Открыть таблицу…"))->isEnabled());
            QTRY_VERIFY_WITH_TIMEOUT(bar->value() >= 2, 60000);
            QTest::mouseClick(stop, Qt::LeftButton);
            QVERIFY(ended.wait(60000));
        });
        QVERIFY2(seen.text.contains(QStringLiteral("Запись прервана")), qPrintable(seen.text));
        const qsizetype written = QDir(folder).entryList(QDir::Files).size();
        QVERIFY(written >= 1 && written < 400);
        QVERIFY(!stop->isVisible());
        QVERIFY(control<QPushButton>(window, QStringLiteral("Открыть таблицу…"))->isEnabled());
    }

    void resultsAreNeverSavedOverTheTableOrHalfWritten() {
        const QString path = file("keep.csv", tableWithBadRows());
        FrmVariants window;
        QVERIFY(!open(window, path).shown);
        bool saved = true;
        MessageBoxSeen seen = answerMessageBox([&] { saved = window.saveResults(path); });
        QVERIFY(!saved);
        QVERIFY2(seen.text.contains(QStringLiteral("не будет перезаписан")), qPrintable(seen.text));
        QCOMPARE(readBytes(path), tableWithBadRows());

        const QString nowhere = dir.filePath("no-such-folder/out.csv");
        seen = answerMessageBox([&] { saved = window.saveResults(nowhere); });
        QVERIFY(!saved);
        QVERIFY2(seen.text.startsWith(QStringLiteral("Файл «")), qPrintable(seen.text));
        QVERIFY(!QFile::exists(nowhere));
    }

    void aRefusedTableIsToldInTheBatchsWordsAndTheWindowGoesOn_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("no input column") << QByteArray("note;name\n1;2\n");
        QTest::newRow("a name misspelt") << QByteArray("V;N;placment\n7;600000;ДП\n");
        QTest::newRow("a name twice") << QByteArray("V;N;V\n7;600000;7\n");
        QTest::newRow("neither encoding") << QByteArray("V;N\n\x98;1\n");
    }

    void aRefusedTableIsToldInTheBatchsWordsAndTheWindowGoesOn() {
        QFETCH(QByteArray, bytes);
        FrmVariants window;
        window.show();
        QVERIFY(!open(window, file("good.csv", exampleTable())).shown);
        const QString path = file("refused.csv", bytes);
        const MessageBoxSeen seen = open(window, path);
        QVERIFY(seen.shown);
        const BatchRun batch = batchCalc(path);
        QCOMPARE(batch.status, cli::usageError);
        QCOMPARE(seen.text, asSentence(batch.err));
        // The table shown before stays, and can be saved.
        QCOMPARE(window.model().rowCount(), 4);
        QVERIFY(control<QPushButton>(window, QStringLiteral("Сохранить результаты…"))->isEnabled());
        QVERIFY(window.isVisible());
        QVERIFY(!open(window, file("good2.csv", tableWithBadRows())).shown);
        QCOMPARE(window.model().rowCount(), 6);
    }

    void aMissingFileOrADesignIsNoTable() {
        FrmVariants window;
        const QString missing = dir.filePath("missing.csv");
        MessageBoxSeen seen = open(window, missing);
        QCOMPARE(seen.text, asSentence(batchCalc(missing).err));
        seen = open(window, file("design.rudder", R"({"V": "7"})"));
        QVERIFY2(seen.text.contains(QStringLiteral("не таблица вариантов")), qPrintable(seen.text));
        QVERIFY(!window.table());
        QVERIFY(
            !control<QPushButton>(window, QStringLiteral("Сохранить результаты…"))->isEnabled());
    }

    // The batch reads a pipe; the window, which holds its table whole and
    // must not wait for a writer, refuses it, and a table too large to hold.
    void aPipeOrAnOversizedFileIsRefusedAtOnce() {
        FrmVariants window;
        const QString pipe = dir.filePath("pipe.csv");
        QCOMPARE(mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        MessageBoxSeen seen = open(window, pipe);
        QVERIFY2(seen.text.contains(QStringLiteral("канал")), qPrintable(seen.text));

        const QString large = file("large.csv", exampleTable());
        QFile sparse(large);
        QVERIFY(sparse.resize(static_cast<qint64>(ui::mostTableBytes) + 1));
        seen = open(window, large);
        QVERIFY2(seen.text.contains(QStringLiteral("больше 256 МиБ")), qPrintable(seen.text));
        QVERIFY(!window.calculating());
    }

    void everyControlIsNamedAndReachedByTheKeyboard() {
        FrmVariants window;
        QString asked;
        window.setPathQuestions(
            [&asked](const QString& folder) {
                asked = folder;
                return QString();
            },
            [](const QString&) { return QString(); });
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        for (QWidget* control : window.findChildren<QWidget*>()) {
            if (qobject_cast<QPushButton*>(control) || qobject_cast<QTableView*>(control)
                || qobject_cast<QProgressBar*>(control) || qobject_cast<QLabel*>(control)) {
                QVERIFY2(!control->accessibleName().isEmpty(), control->metaObject()->className());
            }
        }
        auto* open = control<QPushButton>(window, QStringLiteral("Открыть таблицу…"));
        auto* save = control<QPushButton>(window, QStringLiteral("Сохранить результаты…"));
        auto* make = control<QPushButton>(window, QStringLiteral("Создать варианты…"));
        auto* saveMade =
            control<QPushButton>(window, QStringLiteral("Сохранить таблицу вариантов…"));
        auto* check = control<QPushButton>(window, QStringLiteral("Проверить ответы…"));
        auto* notes = control<QPushButton>(window, QStringLiteral("Записать записки…"));
        QLineEdit* tolerance = &window.toleranceField();
        auto* close = control<QPushButton>(window, QStringLiteral("Закрыть"));
        auto* grid = control<QTableView>(window, {});
        QVERIFY(!grid->tabKeyNavigation());
        QVERIFY(!tolerance->accessibleName().isEmpty());
        QSignalSpy ended(&window, &FrmVariants::calculationEnded);
        window.makeVariants(5, 1);
        QVERIFY(ended.wait(60000));
        QVERIFY(QTest::qWaitForWindowActive(&window));
        open->setFocus();
        for (QWidget* next : std::initializer_list<QWidget*>{save, make, saveMade, notes, check,
                                                             tolerance, grid, close, open}) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }

        // The folder offered is the last table's.
        QVERIFY(!this->open(window, file("tab.csv", exampleTable())).shown);
        open->setFocus();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_O, Qt::ControlModifier);
        // A button's shortcut clicks it as the eye can follow, a moment later.
        QTRY_COMPARE(asked, QString(dir.path()));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        QVERIFY(!window.isVisible());
    }

    // «Файл → Таблица вариантов…» opens one window, which the main window
    // closes with itself.
    void theMainWindowsFileMenuOpensIt() {
        ui::FrmMain main;
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        QAction* entry = nullptr;
        for (QAction* action :
             main.findChild<QPushButton*>("cmdFile")->findChild<QMenu*>()->actions()) {
            if (action->text() == QStringLiteral("Таблица вариантов…")) {
                entry = action;
            }
        }
        QVERIFY(entry);
        entry->trigger();
        FrmVariants* window = main.variantsWindow();
        QVERIFY(window && window->isVisible());
        entry->trigger();
        QCOMPARE(main.variantsWindow(), window);
        main.close();
        QTRY_VERIFY(!main.variantsWindow());
    }
};

QTEST_MAIN(VariantsWindowTest)
#include "variants_window_test.moc"
