// The program's command line, run as a user runs it: as its own process,
// with no display and no platform named, so that nothing of a window is
// needed. The worked examples must give the window's own texts. Qt's runtime
// and configuration folders are in the build folder.

#include "cli/diagram_writers.h"
#include "cli/variants.h"
#include "core/choices.h"
#include "core/fields.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/stock_sizing.h"
#include "tests/example_inputs.h"
#include "tests/file_rights.h"
#include "tests/ui/pdf_reading.h"
#include "tests/ui/typed_examples.h"

#include <QDate>
#include <QDirIterator>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringEncoder>
#include <QSvgRenderer>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <csignal>
#include <fcntl.h>
#include <memory>
#include <numbers>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace rudder::testdata;

namespace {

// What one finished child process left behind; runProgram and runShell both return it. A status of
// -1 stands for no normal exit: a crash, a signal, a failed start or a run cut off for taking too
// long. A real exit code is not negative, so -1 cannot be mistaken for a status of the program's
// own.
struct Run {
    int status = -1;
    QString out;
    QString err;
};

// In a Russian locale, as the windows are written for.
QProcessEnvironment programEnvironment(const char* locale = "ru_RU.UTF-8") {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The test may itself be run from a desktop session, and its child would inherit the display
    // from there. With these names removed, a command that needed a window would fail instead of
    // passing by luck. The tests that do want the window put QT_QPA_PLATFORM back as "offscreen"
    // in their own copy.
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(name));
    }
    // LC_ALL outranks LANG and the single LC_ categories, so whatever locale the tester has set
    // cannot reach the program. This matters because the expected texts hold Russian messages and
    // decimal commas.
    env.insert("LC_ALL", locale);
    env.insert("XDG_RUNTIME_DIR", RUDDER_TEST_RUNTIME_DIR);
    // The program's settings and last inputs go into the build folder and not into the tester's
    // own configuration. windowEndedBySignalKeepsItsInputs replaces this value with a folder for
    // each signal, so that it starts from an empty list.
    env.insert("XDG_CONFIG_HOME", RUDDER_TEST_CONFIG_HOME);
    return env;
}

// Input is what its standard input gives before it ends.
Run runProgram(const QStringList& arguments, const QByteArray& input = {},
               const char* locale = "ru_RU.UTF-8") {
    // Runs the program once and waits for its end. The process belongs to this call, so nothing of
    // one run reaches the next but the files it wrote.
    QProcess process;
    process.setProcessEnvironment(programEnvironment(locale));
    process.start(QStringLiteral(RUDDER_PROGRAM), arguments);
    process.write(input);
    // The channel is closed once the buffered input has been sent. Without this a command that
    // reads "-" would wait for more and run into the time limit. With no input given, the program
    // finds its standard input empty and ended.
    process.closeWriteChannel();
    // A program that hangs, or that could not be started, comes out as the default Run. Its status
    // of -1 then fails the caller's comparison, so the whole test does not stand still.
    if (!process.waitForFinished(60000)) {
        process.kill();
        return {};
    }
    // The exit code has a meaning after a normal exit only, so a crash is told as -1. Both streams
    // are read as UTF-8, which the locale set in programEnvironment asks for.
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The window's result fields in the order of the results columns.
const QStringList resultFields = {"txtPP", "txtY",   "txtMP", "txtPZ", "txtYz",
                                  "txtMZ", "txtPZa", "txtYx", "txtMZa"};
// The order here is the column order of the tables the tests write: exampleHeader and exampleRow
// both walk this list, and a fault is placed in a row by a key's position in it. With "txt" before
// it, a key gives the name under which the typed text is found.
const QStringList inputKeys = {"V",  "N", "L",  "B", "T", "hval", "hv", "Dv",
                               "Fp", "H", "br", "J", "K", "z",    "xi"};

// One row of a variants table with the example's typed texts; a comma table
// writes decimal points.
QString exampleRow(const FieldTexts& typed, QChar delimiter, const QStringList& choices) {
    // The row has 1 + 15 cells and then the choices, 19 with the three that exampleHeader names. A
    // caller that adds columns of its own appends them to the header and to the row alike.
    QStringList cells{QStringLiteral("пример")};
    for (const QString& key : inputKeys) {
        QString text = typed.at("txt" + key);
        // A decimal comma left in a comma table would split its cell in two and shift all the
        // cells after it. So "2,2" goes in as "2.2" there, and stays as typed in a semicolon
        // table.
        if (delimiter == ',') {
            text.replace(',', '.');
        }
        cells << text;
    }
    return (cells + choices).join(delimiter);
}

// The key names, in the same order as the cells of exampleRow. The two must be changed together,
// or the values would stand under the wrong names.
QString exampleHeader(QChar delimiter) {
    return (QStringList{"variant"} + inputKeys
            + QStringList{"placement", "shipClass", "aboveWater"})
        .join(delimiter);
}

// Replaces the file's content whole. It returns nothing because QVERIFY leaves a function by a
// bare return; that marks the running test as failed but does not stop the caller. The file is
// closed on return, so a program started afterwards finds all the bytes there.
void write(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

// A shell line, with the program as "$P", in the test's folder: for what a
// shell does to the standard streams before the program starts.
Run runShell(const QString& line, const QString& folder) {
    // Used where the redirection itself is under test, as with `>>`, `>&-` or `< t.csv`. The
    // status is that of the line's last command, and relative names in the line are found in the
    // given folder.
    QProcess process;
    process.setProcessEnvironment(programEnvironment());
    process.setWorkingDirectory(folder);
    // The word "sh" becomes $0 and the program's path $1. Given as an argument and not pasted into
    // the line, the path may hold spaces or quotes without changing what the shell reads.
    process.start(QStringLiteral("/bin/sh"),
                  {"-c", "P=\"$1\"; " + line, "sh", QStringLiteral(RUDDER_PROGRAM)});
    // A line that does not redirect standard input leaves the program with an empty, ended one,
    // and not with the terminal of whoever runs the tests.
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// A file that is missing or cannot be opened gives the word "(none)", while an empty file gives no
// bytes, so the two stay apart. standardStreamsAreWrittenAsTheyStand uses the same word for a log
// that must not have been made.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(none)");
}

// Every file of a folder, the hidden ones too, by name with its bytes.
QMap<QString, QByteArray> contentsOf(const QString& folder) {
    // Taken before and after a run, two such maps are equal only if no file was added, removed or
    // changed. Hidden files count because a leftover temporary file may be one. Folders inside the
    // folder are not entered.
    QMap<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files | QDir::Hidden)) {
        files[name] = contentOf(folder + '/' + name);
    }
    return files;
}

} // namespace

// Qt Test calls initTestCase first and then the tests in the order declared; a slot ending in
// _data fills the table whose rows its test is then run with. All tests share the folder dir_, so
// a file may still be there from an earlier one. Several tests check that "r.pdf" is absent from
// it, so no test may leave a file of that name there.
class CommandLineTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void workedExamplesGiveTheWindowsTexts_data();
    void workedExamplesGiveTheWindowsTexts();
    void badRowsNeverStopTheRowsAfterThem();
    void exitStatus_data();
    void exitStatus();
    void inputsThatAreNoRegularFiles_data();
    void inputsThatAreNoRegularFiles();
    void diagramJsonReadsBackAsTheDiagram();
    void diagramStockFollowsTheDesignsAllowableStress_data();
    void diagramStockFollowsTheDesignsAllowableStress();
    void reportIsTheWindowsPageAfterVychislit();
    void reportOfADesignWithoutResultsWritesNothing_data();
    void reportOfADesignWithoutResultsWritesNothing();
    void allowableStressIsReadByEveryCommandAlike_data();
    void allowableStressIsReadByEveryCommandAlike();
    void designThatCannotBeReadEndsEveryCommandAlike_data();
    void designThatCannotBeReadEndsEveryCommandAlike();
    void designFromAPipeIsRefusedUnopened();
    void aFailedOutputEndsTheRun_data();
    void aFailedOutputEndsTheRun();
    void anOutputThatIsAnInputIsRefused_data();
    void anOutputThatIsAnInputIsRefused();
    void aStandardStreamOnAnInputIsRefused_data();
    void aStandardStreamOnAnInputIsRefused();
    void standardStreamsAreWrittenAsTheyStand_data();
    void standardStreamsAreWrittenAsTheyStand();
    void noteIsWrittenInTheFormatOfItsName();
    void notesOfATableGoIntoAFolderOneForEachRowWithResults();
    void notesOfATableAreWrittenInTheFormatAsked();
    void notesNeverWriteOverTheirTable();
    void notesFolderThatCannotBeMadeWritesNothing_data();
    void notesFolderThatCannotBeMadeWritesNothing();
    void slipsAreRemarkedInTheNoteAndTheReport();
    void diagramPictureIsChosenByTheOutputsSuffix();
    void diagramRefusesAnOutputItCannotWrite_data();
    void diagramRefusesAnOutputItCannotWrite();
    void anythingButTheProgramsOptionsStartsTheWindow();
    void windowEndedBySignalKeepsItsInputs_data();
    void windowEndedBySignalKeepsItsInputs();
    void helpTellsTheResultsColumnsAndTheirUnits();
    void helpNamesEveryColumnATableReads();

private:
    // Made under the folder the test is started in, with the X's replaced to give a new name, and
    // deleted with the test object. Files written by a _data slot are therefore still there when
    // the test runs.
    QTemporaryDir dir_{QDir::currentPath() + "/command-line-XXXXXX"};
};

// Qt refuses a runtime folder that others may enter.
void CommandLineTest::initTestCase() {
    // mkpath succeeds too when the folder is there already, so a second run in the same build
    // folder works.
    QVERIFY(QDir().mkpath(RUDDER_TEST_RUNTIME_DIR));
    // setPermissions sets the whole set of rights and does not add to it. Whatever the umask gave
    // the group and others is taken away here.
    QVERIFY(QFile::setPermissions(RUDDER_TEST_RUNTIME_DIR,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void CommandLineTest::workedExamplesGiveTheWindowsTexts_data() {
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<bool>("json");
    // The comma table is given decimal points and the semicolon one decimal commas; the JSON row
    // reads a semicolon table again, so only the output format differs from the row before it.
    QTest::newRow("comma") << "," << false;
    QTest::newRow("semicolon") << ";" << false;
    QTest::newRow("json") << ";" << true;
}

void CommandLineTest::workedExamplesGiveTheWindowsTexts() {
    QFETCH(QString, delimiter);
    QFETCH(bool, json);
    const QChar d = delimiter.at(0);
    // The choices spelled differently in each table: the start choices left
    // empty, the design file's words, the window's Russian ones.
    const QStringList first = d == ',' ? QStringList{"side", "O", "0"} : QStringList{"", "", ""};
    const QStringList second =
        d == ',' ? QStringList{"centre-plane", "P", "1"} : QStringList{"ДП", "Р", "да"};
    const QString path = dir_.filePath("examples.csv");
    // The lines end in CR LF here. In the CSV check below the last cell of a result line must be
    // empty, which also shows that no CR was carried over into the output.
    write(path, (exampleHeader(d) + "\r\n" + exampleRow(typedFirstExample, d, first) + "\r\n"
                 + exampleRow(typedSecondExample, d, second) + "\r\n")
                    .toUtf8());

    QStringList arguments{"--calc", path};
    if (json) {
        arguments << "--format"
                  << "json";
    }
    const Run run = runProgram(arguments);
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());

    const std::array<const FieldTexts*, 2> expected = {&firstExampleResults, &secondExampleResults};
    if (json) {
        // Each number as written: the shortest decimal that reads back as
        // the calculation's single, in the order of the results columns.
        const std::array<QStringList, 2> numbers = {
            QStringList{"123027.62", "0.048287988", "5940.756", "46089.055", "-0.701712",
                        "-32341.244", "22509.94", "-0.0029148906", "-65.61401"},
            QStringList{"285761.4", "-0.011452377", "-3272.6472", "152870.55", "-0.8114523",
                        "-124047.164", "50073.01", "-0.082347095", "-4123.367"},
        };
        // The digits are checked first as text, before a JSON parser turns them into doubles and
        // hides how they were written. The pattern takes what stands between the key and the next
        // comma or brace, so each key is found once for each row, in row order.
        for (int i = 0; i < resultFields.size(); ++i) {
            const QString key =
                QString::fromUtf8(rudder::cli::resultColumns[static_cast<std::size_t>(i)]);
            QStringList written;
            QRegularExpressionMatchIterator found =
                QRegularExpression('"' + key + "\": ([^,}]*)").globalMatch(run.out);
            while (found.hasNext()) {
                written << found.next().captured(1);
            }
            QCOMPARE(written, (QStringList{numbers[0][i], numbers[1][i]}));
        }
        // The second check parses the same output. The double is brought back to a single and
        // written by formatSingle with a comma, which must give the window's text: 123027.62
        // becomes "123027,6".
        const QJsonArray rows = QJsonDocument::fromJson(run.out.toUtf8()).array();
        QCOMPARE(rows.size(), 2);
        for (int r = 0; r < 2; ++r) {
            const QJsonObject row = rows[r].toObject();
            QCOMPARE(row["variant"].toString(), QStringLiteral("пример"));
            // A row with results has a null error and not an empty text.
            QVERIFY(row["error"].isNull());
            for (int i = 0; i < resultFields.size(); ++i) {
                const auto value = static_cast<float>(
                    row[QString::fromUtf8(rudder::cli::resultColumns[static_cast<std::size_t>(i)])]
                        .toDouble());
                QCOMPARE(QString::fromStdString(rudder::formatSingle(value, ',')),
                         expected[r]->at(resultFields[i]));
            }
        }
        return;
    }
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    // The header and one line for each example.
    QCOMPARE(lines.size(), 3);
    for (int r = 0; r < 2; ++r) {
        const QStringList cells = lines[r + 1].split(d);
        // With the variant, the 15 inputs and three choices, the first result is cell 19, counted
        // from 0. Nine results, the warning and the error follow, so a line has 30 cells. The
        // plain split is enough because none of the cells here is quoted.
        const qsizetype firstResult = 1 + inputKeys.size() + 3;
        QCOMPARE(cells.size(), firstResult + 11); // the results, warning, error
        // The inputs must come back as they were typed, also where a choice was left empty: the
        // program may not fill in the choice it took.
        QCOMPARE(cells.mid(0, firstResult).join(d),
                 exampleRow(r == 0 ? typedFirstExample : typedSecondExample, d,
                            r == 0 ? first : second));
        for (int i = 0; i < resultFields.size(); ++i) {
            QString text = expected[r]->at(resultFields[i]);
            if (d == ',') {
                text.replace(',', '.');
            }
            QCOMPARE(cells[firstResult + i], text);
        }
        QCOMPARE(cells.last(), QString());
    }
}

// Each kind of fault in one semicolon table, between good rows, with columns
// of the teacher's own around the inputs.
void CommandLineTest::badRowsNeverStopTheRowsAfterThem() {
    // The second example stands last in the table, so its results show that the rows before it
    // have not stopped the run or left anything behind.
    const QStringList first{"side", "O", "0"};
    const QString good = exampleRow(typedFirstExample, ';', first);
    // Gives the good row with one input replaced. The 1 steps over the variant's cell: "V" is at 0
    // in inputKeys and so in cell 1, "xi" at 14 and in cell 15. The split holds because the typed
    // texts have commas and no semicolons.
    const auto faulty = [&](const QString& key, const QString& text) {
        QStringList cells = good.split(';');
        cells[1 + inputKeys.indexOf(key)] = text;
        return cells.join(';');
    };
    // Each pair is a row and the message expected for it, an empty message meaning that the row is
    // calculated. In the ship class row the good line ends in ";side;O;0"; cutting two characters
    // before the last semicolon leaves "…;side", to which ";Q;0" is added.
    const QList<QPair<QString, QString>> rows = {
        {good, {}},
        {faulty("V", "семь"), QStringLiteral("Поле «Скорость судна»: текст не является числом.")},
        {faulty("N", "1e39"),
         QStringLiteral("Поле «Мощность дизеля»: число вне допустимого диапазона.")},
        {faulty("J", "-2"), QStringLiteral("Деление на ноль при вычислении коэффициента подъемной "
                                           "силы руля (передний и задний ход).")},
        {faulty("xi", "0,31"),
         QStringLiteral("Величина отстояния сечения от передней кромки профиля в % от длины руля "
                        "X̄ не попадает в предусмотренные расчетом пределы : 0,25 - 0,30")},
        {faulty("J", "3,5"), QStringLiteral("Относительное удлинение λ не попадает в "
                                            "предусмотренные расчетом пределы : 0,85 – 3,00")},
        {good.left(good.lastIndexOf(';') - 2) + ";Q;0",
         QStringLiteral("Столбец «shipClass»: значение «Q» не распознано; допустимы O, M, P, L "
                        "— латинскими или русскими буквами.")},
        {exampleRow(typedSecondExample, ';', {"ДП", "Р", "да"}), {}},
    };
    // A quoted cell with the delimiter inside it and with doubled quotes. As a column the program
    // does not know, it must come back with the same bytes and must not disturb the cells beside
    // it.
    const QString remark = QStringLiteral("\"сдано; \"\"в срок\"\"\"");
    QString table = exampleHeader(';') + ";remark\n";
    for (const auto& row : rows) {
        table += row.first + ';' + remark + '\n';
    }
    const QString path = dir_.filePath("mixed.csv");
    write(path, table.toUtf8());

    const Run run = runProgram({"--calc", path});
    // One row without results is enough for status 1, though the other rows were calculated. All
    // lines are still written, as the next checks show.
    QCOMPARE(run.status, 1);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    // A faulty row takes one line like any other, so line i + 1 of the output belongs to row i.
    QCOMPARE(lines.size(), rows.size() + 1);
    QCOMPARE(lines[0], exampleHeader(';')
                           + ";remark;forceAhead;armAhead;momentAhead;forceAstern;"
                             "armAstern;momentAstern;forceEmergency;armEmergency;"
                             "momentEmergency;warning;error");
    for (int i = 0; i < rows.size(); ++i) {
        const QString& line = lines[i + 1];
        QVERIFY2(line.startsWith(rows[i].first + ';' + remark + ';'), qPrintable(line));
        // The error column last; a message with the delimiter in it comes quoted.
        const QString& error = rows[i].second;
        // The message on the ship class holds a semicolon itself and is quoted; the other messages
        // have none and are written bare.
        const QString cell = error.contains(';') ? '"' + error + '"' : error;
        QVERIFY2(line.endsWith(';' + cell), qPrintable(line));
        // Ten delimiters with nothing between them enclose nine empty cells, which are the nine
        // results. A calculated row has numbers there, so the run of ten is found exactly where an
        // error is expected.
        QCOMPARE(line.contains(";;;;;;;;;;"), !error.isEmpty()); // no results beside an error
    }
    QVERIFY(lines.last().contains(";285761,4;"));
}

void CommandLineTest::exitStatus_data() {
    // The files are made here, before the test's first row is run, because their paths are part of
    // the rows. The tables are comma tables, so the results in them are expected with points.
    const QString good = dir_.filePath("good.csv");
    write(good, (exampleHeader(',') + '\n' + exampleRow(typedFirstExample, ',', {"side", "O", "0"})
                 + '\n')
                    .toUtf8());
    const QString bad = dir_.filePath("bad.csv");
    write(bad, (exampleHeader(',') + '\n' + exampleRow(typedFirstExample, ',', {"side", "X", "0"})
                + '\n')
                   .toUtf8());
    const QString missing = dir_.filePath("missing.csv");
    // The second worked example as a design file. The rows that calculate it therefore expect that
    // example's figures, such as 285761.4.
    const QString design = dir_.filePath("second.rudder");
    write(design, R"({"format": "rudder-loads design", "version": 1,
        "inputs": {"V": "10", "N": "1500000", "L": "80", "B": "12", "T": "4", "hval": "97",
                   "hv": "60", "Dv": "2.2", "Fp": "5", "H": "2.5", "br": "2", "J": "1.25",
                   "K": "0.3", "z": "0.65", "xi": "0.27"},
        "placement": "centre-plane", "shipClass": "P", "aboveWater": true})");
    const QString refused = dir_.filePath("later.rudder");
    write(refused, R"({"format": "rudder-loads design", "version": 2})");

    // The columns are the command line, its exit status, a piece of text that standard output must
    // contain, and whether the command complains. In these rows 0 means all done, 1 that something
    // could not be calculated or did not agree, and 2 a command line that cannot be carried out.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<bool>("complains");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Использование:" << false;
    QTest::newRow("short help") << QStringList{"-h"} << 0 << "Использование:" << false;
    QTest::newRow("version") << QStringList{"--version"} << 0 << "rudder-loads " RUDDER_VERSION "\n"
                             << false;
    QTest::newRow("all calculated") << QStringList{"--calc", good} << 0 << "123027.6" << false;
    // A table with a row that fails is no complaint: the reason stands in the row's error, and
    // standard error stays empty. The expected piece ends in an opening quote, so a null error
    // would not match.
    QTest::newRow("some not") << QStringList{"--calc", "--format=json", bad} << 1 << R"("error": ")"
                              << false;
    QTest::newRow("design file") << QStringList{"--calc", design} << 0 << ",285761.4," << false;
    // For --calc a design that is refused is a row without results, told in the output. The same
    // file given to --diagram below has no row to stand in, so there the reason goes to standard
    // error, with status 1 as here.
    QTest::newRow("refused design")
        << QStringList{"--calc", refused} << 1
        << "версия формата 2 новее, чем понимает программа (1)" << false;
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << "" << true;
    // A misspelled command with its value attached must be refused too, and not be taken for a
    // file to open in the window.
    QTest::newRow("unknown option with a value")
        << QStringList{"--cacl=" + good} << 2 << "" << true;
    QTest::newRow("unknown calc option")
        << QStringList{"--calc", good, "--fast"} << 2 << "" << true;
    QTest::newRow("no file") << QStringList{"--calc"} << 2 << "" << true;
    // The first table is good, yet standard output must stay empty: a missing file is found before
    // any results are written.
    QTest::newRow("missing file") << QStringList{"--calc", good, missing} << 2 << "" << true;
    QTest::newRow("unknown format")
        << QStringList{"--calc", good, "--format", "xml"} << 2 << "" << true;
    QTest::newRow("format twice") << QStringList{"--calc", good,       "--format",
                                                 "csv",    "--format", "json"}
                                  << 2 << "" << true;
    // The design is left out. The test checks after each row that "r.pdf" was not made.
    QTest::newRow("report arguments")
        << QStringList{"--report", dir_.filePath("r.pdf")} << 2 << "" << true;
    QTest::newRow("report missing design")
        << QStringList{"--report", dir_.filePath("r.pdf"), missing} << 2 << "" << true;
    // The angle is given twice, in radians and in degrees: 0.611 · 180 / π = 35.008.
    QTest::newRow("diagram") << QStringList{"--diagram", design} << 0
                             << "astern,design,0.611,35.008,152870.5,-0.8114523,-124047.2\n"
                             << false;
    QTest::newRow("diagram as json") << QStringList{"--diagram", "--format=json", design} << 0
                                     << R"("largestMoment": {)" << false;
    QTest::newRow("diagram refused design") << QStringList{"--diagram", refused} << 1 << "" << true;
    QTest::newRow("diagram over its design")
        << QStringList{"--diagram", design, "--output", design} << 2 << "" << true;
    QTest::newRow("diagram without design") << QStringList{"--diagram"} << 2 << "" << true;
    QTest::newRow("diagram of two designs")
        << QStringList{"--diagram", good, good} << 2 << "" << true;
    QTest::newRow("diagram missing design") << QStringList{"--diagram", missing} << 2 << "" << true;
    QTest::newRow("diagram unknown format")
        << QStringList{"--diagram", good, "--format", "xml"} << 2 << "" << true;
    // The option belongs to --calc and is refused here, not passed over.
    QTest::newRow("diagram with stock")
        << QStringList{"--diagram", design, "--stock"} << 2 << "" << true;

    // The teacher's options and commands.
    const QString answers = dir_.filePath("answers.csv");
    // A comma table with one more column named as a result, holding a student's answer. That name
    // is what lets --check find something to compare.
    write(answers, (exampleHeader(',') + ",momentAstern\n"
                    + exampleRow(typedFirstExample, ',', {"side", "O", "0"}) + ",-32341.24\n")
                       .toUtf8());
    // The stock's four figures follow the results: the largest moment without its sign, the
    // diameter and the two gear powers. The first of them is 32341.24, while the moment itself is
    // -32341.24.
    QTest::newRow("stock") << QStringList{"--calc", good, "--stock"} << 0
                           << ",32341.24,134.299,240.6991,5.230743,," << false;
    // The output's delimiter and decimal sign are chosen apart from the input's: a comma table
    // with points is read, and tabs and commas are written.
    QTest::newRow("delimiter tab")
        << QStringList{"--calc", good, "--delimiter", "tab", "--decimal=,"} << 0 << "\t123027,6\t"
        << false;
    QTest::newRow("unknown delimiter")
        << QStringList{"--calc", good, "--delimiter", "|"} << 2 << "" << true;
    // With one character for both, a number could not be told from two cells. The next row reaches
    // the same clash with no delimiter given, because the output then takes over the input's
    // comma.
    QTest::newRow("delimiter is the decimal")
        << QStringList{"--calc", good, "--delimiter", ",", "--decimal", ","} << 2 << "" << true;
    QTest::newRow("decimal is the input's delimiter")
        << QStringList{"--calc", good, "--decimal", ","} << 2 << "" << true;
    // JSON has its own separators, so a delimiter asked for beside it cannot be followed and is
    // refused.
    QTest::newRow("dialect of json")
        << QStringList{"--calc", good, "--format", "json", "--delimiter", ";"} << 2 << "" << true;
    QTest::newRow("answers right") << QStringList{"--check", answers} << 0 << ",-32341.24,\n"
                                   << false;
    // The answer -32341.24 is about 0.004 away from the calculated -32341.244, which is some
    // 0.000013 %. That is just over the 0,00001 % allowed here, so the answer counts as wrong. The
    // option takes a decimal comma and a per cent sign.
    QTest::newRow("answers wrong at 0,001 %")
        << QStringList{"--check", answers, "--tolerance", "0,00001%"} << 1
        << "momentAstern: " << false;
    QTest::newRow("tolerance no number")
        << QStringList{"--check", answers, "--tolerance", "пол-процента"} << 2 << "" << true;
    QTest::newRow("tolerance zero")
        << QStringList{"--check", answers, "--tolerance=0"} << 2 << "" << true;
    // A table without an answer column gives --check nothing to compare. This is refused, so that
    // it does not pass for a table with all its answers right.
    QTest::newRow("no answers") << QStringList{"--check", good} << 2 << "" << true;
    QTest::newRow("check two tables") << QStringList{"--check", good, answers} << 2 << "" << true;
    // Only the header and the start of the first row are checked; the values of the variants are
    // left open.
    QTest::newRow("variants")
        << QStringList{"--make-variants", "8", "--seed", "5"} << 0
        << "variant;V;N;L;B;T;hval;hv;Dv;Fp;H;br;J;K;z;xi;placement;shipClass;aboveWater\n1;"
        << false;
    QTest::newRow("no variants") << QStringList{"--make-variants", "0"} << 2 << "" << true;
    // The option that follows must not be swallowed as the number of variants.
    QTest::newRow("variants without a number")
        << QStringList{"--make-variants", "--seed", "5"} << 2 << "" << true;
    QTest::newRow("seed no number")
        << QStringList{"--make-variants", "8", "--seed", "-1"} << 2 << "" << true;
}

void CommandLineTest::exitStatus() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(bool, complains);
    const Run run = runProgram(arguments);
    QCOMPARE(run.status, status);
    // A row with an empty text passes this line with any output. In the rows that complain, the
    // check below asks for no output at all.
    QVERIFY2(run.out.contains(out), qPrintable(run.out));
    if (complains) {
        // A complaint is one line that begins with the program's name, with nothing on standard
        // output, so that a script reading the results never gets half a table.
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.startsWith("rudder-loads: "));
        QCOMPARE(run.err.count('\n'), 1);
    } else {
        QCOMPARE(run.err, QString());
    }
    // Checked after every row, since the rows of --report name this file while their commands are
    // refused.
    QVERIFY(!QFile::exists(dir_.filePath("r.pdf")));
}

// A pipe is read once, as it comes; a device, which would never end, and a
// folder are refused at once.
void CommandLineTest::inputsThatAreNoRegularFiles_data() {
    // A semicolon table with Russian words in it, given as the bytes the program finds in the
    // pipe.
    const QByteArray table =
        (exampleHeader(';') + '\n' + exampleRow(typedFirstExample, ';', {"ДП", "M", "да"}) + '\n')
            .toUtf8();
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::newRow("standard input") << QStringList{"--calc", "-"} << table << 0 << "\nпример;7;"
                                    << "";
    // The name /dev/stdin leads to the pipe that QProcess has set up. It is no regular file
    // either, but it is read like "-".
    QTest::newRow("pipe by name") << QStringList{"--calc", "--format=json", "/dev/stdin"} << table
                                  << 0 << R"("variant": "пример")"
                                  << "";
    // No bytes at all means no header line either, which is a fault of the command line and not an
    // empty result.
    QTest::newRow("empty standard input") << QStringList{"--calc", "-"} << QByteArray() << 2 << ""
                                          << "rudder-loads: в файле «-» нет строки заголовка\n";
    // The table on standard input is good, but the device after it ends the command with status 2.
    // A program that tried to read the device to its end would run into the time limit instead.
    QTest::newRow("device") << QStringList{"--calc", "-", "/dev/zero"} << table << 2 << ""
                            << "rudder-loads: «/dev/zero» — это устройство, а не обычный файл\n";
    QTest::newRow("folder") << QStringList{"--calc", dir_.path()} << QByteArray() << 2 << ""
                            << "rudder-loads: «" + dir_.path() + "» — это папка, а не файл\n";
    QTest::newRow("report of a folder")
        << QStringList{"--report", dir_.filePath("r.pdf"), dir_.path()} << QByteArray() << 2 << ""
        << "rudder-loads: «" + dir_.path() + "» — это папка, а не файл\n";
}

void CommandLineTest::inputsThatAreNoRegularFiles() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, input);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const Run run = runProgram(arguments, input);
    QCOMPARE(run.status, status);
    QVERIFY2(run.out.contains(out), qPrintable(run.out));
    QCOMPARE(run.err, err);
}

// The JSON of --diagram, read back: valid, complete, and the same singles.
void CommandLineTest::diagramJsonReadsBackAsTheDiagram() {
    // No process is started in this test: the writer is called directly, and its text is compared
    // with the diagram it was given.
    const rudder::LoadDiagram diagram = rudder::calculateLoadDiagram(firstExample());
    std::ostringstream out;
    const rudder::StockSizing stock = rudder::sizeStock(diagram, 68);
    // The name has quotes in it, which must be escaped for the JSON to stay valid, and Cyrillic
    // letters, which must come back unchanged.
    rudder::cli::writeDiagramJson(out, "проект \"1\".rudder", diagram, stock);
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(out.str()), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonObject root = document.object();
    QCOMPARE(root["design"].toString(), QStringLiteral("проект \"1\".rudder"));
    const QJsonArray cases = root["cases"].toArray();
    QCOMPARE(cases.size(), 3);
    // The cases stand in the order of loadCases, and so do the diagram's own, so one index serves
    // both.
    for (std::size_t c = 0; c < 3; ++c) {
        const QJsonObject one = cases[static_cast<int>(c)].toObject();
        const rudder::CaseDiagram& d = diagram.cases[c];
        QCOMPARE(one["case"].toString(),
                 QString::fromUtf8(rudder::cli::caseKey(rudder::loadCases[c]).data()));
        const QJsonArray points = one["points"].toArray();
        QCOMPARE(points.size(), static_cast<qsizetype>(d.points.size()));
        for (std::size_t i = 0; i < d.points.size(); ++i) {
            const QJsonObject p = points[static_cast<int>(i)].toObject();
            const rudder::DiagramPoint& want = d.points[i];
            // A number read from JSON is a double; it is brought back to a single before it is
            // compared with the diagram's own.
            QCOMPARE(static_cast<float>(p["angle"].toDouble()), want.angle);
            QCOMPARE(static_cast<float>(p["force"].toDouble()), want.loads.force);
            QCOMPARE(static_cast<float>(p["arm"].toDouble()), want.loads.arm);
            QCOMPARE(static_cast<float>(p["moment"].toDouble()), want.loads.moment);
        }
        QCOMPARE(static_cast<float>(one["largestMoment"].toObject()["moment"].toDouble()),
                 d.largest().loads.moment);
        // The design point is the last point of the curve, written a second time under a name of
        // its own. The two objects must agree in all their keys.
        QCOMPARE(one["designPoint"].toObject(), points.last().toObject());
        QCOMPARE(one["balanceAngles"].toArray().size(),
                 static_cast<qsizetype>(d.balanceAngles.size()));
    }
    QCOMPARE(cases[0].toObject()["balanceAngles"].toArray()[0].toObject()["degrees"].toDouble(),
             20.623);
    const QJsonObject read = root["stock"].toObject();
    QCOMPARE(read["allowableShearStress"].toDouble(), 68.0);
    QCOMPARE(read["largestMoment"].toDouble(), stock.largest.moment);
    QCOMPARE(read["diameter"].toDouble(), stock.diameter);
    QCOMPARE(read["mainGearPower"].toDouble(), stock.mainGearPower);
    QCOMPARE(read["auxiliaryGearPower"].toDouble(), stock.auxiliaryGearPower);

    // The same figures as numbers: the first example's diagram and stock as
    // the window shows them (32341,24 Н·м astern at 35,008°, d = 134,3 мм).
    const auto number = [](const QJsonValue& v) { return v.toDouble(qQNaN()); };
    // The points begin at 0°, so the second one stands at 1°.
    const QJsonObject secondPoint = cases[0].toObject()["points"].toArray()[1].toObject();
    QCOMPARE(number(secondPoint["degrees"]), 1.0);
    QCOMPARE(number(secondPoint["force"]), 3154.5352);
    QCOMPARE(number(secondPoint["arm"]), -0.10525075);
    QCOMPARE(number(secondPoint["moment"]), -332.0172);
    // The diagram keeps the moment's sign, here negative. The stock below has the same moment as a
    // positive size.
    const QJsonObject astern = cases[1].toObject()["largestMoment"].toObject();
    QCOMPARE(number(astern["degrees"]), 35.008);
    QCOMPARE(number(astern["moment"]), -32341.244);
    const QJsonObject emergency = cases[2].toObject()["largestMoment"].toObject();
    QCOMPARE(number(emergency["degrees"]), 10.0);
    QCOMPARE(number(emergency["moment"]), -599.399);
    // The stock's figures are doubles. This one is the single's value written out in full, 32341 +
    // 125/512, while the diagram writes the shortest text that leads back to the same single,
    // 32341.244.
    QCOMPARE(number(read["largestMoment"]), 32341.244140625);
    // A relative limit: for the diameter of about 134.3 it allows a difference of some 0.00000013.
    // On failure the value is printed with 17 digits, which are enough to tell any two doubles
    // apart.
    const auto near = [](double value, double want) {
        return std::abs(value - want) <= 1e-9 * std::abs(want);
    };
    QVERIFY2(near(number(read["diameter"]), 134.29895705907475),
             qPrintable(QString::number(number(read["diameter"]), 'g', 17)));
    QVERIFY2(near(number(read["mainGearPower"]), 240.69906204323337),
             qPrintable(QString::number(number(read["mainGearPower"]), 'g', 17)));
    QVERIFY2(near(number(read["auxiliaryGearPower"]), 5.230742926532186),
             qPrintable(QString::number(number(read["auxiliaryGearPower"]), 'g', 17)));
}

namespace {

// The second worked example as a design file with xi left open. Called with "0.27" it has results,
// with "0.31" it is out of range, and with "x" it holds no number. The text goes into the JSON as
// it is, so it must have no quote in it.
QByteArray secondExampleDesign(const QString& xi) {
    return QStringLiteral(R"({"format": "rudder-loads design", "version": 1,
        "inputs": {"V": "10", "N": "1500000", "L": "80", "B": "12", "T": "4", "hval": "97",
                   "hv": "60", "Dv": "2.2", "Fp": "5", "H": "2.5", "br": "2", "J": "1.25",
                   "K": "0.3", "z": "0.65", "xi": "%1"},
        "placement": "centre-plane", "shipClass": "P", "aboveWater": true})")
        .arg(xi)
        .toUtf8();
}

} // namespace

// [τ] from the design file: its stock in the JSON, or, where it is no
// positive number, the field's message and no output in either format, as
// for any field of the design.
void CommandLineTest::diagramStockFollowsTheDesignsAllowableStress_data() {
    // The text is a piece of JSON put in before the design's closing brace, so it begins with its
    // own comma. Left empty, the key is absent, and the program then takes 68.
    QTest::addColumn<QString>("allowable");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("written"); // [τ] in the JSON
    QTest::newRow("given") << R"(, "allowableShearStress": "100")" << 0 << ""
                           << "100";
    QTest::newRow("left out") << "" << 0 << ""
                              << "68";
    // No binary fraction: read as every field, as the single nearest, which
    // is written as typed and is what the diameter divides by.
    QTest::newRow("not dyadic") << R"(, "allowableShearStress": "68.1")" << 0 << ""
                                << "68.1";
    QTest::newRow("no number") << R"(, "allowableShearStress": "много")" << 1
                               << "Поле «Допускаемое напряжение кручения [τ]»: текст не является "
                                  "числом."
                               << "";
    QTest::newRow("zero") << R"(, "allowableShearStress": "0")" << 1
                          << "Поле «Допускаемое напряжение кручения [τ]»: напряжение должно быть "
                             "больше нуля."
                          << "";
}

void CommandLineTest::diagramStockFollowsTheDesignsAllowableStress() {
    QFETCH(QString, allowable);
    QFETCH(int, status);
    QFETCH(QString, says);
    QFETCH(QString, written);
    QString design = QString::fromUtf8(secondExampleDesign("0.27"));
    // The last brace closes the whole design, since the inputs' own brace comes before it. The new
    // key therefore stands beside "inputs" and not inside it.
    design.insert(design.lastIndexOf('}'), allowable);
    const QString path = dir_.filePath("stock.rudder");
    write(path, design.toUtf8());
    const Run run = runProgram({"--diagram", path, "--format", "json"});
    QCOMPARE(run.status, status);
    if (status != 0) {
        QVERIFY2(run.err.contains(says), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        // The same design once more without --format. It must fail with the same status and
        // message, whichever format is asked for.
        const Run csv = runProgram({"--diagram", path});
        QCOMPARE(csv.status, status);
        QVERIFY2(csv.err.contains(says), qPrintable(csv.err));
        return;
    }
    QCOMPARE(runProgram({"--diagram", path}).status, 0);
    const QJsonObject stock =
        QJsonDocument::fromJson(run.out.toUtf8()).object()["stock"].toObject();
    // Looked for in the raw text: after parsing, 68.1 and a longer form such as 68.0999985 could
    // no longer be told apart as what was written.
    QVERIFY2(run.out.contains(QStringLiteral("\"allowableShearStress\": %1,").arg(written)),
             qPrintable(run.out.right(300)));
    const auto tau = static_cast<float>(written.toDouble());
    QCOMPARE(static_cast<float>(stock["allowableShearStress"].toDouble()), tau);
    // d from the single the section writes (from the double 68.1 it would
    // differ in its ninth digit)
    const double moment = stock["largestMoment"].toDouble();
    // The moment is in N·m, and times 1000 in N·mm; divided by [τ] in N/mm² this gives a diameter
    // in mm. The first example shows the size: 16 · 32341.244 · 1000 / (π · 68) is about 2 422
    // 000, with a cube root of 134.3. QCOMPARE lets doubles differ by about one part in 10¹², so a
    // difference in the ninth digit fails.
    QCOMPARE(stock["diameter"].toDouble(),
             std::cbrt(16 * moment * 1000 / (std::numbers::pi * static_cast<double>(tau))));
    // Were the stock missing from the output, the moment and the diameter would both read as 0 and
    // the comparison above would hold. This line rules that out.
    QVERIFY(stock["diameter"].toDouble() > 100);
}

void CommandLineTest::reportIsTheWindowsPageAfterVychislit() {
    // Both names have a space and Cyrillic letters in them, so the path's way through the command
    // line is tried as well.
    const QString design = dir_.filePath("Проект 2.rudder");
    write(design, secondExampleDesign("0.27"));
    const QString pdf = dir_.filePath("Отчёт 2.pdf");
    const Run run = runProgram({"--report", pdf, design});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QString());

    QCOMPARE(pdfPages(pdf), 1);
    const QStringList fonts = pdfFonts(pdf);
    // Fonts are listed only where the page holds real text. With none, the page would be a
    // picture, and its words could be neither searched nor copied.
    QVERIFY2(!fonts.isEmpty(), "no fonts: the text became an image");
    for (const QString& font : fonts) {
        QVERIFY2(
            !font.contains(QRegularExpression("\\sno\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$")),
            qPrintable(font)); // the emb column
    }
    const QString text = pdfText(pdf);
    QVERIFY(text.contains(QStringLiteral("Руль в ДП")));
    // Each value that the sheet should show must be found somewhere on the page; where it stands
    // is not checked.
    for (const auto& [name, value] : expectedSheet(typedSecondExample, secondExampleResults)) {
        QVERIFY2(text.contains(value), qPrintable(name + " " + value));
    }
}

void CommandLineTest::reportOfADesignWithoutResultsWritesNothing_data() {
    QTest::addColumn<QString>("xi");
    QTest::addColumn<QString>("pdfName");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    // A design that gives no results ends with status 1, and an output that cannot be written with
    // 2. In the last row the design itself is good, so the missing folder is the one cause left.
    QTest::newRow("out of range") << "0.31"
                                  << "r.pdf" << 1
                                  << QStringLiteral(
                                         "Величина отстояния сечения от передней кромки профиля в "
                                         "% от длины руля X̄ не попадает в предусмотренные "
                                         "расчетом пределы : 0,25 - 0,30");
    QTest::newRow("not a number") << "x"
                                  << "r.pdf" << 1
                                  << QStringLiteral("Поле «Отстояние сечения от передней кромки "
                                                    "профиля в % от длины руля»: текст не является "
                                                    "числом.");
    QTest::newRow("no such folder") << "0.27"
                                    << "missing/r.pdf" << 2 << "не удаётся записать";
}

void CommandLineTest::reportOfADesignWithoutResultsWritesNothing() {
    QFETCH(QString, xi);
    QFETCH(QString, pdfName);
    QFETCH(int, status);
    QFETCH(QString, says);
    const QString design = dir_.filePath("design.rudder");
    write(design, secondExampleDesign(xi));
    // The note is written as the report is, or not at all.
    for (const char* command : {"--report", "--note"}) {
        const Run run = runProgram({command, dir_.filePath(pdfName), design});
        QCOMPARE(run.status, status);
        QVERIFY2(run.err.startsWith("rudder-loads: ") && run.err.contains(says),
                 qPrintable(run.err));
        QCOMPARE(run.err.count('\n'), 1);
        // Even an empty or half-written file would fail here: the output may not appear until
        // there are results to put in it.
        QVERIFY(!QFile::exists(dir_.filePath(pdfName)));
    }
}

// Either format, by the extension; the results are in the note.
void CommandLineTest::noteIsWrittenInTheFormatOfItsName() {
    const QString design = dir_.filePath("design.rudder");
    write(design, secondExampleDesign("0.27"));
    for (const char* name : {"записка.pdf", "записка.odt"}) {
        const QString note = dir_.filePath(name);
        const Run run = runProgram({"--note", note, design});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        QFile file(note);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The first four bytes tell what was really written, whatever the name says. An
        // OpenDocument text is a ZIP archive, so it begins with a ZIP entry's mark.
        const QByteArray start = file.read(4);
        QCOMPARE(start, QByteArray(QString(name).endsWith(".pdf") ? "%PDF" : "PK\x03\x04"));
    }
    // The number is 285761,4. The pattern lets one character stand between the thousands, as a
    // space for grouping would, and takes a comma or a point.
    QVERIFY(pdfText(dir_.filePath("записка.pdf")).contains(QRegularExpression("285.?761[.,]4")));
    // An ending that names neither format is refused, and no file is made under that name in some
    // other format.
    const Run wrong = runProgram({"--note", dir_.filePath("записка.doc"), design});
    QCOMPARE(wrong.status, 2);
    QVERIFY(!QFile::exists(dir_.filePath("записка.doc")));
}

// A semicolon table of variants, each row its variant, its student and a
// worked example's typed texts, xi replaced where one is given.
QByteArray notesTable(const QList<QStringList>& rows) {
    // A row is given as its variant, student and "first" or "second" for the example, with xi as
    // an optional fourth text. The cells are joined as they are, so none of them may hold a
    // semicolon.
    QString text =
        "variant;student;group;" + inputKeys.join(';') + ";placement;shipClass;aboveWater\n";
    for (const QStringList& r : rows) {
        const FieldTexts& typed = r[2] == "first" ? typedFirstExample : typedSecondExample;
        QStringList cells{r[0], r[1], "ПС-21"};
        for (const QString& key : inputKeys) {
            cells << (key == "xi" && r.size() > 3 ? r[3] : typed.at("txt" + key));
        }
        cells << (r[2] == "first" ? QStringList{"бортовой", "О", "нет"}
                                  : QStringList{"ДП", "Р", "да"});
        text += cells.join(';') + '\n';
    }
    return text.toUtf8();
}

// Each row with results gets its note, whole, named by its variant and the
// student's surname, safely and never two on one name; a row without
// results gets none and is told with its line; status 1. Written again, the
// same names are replaced whole, and nothing else is left in the folder.
void CommandLineTest::notesOfATableGoIntoAFolderOneForEachRowWithResults() {
    const QString table = dir_.filePath("группа.csv");
    QByteArray text = notesTable({
        {"17", "Ершова Анна", "first"},     // line 2
        {"18", "", "second"},               // 3
        {"", "", "first"},                  // 4
        {"17", "ЕРШОВА Мария", "second"},   // 5
        {"19", "../Петров/..", "first"},    // 6
        {"20", "Сидоров", "first", "0,31"}, // 7
        {"..", "CON", "second"},            // 8
    });
    // An open quote takes in everything to the end of the file, which is why this row must stay
    // the last.
    text += "21;\"Кузнецов;ПС-21\n"; // line 9, its quote never closed
    write(table, text);
    const QString folder = dir_.filePath("записки");
    // The surname is the first word of the student's cell. Two rows give variant 17 with names
    // that differ in letter case alone; they count as the same name, so the later one gets its
    // line number. Slashes and dots that would lead out of the folder are replaced, a row without
    // variant or student is named by its line, and "CON", a reserved name on Windows, gets an
    // underscore.
    const QMap<QString, QString> expected = {
        {"17-Ершова.pdf", "first"},   {"18.pdf", "second"},
        {"строка-4.pdf", "first"},    {"17-ЕРШОВА-строка-5.pdf", "second"},
        {"19-_Петров_.pdf", "first"}, {"CON_.pdf", "second"}};
    const QString says =
        "rudder-loads: в строке 7 файла «" + table + "» нет результатов, записка не написана: "
        + QString::fromStdString(rudder::rangeMessage(rudder::InputCheck::XiOutOfRange))
        + "\nrudder-loads: В строке 9 файла «" + table
        + "» кавычка не закрыта до конца файла; строка не прочитана. Записка не написана.\n";
    // The first pass has to make the folder, whose name ends in a slash for this. The second finds
    // its own notes there and must replace them, not give out new names because the old ones are
    // taken.
    for (int pass = 0; pass < 2; ++pass) {
        const Run run = runProgram({"--note", folder + "/", table});
        QCOMPARE(run.status, 1);
        QCOMPARE(run.err, says);
        QCOMPARE(run.out, QString());
        // Folders and hidden entries are listed too, so that a temporary file left by either pass
        // would show. The sort puts the names into the order of the map's keys.
        QStringList names =
            QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot);
        names.sort();
        QCOMPARE(names, QStringList(expected.keys()));
        for (auto note = expected.begin(); note != expected.end(); ++note) {
            const QString path = folder + '/' + note.key();
            // A count of pages can be had only from a file that opens as a PDF, which shows that
            // the note was written to its end.
            QVERIFY2(pdfPages(path) >= 1, qPrintable(path));
            // Each note is its own row's.
            const QString notes = pdfText(path);
            // The two examples have different forces ahead, 123027,6 and 285761,4, so this shows
            // that a note was not filled from another row.
            QVERIFY2(notes.contains(QRegularExpression(
                         note.value() == "first" ? "123\\D?027[.,]6" : "285\\D?761[.,]4")),
                     qPrintable(path));
        }
    }
    QCOMPARE(contentOf(table), text);
}

// --note-format odt: every note an OpenDocument text; the folder named
// without a slash, as it stands.
void CommandLineTest::notesOfATableAreWrittenInTheFormatAsked() {
    const QString table = dir_.filePath("формат.csv");
    write(table, notesTable({{"1", "Ершова", "first"}, {"2", "Петров", "second"}}));
    const QString folder = dir_.filePath("odt");
    // The folder is made beforehand because its name is given without a closing slash. In the test
    // before this one the slash told the program that a folder was meant, and the program made it.
    QVERIFY(QDir().mkpath(folder));
    const Run run = runProgram({"--note", folder, table, "--note-format=odt"});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    // entryList sorts by name unless told otherwise, so the order does not depend on the file
    // system.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"1-Ершова.odt", "2-Петров.odt"}));
    // Whole: a ZIP from its first entry to its closing record, which has no
    // comment after it.
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        const QByteArray odt = contentOf(folder + '/' + name);
        QCOMPARE(odt.left(4), QByteArray("PK\x03\x04"));
        // The closing record of a ZIP archive is 22 bytes long when no comment follows it. The
        // last 22 bytes must therefore begin with that record's mark; a file cut short would fail
        // here.
        QCOMPARE(odt.right(22).left(4), QByteArray("PK\x05\x06"));
    }
    // A single note takes its format from its name alone.
    const Run single = runProgram({"--note", folder + "/x.pdf", table, "--note-format", "odt"});
    QCOMPARE(single.status, 2);
    QVERIFY2(single.err.contains("--note-format — для записок в папку"), qPrintable(single.err));
    const Run wrong = runProgram({"--note", folder + "/", table, "--note-format", "doc"});
    QCOMPARE(wrong.status, 2);
    QCOMPARE(wrong.err, "rudder-loads: формат записки doc не известен: odt или pdf\n");
}

// The table in the notes' folder under a note's name (or a hard link to it
// there), or a folder of that name, is never written over: that note takes
// another name.
void CommandLineTest::notesNeverWriteOverTheirTable() {
    // The table lies under the very name that its first row's note would take: that row has no
    // variant and no student, so it would be called by its line, "строка-2.pdf". The second row
    // has variant 7 and would be "7.pdf", which is a hard link to the table.
    const QString folder = dir_.filePath("над-таблицей");
    QVERIFY(QDir().mkpath(folder));
    const QString table = folder + "/строка-2.pdf";
    const QByteArray text = notesTable({{"", "", "first"}, {"7", "", "second"}});
    write(table, text);
    QVERIFY(::link(QFile::encodeName(table).constData(),
                   QFile::encodeName(folder + "/7.pdf").constData())
            == 0);
    const Run run = runProgram({"--note", folder + "/", table});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    // The first line compares the table under its own name and the next one under the link's. If
    // "7.pdf" had been replaced by a new file, the table would be unharmed, yet the second check
    // would still fail.
    QCOMPARE(contentOf(table), text);
    QCOMPARE(contentOf(folder + "/7.pdf"), text);
    // Nor is a folder under a note's name.
    QVERIFY(QDir().mkpath(folder + "/8.pdf"));
    write(table, text + notesTable({{"8", "", "first"}}).split('\n').at(1) + '\n');
    const Run again = runProgram({"--note", folder + "/", table});
    QCOMPARE(again.status, 0);
    QCOMPARE(again.err, QString());
    // A taken name gets the row's line number: "8" becomes "8-строка-4" and "7" becomes
    // "7-строка-3". The note that is already named by its line gets a count instead, "строка-2-2".
    QVERIFY(pdfPages(folder + "/8-строка-4.pdf") >= 1);
    QVERIFY(QFileInfo(folder + "/8.pdf").isDir());
    QVERIFY(pdfPages(folder + "/строка-2-2.pdf") >= 1);
    QVERIFY(pdfPages(folder + "/7-строка-3.pdf") >= 1);
}

// A folder that cannot be made or written into, or a table that cannot be
// read, ends the command before anything is calculated: status 2, the
// reason in one line, and no file or folder left behind.
void CommandLineTest::notesFolderThatCannotBeMadeWritesNothing_data() {
    const QString base = dir_.filePath("нельзя");
    // mkpath makes the base folder on the way to "closed". Everything that the rows name lies
    // under this base, so the test has one place to look for leftovers.
    QVERIFY(QDir().mkpath(base + "/closed"));
    write(base + "/file", "x");
    const QString table = base + "/t.csv";
    write(table, notesTable({{"1", "Ершова", "first"}}));
    write(base + "/d.rudder", secondExampleDesign("0.27"));
    QTest::addColumn<QString>("folder");
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("says");
    const QString cannot = "rudder-loads: папку «%1» для записок не удаётся создать: ";
    QTest::newRow("a file in its place")
        << base + "/file/" << table
        << cannot.arg(base + "/file") + "на этом месте уже есть файл, а не папка";
    QTest::newRow("no parent") << base + "/нет/записки/" << table
                               << cannot.arg(base + "/нет/записки") + "папки «" + base
                                      + "/нет» нет";
    QTest::newRow("a missing table") << base + "/записки/" << base + "/нет.csv"
                                     << "rudder-loads: файл «" + base + "/нет.csv» не найден";
    // The design is a good one, but a folder of notes is made from a table. The folder must not
    // have been made by the time this is found out.
    QTest::newRow("a design, not a table")
        << base + "/записки/" << base + "/d.rudder"
        << "rudder-loads: «" + base
               + "/d.rudder» — проект, а в папку пишутся записки таблицы "
                 "вариантов";
    // Reading and entering stay allowed, so the folder can still be looked into, and writing is
    // the one thing refused.
    QVERIFY(QFile::setPermissions(base + "/closed", QFile::ReadOwner | QFile::ExeOwner));
    // Rights do not bind the administrator, and then the two rows cannot be tried. They are left
    // out in that case, but where the run is one in which rights must bind, leaving them out
    // counts as a failure and does not go unnoticed.
    if (writingIsRefused(QFile::encodeName(base + "/closed").toStdString())) {
        QTest::newRow("no right to make it")
            << base + "/closed/записки/" << table
            << cannot.arg(base + "/closed/записки") + "нет права на запись в папку «" + base
                   + "/closed»";
        QTest::newRow("no right to write into it")
            << base + "/closed" << table
            << "rudder-loads: в папку «" + base
                   + "/closed» не записать записки: нет права на запись в папку «" + base
                   + "/closed»";
    } else {
        QVERIFY2(!permissionsMustBind(), "permissions should bind this run");
    }
}

void CommandLineTest::notesFolderThatCannotBeMadeWritesNothing() {
    QFETCH(QString, folder);
    QFETCH(QString, input);
    QFETCH(QString, says);
    const QString base = dir_.filePath("нельзя");
    // Lists the names at all depths below the base. Folders are included, since an empty one made
    // by the command would be a leftover as well.
    const auto everything = [&base] {
        QStringList all;
        QDirIterator it(base, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            all << it.next();
        }
        all.sort();
        return all;
    };
    const QStringList before = everything();
    const Run run = runProgram({"--note", folder, input});
    QCOMPARE(run.status, 2);
    // Only the start of the message is fixed by the row; the count of line ends makes sure that
    // nothing else follows it on a second line.
    QVERIFY2(run.err.startsWith(says) && run.err.count('\n') == 1, qPrintable(run.err));
    QCOMPARE(everything(), before);
}

// A likely slip is calculated, and told below the inputs; sound inputs
// have no remark.
void CommandLineTest::slipsAreRemarkedInTheNoteAndTheReport() {
    const QString sound = dir_.filePath("sound.rudder");
    write(sound, secondExampleDesign("0.27"));
    const QString slip = dir_.filePath("slip.rudder");
    // The example has h = 2.5 and b = 2, so h·b is 5 and an area of 6.5 lies 30 % above it. The
    // text must match the design's spelling to the letter, or nothing is replaced and both designs
    // are the same.
    write(slip, secondExampleDesign("0.27").replace(R"("Fp": "5")", R"("Fp": "6.5")"));
    for (const char* command : {"--note", "--report"}) {
        for (const QString& design : {sound, slip}) {
            const QString pdf = dir_.filePath("out.pdf");
            // The output has one name for all the runs. It is removed first, so that the text read
            // below cannot be that of the run before.
            QFile::remove(pdf);
            const Run run = runProgram({command, pdf, design});
            QCOMPARE(run.status, 0);
            const QString text = pdfText(pdf).simplified();
            // The remark must be there for the slip and absent for the sound design; this one line
            // checks both.
            QCOMPARE(text.contains(QStringLiteral("Замечание")), design == slip);
            if (design == slip) {
                QVERIFY2(text.contains(QRegularExpression(
                             QStringLiteral("Замечание: площадь пера 6[.,]5 м² отличается от "
                                            "h·b = 5 м² на 30 %"))),
                         qPrintable(text));
            }
        }
    }
}

namespace {

// The part of the picture that is not white background.
QRect inkBounds(const QImage& image) {
    // An image with no ink gives an empty rectangle of width 0, which fails the caller's
    // comparison.
    QRect ink;
    // In this format each pixel is one 32-bit QRgb, which is what makes the cast of the line's
    // bytes below valid, whatever format the file was loaded in.
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    // Every second row and column is looked at, so the bounds may be a pixel short at an edge. The
    // caller's limits are far wider than that.
    for (int y = 0; y < rgb.height(); y += 2) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 0; x < rgb.width(); x += 2) {
            // The grey value runs from 0, black, to 255, white. Pale tints of 200 and above count
            // as background, so a light fill alone does not make the picture look full.
            if (qGray(line[x]) < 200) {
                ink |= QRect(x, y, 1, 1);
            }
        }
    }
    return ink;
}

} // namespace

// --diagram --output: the picture by the name's suffix, in any case; the
// chart fills the picture, and the page names the design file and the day.
void CommandLineTest::diagramPictureIsChosenByTheOutputsSuffix() {
    const QString design = dir_.filePath("Вариант 3.rudder");
    write(design, secondExampleDesign("0.27"));
    // The capital letters in the first name are there on purpose, to show that the suffix is
    // compared without regard to case.
    const QString png = dir_.filePath("d.PNG"), svg = dir_.filePath("d.svg"),
                  pdf = dir_.filePath("d.pdf");
    for (const QString& out : {png, svg, pdf}) {
        const Run run = runProgram({"--diagram", design, "--output", out});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        QCOMPARE(run.out, QString());
    }
    QImage image;
    QVERIFY(image.load(png, "PNG"));
    QVERIFY2(image.width() >= 1500, qPrintable(QString::number(image.width())));
    // The sides are as 3 to 2. Multiplying both out keeps the check in whole numbers: a width of
    // 1500 asks for a height of exactly 1000.
    QCOMPARE(image.width() * 2, image.height() * 3);
    // Not a scrap in a corner: the drawing reaches nearly every edge.
    const QRect ink = inkBounds(image);
    // The height has the lower limit of the two. The message gives the size and the corner of the
    // ink, so a failure shows which edge is left bare.
    QVERIFY2(ink.width() > image.width() * 0.9 && ink.height() > image.height() * 0.85,
             qPrintable(QStringLiteral("%1×%2 at %3,%4")
                            .arg(ink.width())
                            .arg(ink.height())
                            .arg(ink.x())
                            .arg(ink.y())));

    QSvgRenderer renderer(svg);
    QVERIFY(renderer.isValid());
    // The vector picture has the same 3 to 2 sides as the raster one.
    QCOMPARE(renderer.viewBox().width() * 2, renderer.viewBox().height() * 3);
    QFile svgFile(svg);
    QVERIFY(svgFile.open(QIODevice::ReadOnly));
    // The title names the design by its file name without the suffix, while the PDF page below
    // gives the name in full.
    QVERIFY(QString::fromUtf8(svgFile.readAll()).contains(QStringLiteral("Вариант 3 — Момент")));

    QCOMPARE(pdfPages(pdf), 1);
    const QString page = pdfText(pdf).simplified();
    const QString today = QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy"));
    QVERIFY2(page.contains(QStringLiteral("Проект «Вариант 3.rudder», ") + today),
             qPrintable(page.left(300)));
    QVERIFY2(page.contains(QStringLiteral("Баллер и рулевая машина")), qPrintable(page));
}

// A suffix that names no format, and a picture over the design it is drawn
// from, are refused before anything is written.
void CommandLineTest::diagramRefusesAnOutputItCannotWrite_data() {
    QTest::addColumn<QString>("output"); // in the folder, "" for the design itself
    QTest::addColumn<QString>("says");
    QTest::newRow("unknown suffix") << "d.jpg"
                                    << "расширение .jpg выхода не известно";
    // The design is itself named "d.pdf". Its suffix is one the program can write, so the refusal
    // must come from the two files being the same.
    QTest::newRow("the design itself, named .pdf") << ""
                                                   << "совпадает с входным файлом";
}

void CommandLineTest::diagramRefusesAnOutputItCannotWrite() {
    QFETCH(QString, output);
    QFETCH(QString, says);
    // A folder of its own, so that the list of its files at the end can be compared whole and one
    // file too many would show.
    QTemporaryDir dir;
    const QString design = dir.filePath("d.pdf");
    const QByteArray bytes = secondExampleDesign("0.27");
    write(design, bytes);
    const QString out = output.isEmpty() ? design : dir.filePath(output);
    const Run run = runProgram({"--diagram", design, "--output", out});
    QCOMPARE(run.status, 2);
    QVERIFY2(run.err.contains(says), qPrintable(run.err));
    QFile file(design);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), bytes);
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"d.pdf"});
}

// Each fault of an input file in the same words and with the same status,
// whichever command meets it: one that cannot be read is a wrong command
// line (2); one read but refused has no results (1), as a variant without
// results in a table has none.
// [τ] is a field of the design for every command, the report's too, which
// has no stock: a bad one fails the design with the field's message, in a
// comma locale as in a point one, and a good one is taken alike.
void CommandLineTest::allowableStressIsReadByEveryCommandAlike_data() {
    QTest::addColumn<QString>("allowable");
    QTest::addColumn<QString>("says"); // empty where the design is calculated
    // What a table's row says: a table, unlike a design file, tells a
    // separator of the wrong kind as such.
    QTest::addColumn<QString>("tableSays");
    // Each message begins with the field's title in quotes. The rows differ in the second half
    // alone, which tells the kind of fault.
    const QString field = QStringLiteral("Поле «Допускаемое напряжение кручения [τ]»: ");
    const QString notANumber = field + "текст не является числом.";
    const QString notPositive = field + "напряжение должно быть больше нуля.";
    const QString outOfRange = field + "число вне допустимого диапазона.";
    QTest::newRow("point") << "117.5" << QString() << QString();
    QTest::newRow("exponent") << "6.8e1" << QString() << QString();
    QTest::newRow("words") << "много" << notANumber << notANumber;
    // A file writes a point: a comma there is no decimal separator, whatever
    // the locale of the command.
    QTest::newRow("comma")
        << "68,1" << notANumber
        << QStringLiteral(
               "Столбец «allowableShearStress»: «68,1» не прочитано как число: в этой таблице "
               "(ячейки через «,») дробную часть отделяет точка, а разряды ничем не "
               "разделяются.");
    // An empty text is no number. It is not the same as leaving the key out, which gives 68.
    QTest::newRow("empty") << "" << notANumber << notANumber;
    QTest::newRow("zero") << "0" << notPositive << notPositive;
    QTest::newRow("negative") << "-68" << notPositive << notPositive;
    // The smallest single above zero is about 1.4e-45, so 1e-50 becomes 0 when it is read and is
    // refused as not positive. At the other end 1e39 lies beyond the largest single, about 3.4e38.
    QTest::newRow("rounds to zero") << "1e-50" << notPositive << notPositive;
    QTest::newRow("beyond a single") << "1e39" << outOfRange << outOfRange;
}

void CommandLineTest::allowableStressIsReadByEveryCommandAlike() {
    QFETCH(QString, allowable);
    QFETCH(QString, says);
    QFETCH(QString, tableSays);
    QString design = QString::fromUtf8(secondExampleDesign("0.27"));
    design.insert(design.lastIndexOf('}'),
                  QStringLiteral(R"(, "allowableShearStress": "%1")").arg(allowable));
    const QString path = dir_.filePath("tau.rudder");
    write(path, design.toUtf8());
    const QString table = dir_.filePath("tau.csv");
    // The value is put in quotes, so that "68,1" stays one cell in a comma table and reaches the
    // check as it was typed. The empty text becomes an empty quoted cell.
    write(table, (exampleHeader(',') + ",allowableShearStress\r\n"
                  + exampleRow(typedSecondExample, ',', {"centre-plane", "P", "1"}) + ",\""
                  + allowable + "\"\r\n")
                     .toUtf8());
    // The two expected messages are either both empty or both given, so one status holds for the
    // design and for the table.
    const int status = says.isEmpty() ? 0 : 1;
    // One locale writes a decimal comma and the other a point. The outcome must be the same in
    // both, since a file's numbers are not read by the locale.
    for (const char* locale : {"ru_RU.UTF-8", "en_US.UTF-8"}) {
        const QString where = QStringLiteral("[τ] «%1» in %2").arg(allowable, locale);
        const QString pdf = dir_.filePath("tau.pdf");
        QFile::remove(pdf);
        for (const QStringList& command :
             {QStringList{"--note", pdf, path}, QStringList{"--report", pdf, path},
              QStringList{"--diagram", path, "--format", "json"}}) {
            const Run run = runProgram(command, {}, locale);
            QVERIFY2(run.status == status, qPrintable(where + " " + command[0] + ": " + run.err));
            QVERIFY2(says.isEmpty() ? run.err.isEmpty() : run.err.contains(says),
                     qPrintable(where + " " + command[0] + ": " + run.err));
            // A note or a report is written only when the design has been calculated; the diagram
            // goes to standard output and makes no file. The removal after it keeps one command's
            // file from counting for the next.
            QCOMPARE(QFile::exists(pdf), status == 0 && command[0] != "--diagram");
            QFile::remove(pdf);
        }
        // --calc: the design's row and the table's row alike.
        for (const QString& source : {path, table}) {
            const Run calc = runProgram({"--calc", source}, {}, locale);
            // The design and the table may use different words for the same fault, as for "68,1",
            // where the table names the column and the separator that it expects.
            const QString& verdict = source == table ? tableSays : says;
            QVERIFY2(calc.status == status, qPrintable(where + " --calc: " + calc.out));
            QVERIFY2(verdict.isEmpty() || calc.out.contains(verdict),
                     qPrintable(where + ": " + calc.out));
        }
    }
}

void CommandLineTest::designThatCannotBeReadEndsEveryCommandAlike_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    const QString missing = dir_.filePath("нет.rudder");
    QTest::newRow("missing") << missing << 2 << "файл «" + missing + "» не найден";
    const QString folder = dir_.filePath("папка.rudder");
    // A folder with a design's suffix, so that the name alone cannot give away that it is no file.
    QVERIFY(QDir().mkpath(folder));
    QTest::newRow("folder") << folder << 2 << "«" + folder + "» — это папка, а не файл";
    QTest::newRow("device") << "/dev/zero" << 2
                            << "«/dev/zero» — это устройство, а не обычный файл";
    // The system lets its administrator read every file.
    const QString closed = dir_.filePath("закрыт.rudder");
    write(closed, secondExampleDesign("0.27"));
    // The owner keeps the right to write and loses the right to read. If the rights do not bind
    // this user, the row is left out, or the test fails where they must bind.
    QVERIFY(QFile::setPermissions(closed, QFileDevice::WriteOwner));
    if (readingIsRefused(QFile::encodeName(closed).toStdString())) {
        QTest::newRow("unreadable")
            << closed << 2 << "файл «" + closed + "» недоступен: нет права на чтение";
    } else {
        QVERIFY2(!permissionsMustBind(), "permissions should bind this run");
    }
    const QString broken = dir_.filePath("сломан.rudder");
    write(broken, R"({"format": "rudder-loads design", "version": 1, "inputs": {)");
    QTest::newRow("damaged") << broken << 1
                             << "Не удалось открыть проект «" + broken
                                    + "»: ошибка в записи JSON в строке 1.";
    // Told from a table by their bytes, and by the design reader from a design.
    const QString wide = dir_.filePath("utf16.rudder");
    // The same good design in another encoding, with a byte order mark before it. Its content is
    // right, but its bytes are not those of a design file.
    QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    write(wide, toUtf16(QString::fromUtf8(secondExampleDesign("0.27"))));
    const QString notADesign = "»: это не проект программы «Расчет рулей».";
    QTest::newRow("UTF-16") << wide << 1 << "Не удалось открыть проект «" + wide + notADesign;
    const QString image = dir_.filePath("рисунок.rudder");
    // The length is given because the bytes include zeros, at which a plain C string would end
    // after the first few.
    write(image, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\0\0\0\x01\0\0\0\x01\x08\x02\0\0\0", 29));
    QTest::newRow("image") << image << 1 << "Не удалось открыть проект «" + image + notADesign;
    const QString later = dir_.filePath("новее.rudder");
    write(later, R"({"format": "rudder-loads design", "version": 2})");
    QTest::newRow("newer format") << later << 1
                                  << "версия формата 2 новее, чем понимает программа (1)";
}

void CommandLineTest::designThatCannotBeReadEndsEveryCommandAlike() {
    QFETCH(QString, file);
    QFETCH(int, status);
    QFETCH(QString, says);
    const QString pdf = dir_.filePath("r.pdf");
    // All four commands get the same file. The report's message is checked against the row, and
    // the note's and the diagram's against the report's, so a difference in wording between
    // commands shows up here.
    const Run calc = runProgram({"--calc", file});
    const Run report = runProgram({"--report", pdf, file});
    const Run diagram = runProgram({"--diagram", file});
    const Run note = runProgram({"--note", pdf, file});
    QCOMPARE(calc.status, status);
    QCOMPARE(report.status, status);
    QCOMPARE(diagram.status, status);
    QCOMPARE(note.status, status);
    QCOMPARE(note.err, report.err);
    QVERIFY2(report.err.startsWith("rudder-loads: ") && report.err.contains(says),
             qPrintable(report.err));
    QCOMPARE(report.err.count('\n'), 1);
    QCOMPARE(diagram.err, report.err);
    QCOMPARE(report.out, QString());
    QCOMPARE(diagram.out, QString());
    QVERIFY(!QFile::exists(pdf));
    if (status == 2) {
        QCOMPARE(calc.err, report.err);
        QCOMPARE(calc.out, QString());
    } else {
        // --calc goes on to the files after it: the reason is the design's row.
        QCOMPARE(calc.err, QString());
        // The program's name and the line end are taken off, and the rest must be found within the
        // design's row. There the reason is one cell among others, with no prefix.
        const QString reason = report.err.mid(QStringLiteral("rudder-loads: ").size()).trimmed();
        QVERIFY2(calc.out.contains(reason), qPrintable(calc.out));
    }
}

// A design is read from a file only: a pipe, which could block the command,
// is refused unopened. --calc reads a pipe, which may bring a table, before
// it knows; a design in it is refused in the same words, and nothing is
// written.
void CommandLineTest::designFromAPipeIsRefusedUnopened() {
    const QString pipe = dir_.filePath("канал.rudder");
    // Nothing ever writes into this pipe. Opening it for reading would wait for a writer until the
    // time limit, so a prompt answer with status 2 shows that it was not opened that way.
    QVERIFY(mkfifo(QFile::encodeName(pipe).constData(), 0600) == 0);
    const auto says = [](const QString& name) {
        return "rudder-loads: «" + name + "» — не обычный файл: проект читается только из файла\n";
    };
    for (const QStringList& command :
         QList<QStringList>{{"--report", dir_.filePath("r.pdf"), pipe},
                            {"--diagram", pipe},
                            {"--note", dir_.filePath("r.pdf"), pipe}}) {
        const Run run = runProgram(command);
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err, says(pipe));
    }
    const QString table = dir_.filePath("t.csv");
    write(table,
          (exampleHeader(';') + '\n' + exampleRow(typedFirstExample, ';', {"ДП", "M", "да"}) + '\n')
              .toUtf8());
    // In the third form a good table comes first. Its results must not be written either, since
    // the design after it ends the whole command.
    for (const QStringList& calc : QList<QStringList>{
             {"--calc", "-"}, {"--calc", "--format=json", "/dev/stdin"}, {"--calc", table, "-"}}) {
        const Run run = runProgram(calc, secondExampleDesign("0.27"));
        QCOMPARE(run.status, 2);
        // The message names the input as the command line did, "-" or "/dev/stdin", and not by
        // what it leads to.
        QCOMPARE(run.err, says(calc.last()));
        QCOMPARE(run.out, QString());
    }
}

// Where the output refuses the results, the run ends with status 2 and the
// reason, on one thread or many; or, where SIGPIPE is at its default, of
// that signal, as any program writing into a closed pipe does. Standard
// output is set up in the child before the program starts: "closed pipe" is
// a pipe whose reading end is closed, anything else a file opened for writing.
void CommandLineTest::aFailedOutputEndsTheRun_data() {
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("standardOutput");
    QTest::addColumn<bool>("pipeSignalIgnored");
    QTest::addColumn<int>("status"); // -1: killed by SIGPIPE
    QTest::addColumn<QString>("err");
    const QString closed = QStringLiteral("closed pipe");
    const QString pipeClosed = "rudder-loads: стандартный вывод не удаётся записать: читающая "
                               "сторона канала закрыта\n";
    const QString full = "файл записан не целиком (возможно, диск заполнен)\n";
    // The number of jobs decides how the rows are shared out, and the outcome may not depend on
    // it. With 1024 there are far more threads than are likely to have work at any one moment.
    for (const QString& jobs : {QStringLiteral("1"), QStringLiteral("8"), QStringLiteral("1024")}) {
        const QStringList options{"--jobs", jobs};
        QTest::newRow(qPrintable("closed pipe, SIGPIPE ignored, jobs " + jobs))
            << options << closed << true << 2 << pipeClosed;
        // The default action of SIGPIPE ends the process at its first write into the closed pipe,
        // so there is no message to expect.
        QTest::newRow(qPrintable("closed pipe, SIGPIPE default, jobs " + jobs))
            << options << closed << false << -1 << QString();
        // Writes to /dev/full fail as on a full disk, which needs no real disk to be filled.
        QTest::newRow(qPrintable("standard output full, jobs " + jobs))
            << options << "/dev/full" << false << 2
            << "rudder-loads: стандартный вывод не удаётся записать: " + full;
        QTest::newRow(qPrintable("--output full, jobs " + jobs))
            << (options + QStringList{"--output", "/dev/full"}) << "/dev/null" << false << 2
            << "rudder-loads: файл «/dev/full» не удаётся записать: " + full;
    }
}

void CommandLineTest::aFailedOutputEndsTheRun() {
    QFETCH(QStringList, options);
    QFETCH(QString, standardOutput);
    QFETCH(bool, pipeSignalIgnored);
    QFETCH(int, status);
    QFETCH(QString, err);
    const QString table = dir_.filePath("long.csv");
    // The table of 20 000 rows is made for the first data row and found again by the later ones,
    // since dir_ lasts for the whole run.
    if (!QFile::exists(table)) {
        QByteArray text = (exampleHeader(';') + '\n').toUtf8();
        const QByteArray row =
            (exampleRow(typedFirstExample, ';', {"ДП", "M", "да"}) + '\n').toUtf8();
        for (int i = 0; i < 20000; ++i) {
            text += row;
        }
        write(table, text);
    }
    // Made ready before the process is started. The function below runs in the child between fork
    // and exec, where little more than plain system calls may be used, so it should not convert or
    // allocate text itself.
    const QByteArray outputName = QFile::encodeName(standardOutput);
    QProcess process;
    process.setProcessEnvironment(programEnvironment());
    // An ignored signal stays ignored when the new program is loaded, so the program starts with
    // what is set here. The default is set outright as well, since the test may have been started
    // with the signal ignored.
    process.setChildProcessModifier([&outputName, pipeSignalIgnored] {
        ::signal(SIGPIPE, pipeSignalIgnored ? SIG_IGN : SIG_DFL);
        int fd = -1;
        if (outputName == "closed pipe") {
            // The reading end is closed at once. The child holds the one writing end, and the
            // first write into it finds no reader.
            int ends[2];
            // The codes 120 and 121 are none of the program's own, so a failure to set up the
            // stream can be told from a failure of the program.
            if (::pipe(ends) != 0) {
                ::_exit(120);
            }
            ::close(ends[0]);
            fd = ends[1];
        } else {
            fd = ::open(outputName.constData(), O_WRONLY);
        }
        // dup2 puts the prepared stream in the place of standard output, over the channel that
        // QProcess had made. The spare descriptor is closed after it, so the program has one copy
        // only.
        if (fd < 0 || ::dup2(fd, STDOUT_FILENO) < 0) {
            ::_exit(121);
        }
        ::close(fd);
    });
    process.start(QStringLiteral(RUDDER_PROGRAM), QStringList{"--calc", table} + options);
    process.closeWriteChannel();
    QVERIFY(process.waitForFinished(60000));
    if (status < 0) {
        QCOMPARE(process.exitStatus(), QProcess::CrashExit);
        // For a process ended by a signal, QProcess gives the signal's number as the exit code on
        // Unix.
        QCOMPARE(process.exitCode(), SIGPIPE);
    } else {
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(process.exitCode(), status);
    }
    // The whole of standard error is compared. With many threads failing at once the reason must
    // still be told a single time.
    QCOMPARE(QString::fromUtf8(process.readAllStandardError()), err);
}

// Whatever name the output is given (the same, "./" before it, a hard or a
// symbolic link), it is never written over an input: refused with status 2,
// and every file stays byte for byte as it was.
void CommandLineTest::anOutputThatIsAnInputIsRefused_data() {
    const QString folder = dir_.filePath("same");
    QVERIFY(QDir().mkpath(folder));
    // The design has the suffix .pdf, so its name is one that a report, a note and a diagram may
    // all be written to. The refusal can then come only from its being the input.
    const QString design = folder + "/d.pdf";
    write(design, secondExampleDesign("0.27"));
    const QString hard = folder + "/hard.pdf";
    QVERIFY(::link(QFile::encodeName(design).constData(), QFile::encodeName(hard).constData())
            == 0);
    const QString table = folder + "/t.csv";
    write(table, (exampleHeader(',') + '\n' + exampleRow(typedFirstExample, ',', {"side", "O", "0"})
                  + '\n')
                     .toUtf8());
    const QString link = folder + "/link.csv";
    // QFile::link makes a symbolic link, while ::link above made a hard one. The first has a
    // target that can be followed; the second is simply another name of the same file, which no
    // comparison of paths would find.
    QVERIFY(QFile::link(table, link));

    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("output");
    QTest::addColumn<QString>("input");
    QTest::newRow("report over its design")
        << QStringList{"--report", design, design} << design << design;
    QTest::newRow("note over its design by another spelling")
        << QStringList{"--note", folder + "/./d.pdf", design} << folder + "/./d.pdf" << design;
    QTest::newRow("report into a hard link of its design")
        << QStringList{"--report", hard, design} << hard << design;
    QTest::newRow("calc through a symbolic link to its table")
        << QStringList{"--calc", table, "--output", link} << link << table;
    QTest::newRow("diagram into a hard link of its design")
        << QStringList{"--diagram", design, "--output", hard} << hard << design;
}

void CommandLineTest::anOutputThatIsAnInputIsRefused() {
    QFETCH(QStringList, arguments);
    QFETCH(QString, output);
    QFETCH(QString, input);
    const QString folder = dir_.filePath("same");
    // Both links are in the folder and are read through, so a link replaced by a new file would
    // show as a change too.
    const QMap<QString, QByteArray> before = contentsOf(folder);
    const Run run = runProgram(arguments);
    QCOMPARE(run.status, 2);
    // The message gives the output as it was spelled on the command line, "./" and all, and beside
    // it the input it coincides with.
    QCOMPARE(run.err, "rudder-loads: файл «" + output + "» совпадает с входным файлом «" + input
                          + "» и не будет перезаписан\n");
    const QMap<QString, QByteArray> after = contentsOf(folder);
    QCOMPARE(after, before);
}

// The shell may open standard input or output on an input file: a table
// read from `< t.csv` is not replaced by its results, nor are results
// appended to the table or design being read (`>> t.csv`).
void CommandLineTest::aStandardStreamOnAnInputIsRefused_data() {
    const QString folder = dir_.filePath("same-stream");
    QVERIFY(QDir().mkpath(folder));
    write(folder + "/d.rudder", secondExampleDesign("0.27"));
    write(folder + "/t.csv", (exampleHeader(',') + '\n'
                              + exampleRow(typedFirstExample, ',', {"side", "O", "0"}) + '\n')
                                 .toUtf8());
    // A second name for the table, for the row in which the output's name differs from that of the
    // file the shell has opened.
    QVERIFY(::link(QFile::encodeName(folder + "/t.csv").constData(),
                   QFile::encodeName(folder + "/hard.csv").constData())
            == 0);
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("err");
    const QString intoTable = "rudder-loads: стандартный вывод направлен во входной файл "
                              "«t.csv»; в него программа не "
                              "пишет\n";
    // The program sees "-" and no name for its input here, so it has to compare the output with
    // the file behind standard input. The message speaks of that file and not of a name.
    QTest::newRow("a table from standard input replaced by its results")
        << R"("$P" --calc - --output t.csv < t.csv)"
        << "rudder-loads: файл «t.csv» совпадает с файлом стандартного ввода и не будет "
           "перезаписан\n";
    QTest::newRow("a hard link of standard input's table as the output")
        << R"("$P" --calc - --output hard.csv < t.csv)"
        << "rudder-loads: файл «hard.csv» совпадает с файлом стандартного ввода и не будет "
           "перезаписан\n";
    // The shell line must append. With a single `>` the shell would empty the table before the
    // program is even started, and there would be nothing left to protect.
    QTest::newRow("results appended to their table")
        << R"("$P" --calc t.csv >> t.csv)" << intoTable;
    QTest::newRow("results appended to the table standard input reads")
        << R"("$P" --calc - >> t.csv < t.csv)"
        << "rudder-loads: стандартный вывод направлен в файл стандартного ввода; в него "
           "программа "
           "не пишет\n";
    QTest::newRow("a diagram appended to its design")
        << R"("$P" --diagram d.rudder >> d.rudder)"
        << "rudder-loads: стандартный вывод направлен во входной файл «d.rudder»; в него "
           "программа не пишет\n";
    // The "-" in the output's place stands for standard output, so a PDF would be added to the end
    // of the design.
    QTest::newRow("a report appended to its design")
        << R"("$P" --report - d.rudder >> d.rudder)"
        << "rudder-loads: стандартный вывод направлен во входной файл «d.rudder»; в него "
           "программа не пишет\n";
}

void CommandLineTest::aStandardStreamOnAnInputIsRefused() {
    QFETCH(QString, line);
    QFETCH(QString, err);
    const QString folder = dir_.filePath("same-stream");
    const QMap<QString, QByteArray> before = contentsOf(folder);
    const Run run = runShell(line, folder);
    QCOMPARE(run.status, 2);
    QCOMPARE(run.err, err);
    // The comparison matters even with status 2: anything appended before the refusal would be
    // found here.
    const QMap<QString, QByteArray> after = contentsOf(folder);
    QCOMPARE(after, before);
}

// Results to a closed standard output are refused, not lost; /dev/stdout
// is the shell's own redirection, appended to as the shell opened it.
void CommandLineTest::standardStreamsAreWrittenAsTheyStand_data() {
    const QString folder = dir_.filePath("streams");
    QVERIFY(QDir().mkpath(folder));
    write(folder + "/good.csv", (exampleHeader(',') + '\n'
                                 + exampleRow(typedFirstExample, ',', {"side", "O", "0"}) + '\n')
                                    .toUtf8());
    QTest::addColumn<QString>("line");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("err");
    // "(none)" asks that no log exists; any other text must be found somewhere in it.
    QTest::addColumn<QString>("log"); // what the file "log" holds after
    // `>&-` closes the stream before the program starts, and exec puts the program in the shell's
    // place, so the status comes from the program directly.
    QTest::newRow("results to a closed standard output")
        << R"(exec "$P" --calc good.csv >&-)" << 2 << "rudder-loads: стандартный вывод закрыт\n"
        << "(none)";
    // Standard output is not needed here, so its being closed is no failure. A file opened while
    // descriptor 1 is free may be given that very number, and the results must still end up in the
    // log.
    QTest::newRow("a results file with standard output closed")
        << R"(exec "$P" --calc good.csv --output log >&-)" << 0 << ""
        << "123027.6";
    // The expected text spans the join: the line written by echo is still there, and the results
    // begin right after it. A program that opened /dev/stdout anew and emptied it would lose the
    // first line.
    QTest::newRow("/dev/stdout appended to a log")
        << R"(echo earlier > log; "$P" --calc good.csv --output /dev/stdout >> log)" << 0 << ""
        << "earlier\nvariant,";
    QTest::newRow("/dev/stdout closed")
        << R"(exec "$P" --calc good.csv --output /dev/stdout >&-)" << 2
        << "rudder-loads: файл «/dev/stdout» не удаётся записать: стандартный вывод закрыт\n"
        << "(none)";
    // Nothing but the help or the version to print, and nowhere to print it:
    // a failure all the same.
    write(dir_.filePath("streams.rudder"), secondExampleDesign("0.27"));
    const QString full = "rudder-loads: стандартный вывод не удаётся записать: файл записан не "
                         "целиком (возможно, диск заполнен)\n";
    QTest::newRow("the help to a closed standard output")
        << R"(exec "$P" --help >&-)" << 2 << "rudder-loads: стандартный вывод закрыт\n"
        << "(none)";
    QTest::newRow("the help to a full disk")
        << R"("$P" --help > /dev/full)" << 2 << full << "(none)";
    QTest::newRow("the version to a closed standard output")
        << R"(exec "$P" --version >&-)" << 2 << "rudder-loads: стандартный вывод закрыт\n"
        << "(none)";
    QTest::newRow("the version to a full disk")
        << R"("$P" --version > /dev/full)" << 2 << full << "(none)";
    // The design lies one folder up, because the test counts the files of the folder "streams"
    // itself.
    QTest::newRow("a diagram to a full disk, with the reason")
        << R"("$P" --diagram ../streams.rudder > /dev/full)" << 2 << full << "(none)";
    const QString readOnly =
        "rudder-loads: стандартный вывод не удаётся записать: он открыт не на запись\n";
    // `1<` opens descriptor 1 for reading, so the stream is there but refuses what is written to
    // it. That is told in other words than a closed one.
    QTest::newRow("results to a standard output open for reading")
        << R"("$P" --calc good.csv 1< /dev/null)" << 2 << readOnly << "(none)";
    QTest::newRow("the help to a standard output open for reading")
        << R"("$P" --help 1< /dev/null)" << 2 << readOnly << "(none)";
    QTest::newRow("a table from a closed standard input")
        << R"(exec "$P" --calc - <&-)" << 2 << "rudder-loads: стандартный ввод закрыт\n"
        << "(none)";
    // The name leads to the table that is also the input. The reason given is that this is
    // standard input, before any question of which file lies behind it.
    QTest::newRow("/dev/stdin as the output")
        << R"("$P" --calc good.csv --output /dev/stdin < good.csv)" << 2
        << "rudder-loads: файл «/dev/stdin» не удаётся записать: это стандартный ввод, в него "
           "не "
           "пишут\n"
        << "(none)";
}

void CommandLineTest::standardStreamsAreWrittenAsTheyStand() {
    QFETCH(QString, line);
    QFETCH(int, status);
    QFETCH(QString, err);
    QFETCH(QString, log);
    const QString folder = dir_.filePath("streams");
    // The folder is shared by all the rows, and a log from the row before would be mistaken for
    // one made by this line.
    QFile::remove(folder + "/log");
    const Run run = runShell(line, folder);
    QCOMPARE(run.status, status);
    QCOMPARE(run.err, err);
    const QString logged = QString::fromUtf8(contentOf(folder + "/log"));
    QVERIFY2(log == "(none)" ? logged == log : logged.contains(log), qPrintable(logged));
    // The folder holds good.csv, and the log where one was made: one file or two. A temporary file
    // left behind would raise the count.
    QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), logged == "(none)" ? 1 : 2);
}

// Qt's options, a session manager's among them, "--" before a name that
// begins with a dash, and a single dash that is no option of the program's
// all start the window; it stays up until it is closed, so a process still
// running after a time that the command line never needs took the window's
// way. The command line's way would end at once with its message.
void CommandLineTest::anythingButTheProgramsOptionsStartsTheWindow() {
    write(dir_.filePath("-проект.rudder"), secondExampleDesign("0.27"));
    // The design's name begins with a dash, so without "--" before it the name would look like an
    // option. It is given relative to dir_, which is why the working folder is set below.
    const QList<QStringList> starts = {
        {"-session", "10d2e4f5a6b7c8000170000000010"},
        {"-style", "fusion"},
        {"--", "-проект.rudder"},
        {"-x"},
    };
    // A QProcess can be neither copied nor moved, so the list holds pointers. If a check fails
    // half-way, the processes already started are ended when the list is destroyed.
    std::vector<std::unique_ptr<QProcess>> processes;
    QProcessEnvironment env = programEnvironment();
    // The window needs a platform to open on; this one draws into memory and needs no display.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (const QStringList& arguments : starts) {
        auto& process = processes.emplace_back(std::make_unique<QProcess>());
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(dir_.path());
        process->start(QStringLiteral(RUDDER_PROGRAM), arguments);
        QVERIFY2(process->waitForStarted(), qPrintable(arguments.join(' ')));
    }
    // All four have been started before this, so a single wait serves them all.
    QTest::qWait(1500);
    for (std::size_t i = 0; i < processes.size(); ++i) {
        QProcess& process = *processes[i];
        // Asked before kill, after which the answer would be no in any case. Waiting for the end
        // then makes sure that what the process wrote to standard error can be read for the
        // message.
        const bool running = process.state() == QProcess::Running;
        process.kill();
        process.waitForFinished();
        QVERIFY2(running, qPrintable(starts[static_cast<qsizetype>(i)].join(' ') + ": "
                                     + QString::fromUtf8(process.readAllStandardError())));
    }
}

void CommandLineTest::windowEndedBySignalKeepsItsInputs_data() {
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM") << SIGTERM;
    QTest::newRow("SIGHUP") << SIGHUP;
}

namespace {

// Whether the process has a handler of its own for the signal (SigCgt in
// its status).
bool catches(qint64 pid, int signal) {
    // The file is gone once the process has ended, and the answer is then no.
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return false;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            // The number after the seven characters of "SigCgt:" is a hexadecimal mask in which
            // signal n has bit n - 1. SIGTERM is 15 and has bit 14, so it is caught where the mask
            // has 4000 set; SIGHUP is 1 and has the lowest bit.
            return (line.mid(7).trimmed().toULongLong(nullptr, 16) >> (signal - 1) & 1) != 0;
        }
    }
    return false;
}

} // namespace

// The window's inputs, here a design opened and not calculated, are in the
// last inputs at the next start, and the program still ends by the signal,
// as its sender expects.
void CommandLineTest::windowEndedBySignalKeepsItsInputs() {
    QFETCH(int, signal);
    // A folder for each signal keeps the two rows apart. Were it shared, the second run would find
    // the first one's inputs in the list, and the count of one set below would not hold.
    const QString config = dir_.filePath(QStringLiteral("config-%1").arg(signal));
    const QString design = dir_.filePath("проект.rudder");
    write(design, secondExampleDesign("0.27"));
    QProcessEnvironment env = programEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    env.insert("XDG_CONFIG_HOME", config);
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(RUDDER_PROGRAM), {design});
    QVERIFY(process.waitForStarted());
    // A signal sent before the program has its handler would end it by the default action, with
    // nothing kept. Waiting for the handler, and not for a fixed time, takes that race out of the
    // test.
    QTRY_VERIFY_WITH_TIMEOUT(catches(process.processId(), signal), 30000);
    QVERIFY(::kill(static_cast<pid_t>(process.processId()), signal) == 0);
    QVERIFY(process.waitForFinished(30000));
    // The process must be seen to die of the signal, with its number, and not to leave by an exit
    // of its own after keeping the inputs.
    QCOMPARE(process.exitStatus(), QProcess::CrashExit);
    QCOMPARE(process.exitCode(), signal);

    QFile list(config + "/rudder-loads/last-inputs.json");
    QVERIFY(list.open(QIODevice::ReadOnly));
    const QJsonArray sets = QJsonDocument::fromJson(list.readAll()).object()["sets"].toArray();
    QCOMPARE(sets.size(), 1);
    const QJsonObject set = sets[0].toObject();
    // The default given is true, so a missing key fails here as a wrong value does.
    QCOMPARE(set["calculated"].toBool(true), false);
    QCOMPARE(set["inputs"].toObject()["V"].toString(), QStringLiteral("10"));
    QCOMPARE(set["placement"].toString(), QStringLiteral("centre-plane"));
}

// The columns of the results and of the diagram with their units, and the
// efficiencies in per cent, whatever the lines' breaks.
void CommandLineTest::helpTellsTheResultsColumnsAndTheirUnits() {
    const Run run = runProgram({"--help"});
    QCOMPARE(run.status, 0);
    // Line breaks and indents become single spaces, so the help may be wrapped anew without
    // touching this test. The texts below must be written with single spaces for the same reason.
    const QString help = run.out.simplified();
    for (const char* says :
         {"forceAhead, forceAstern, forceEmergency — нормальная составляющая",
          "силы давления воды на перо руля, Н;",
          "armAhead, armAstern, armEmergency — плечо силы давления воды, м;",
          "momentAhead, momentAstern, momentEmergency — момент на баллере руля, Н·м;",
          "hval, hv — %", "КПД даются в процентах", "force (Н), arm (м), moment (Н·м)"}) {
        QVERIFY2(help.contains(QString::fromUtf8(says)), says);
    }
}

// Every column a table reads, taken from the tables of fields and choices,
// stands in the help's list of columns: a field a table may give but the
// help leaves out would be one no teacher learns of.
void CommandLineTest::helpNamesEveryColumnATableReads() {
    const Run run = runProgram({"--help"});
    QCOMPARE(run.status, 0);
    const QString help = run.out.simplified();
    std::vector<std::string_view> keys;
    // The 3 are the choices, which are single objects and not a table to take a size from. A
    // fourth choice would have to be added to the loop below by hand.
    keys.reserve(rudder::allFields.size() + 3 + rudder::titleFields.size());
    for (const rudder::FieldFacts& f : rudder::allFields) {
        keys.push_back(f.key);
    }
    for (const std::string_view key :
         {rudder::placementChoice.key, rudder::shipClassChoice.key, rudder::aboveWaterChoice.key}) {
        keys.push_back(key);
    }
    for (const rudder::TitleFieldFacts& f : rudder::titleFields) {
        keys.push_back(f.key);
    }
    for (const std::string_view key : keys) {
        // A string_view need not end in a null character, so its length is passed along.
        const QString name = QString::fromUtf8(key.data(), static_cast<qsizetype>(key.size()));
        // What follows the name is part of the search, a comma or an opening bracket. Otherwise
        // "hv" would be found in "hval" and a column missing from the help could go unseen.
        QVERIFY2(help.contains(name + ", ") || help.contains(name + " ("),
                 qPrintable("the help's columns lack " + name));
    }
    // This column may be left out of a table, so the help has to tell the value taken then: 68,
    // the same that a design without the key gets.
    QVERIFY(help.contains(QString::fromUtf8("allowableShearStress ([τ] баллера, Н/мм²; нет "
                                            "столбца — 68)")));
}

// This main makes an application without a graphical part, so the test itself needs no display
// either. The .moc file has to be included after it because the class with Q_OBJECT is declared in
// this source and not in a header.
QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
