// The program's command line, run as a user runs it: as its own process,
// with no display and no platform named, so that nothing of a window is
// needed. The worked examples must give the window's own texts. Qt's runtime
// and configuration folders are in the build folder.

#include "cli/diagram_writers.h"
#include "cli/variants.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/stock_sizing.h"
#include "tests/example_inputs.h"
#include "tests/file_rights.h"
#include "tests/ui/pdf_reading.h"
#include "tests/ui/typed_examples.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <cmath>
#include <memory>
#include <numbers>
#include <sstream>
#include <sys/stat.h>
#include <unistd.h>

using namespace rudder::testdata;

namespace {

struct Run {
    int status = -1;
    QString out;
    QString err;
};

// In a Russian locale, as the windows are written for.
QProcessEnvironment programEnvironment() {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        env.remove(QString::fromLatin1(name));
    }
    env.insert("LC_ALL", "ru_RU.UTF-8");
    env.insert("XDG_RUNTIME_DIR", RUDDER_TEST_RUNTIME_DIR);
    env.insert("XDG_CONFIG_HOME", RUDDER_TEST_CONFIG_HOME);
    return env;
}

// Input is what its standard input gives before it ends.
Run runProgram(const QStringList& arguments, const QByteArray& input = {}) {
    QProcess process;
    process.setProcessEnvironment(programEnvironment());
    process.start(QStringLiteral(RUDDER_PROGRAM), arguments);
    process.write(input);
    process.closeWriteChannel();
    if (!process.waitForFinished(60000)) {
        process.kill();
        return {};
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8(process.readAllStandardError())};
}

// The window's result fields in the order of the results columns.
const QStringList resultFields = {"txtPP", "txtY",   "txtMP", "txtPZ", "txtYz",
                                  "txtMZ", "txtPZa", "txtYx", "txtMZa"};
const QStringList inputKeys = {"V",  "N", "L",  "B", "T", "hval", "hv", "Dv",
                               "Fp", "H", "br", "J", "K", "z",    "xi"};

// One row of a variants table with the example's typed texts; a comma table
// writes decimal points.
QString exampleRow(const FieldTexts& typed, QChar delimiter, const QStringList& choices) {
    QStringList cells{QStringLiteral("пример")};
    for (const QString& key : inputKeys) {
        QString text = typed.at("txt" + key);
        if (delimiter == ',') {
            text.replace(',', '.');
        }
        cells << text;
    }
    return (cells + choices).join(delimiter);
}

QString exampleHeader(QChar delimiter) {
    return (QStringList{"variant"} + inputKeys
            + QStringList{"placement", "shipClass", "aboveWater"})
        .join(delimiter);
}

void write(const QString& path, const QByteArray& content) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
}

} // namespace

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
    void designThatCannotBeReadEndsEveryCommandAlike_data();
    void designThatCannotBeReadEndsEveryCommandAlike();
    void designFromAPipeIsRefusedUnopened();
    void noteIsWrittenInTheFormatOfItsName();
    void anythingButTheProgramsOptionsStartsTheWindow();
    void helpTellsTheResultsColumnsAndTheirUnits();

private:
    QTemporaryDir dir_{QDir::currentPath() + "/command-line-XXXXXX"};
};

// Qt refuses a runtime folder that others may enter.
void CommandLineTest::initTestCase() {
    QVERIFY(QDir().mkpath(RUDDER_TEST_RUNTIME_DIR));
    QVERIFY(QFile::setPermissions(RUDDER_TEST_RUNTIME_DIR,
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
}

void CommandLineTest::workedExamplesGiveTheWindowsTexts_data() {
    QTest::addColumn<QString>("delimiter");
    QTest::addColumn<bool>("json");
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
        const QJsonArray rows = QJsonDocument::fromJson(run.out.toUtf8()).array();
        QCOMPARE(rows.size(), 2);
        for (int r = 0; r < 2; ++r) {
            const QJsonObject row = rows[r].toObject();
            QCOMPARE(row["variant"].toString(), QStringLiteral("пример"));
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
    QCOMPARE(lines.size(), 3);
    for (int r = 0; r < 2; ++r) {
        const QStringList cells = lines[r + 1].split(d);
        const qsizetype firstResult = 1 + inputKeys.size() + 3;
        QCOMPARE(cells.size(), firstResult + 10);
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
    using rudder::Field;
    const QStringList first{"side", "O", "0"};
    const QString good = exampleRow(typedFirstExample, ';', first);
    const auto faulty = [&](const QString& key, const QString& text) {
        QStringList cells = good.split(';');
        cells[1 + inputKeys.indexOf(key)] = text;
        return cells.join(';');
    };
    const auto message = [](const std::string& m) { return QString::fromStdString(m); };
    const QList<QPair<QString, QString>> rows = {
        {good, {}},
        {faulty("V", "семь"),
         message(fieldErrorMessage(Field::V, rudder::ConversionFault::NotANumber))},
        {faulty("N", "1e39"),
         message(fieldErrorMessage(Field::N, rudder::ConversionFault::OutOfRange))},
        {faulty("J", "-2"), message(calculationErrorMessage(rudder::CalculationError(
                                rudder::ArithmeticFault::DivisionByZero, rudder::Quantity::cy0)))},
        {faulty("xi", "0,31"), message(rangeMessage(rudder::InputCheck::XiOutOfRange))},
        {faulty("J", "3,5"), message(rangeMessage(rudder::InputCheck::LambdaOutOfRange))},
        {good.left(good.lastIndexOf(';') - 2) + ";Q;0",
         QStringLiteral("Столбец «shipClass»: значение «Q» не распознано; допустимы O, M, P, L "
                        "— латинскими или русскими буквами.")},
        {exampleRow(typedSecondExample, ';', {"ДП", "Р", "да"}), {}},
    };
    const QString remark = QStringLiteral("\"сдано; \"\"в срок\"\"\"");
    QString table = exampleHeader(';') + ";remark\n";
    for (const auto& row : rows) {
        table += row.first + ';' + remark + '\n';
    }
    const QString path = dir_.filePath("mixed.csv");
    write(path, table.toUtf8());

    const Run run = runProgram({"--calc", path});
    QCOMPARE(run.status, 1);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), rows.size() + 1);
    QCOMPARE(lines[0], exampleHeader(';')
                           + ";remark;forceAhead;armAhead;momentAhead;forceAstern;"
                             "armAstern;momentAstern;forceEmergency;armEmergency;"
                             "momentEmergency;error");
    for (int i = 0; i < rows.size(); ++i) {
        const QString& line = lines[i + 1];
        QVERIFY2(line.startsWith(rows[i].first + ';' + remark + ';'), qPrintable(line));
        // The error column last; a message with the delimiter in it comes quoted.
        const QString& error = rows[i].second;
        const QString cell = error.contains(';') ? '"' + error + '"' : error;
        QVERIFY2(line.endsWith(';' + cell), qPrintable(line));
        QCOMPARE(line.contains(";;;;;;;;;;"), !error.isEmpty()); // no results beside an error
    }
    QVERIFY(lines.last().contains(";285761,4;"));
}

void CommandLineTest::exitStatus_data() {
    const QString good = dir_.filePath("good.csv");
    write(good, (exampleHeader(',') + '\n' + exampleRow(typedFirstExample, ',', {"side", "O", "0"})
                 + '\n')
                    .toUtf8());
    const QString bad = dir_.filePath("bad.csv");
    write(bad, (exampleHeader(',') + '\n' + exampleRow(typedFirstExample, ',', {"side", "X", "0"})
                + '\n')
                   .toUtf8());
    const QString missing = dir_.filePath("missing.csv");
    const QString design = dir_.filePath("second.rudder");
    write(design, R"({"format": "rudder-loads design", "version": 1,
        "inputs": {"V": "10", "N": "1500000", "L": "80", "B": "12", "T": "4", "hval": "97",
                   "hv": "60", "Dv": "2.2", "Fp": "5", "H": "2.5", "br": "2", "J": "1.25",
                   "K": "0.3", "z": "0.65", "xi": "0.27"},
        "placement": "centre-plane", "shipClass": "P", "aboveWater": true})");
    const QString refused = dir_.filePath("later.rudder");
    write(refused, R"({"format": "rudder-loads design", "version": 2})");

    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("out");
    QTest::addColumn<bool>("complains");
    QTest::newRow("help") << QStringList{"--help"} << 0 << "Использование:" << false;
    QTest::newRow("short help") << QStringList{"-h"} << 0 << "Использование:" << false;
    QTest::newRow("version") << QStringList{"--version"} << 0 << "rudder-loads " RUDDER_VERSION "\n"
                             << false;
    QTest::newRow("all calculated") << QStringList{"--calc", good} << 0 << "123027.6" << false;
    QTest::newRow("some not") << QStringList{"--calc", "--format=json", bad} << 1 << R"("error": ")"
                              << false;
    QTest::newRow("design file") << QStringList{"--calc", design} << 0 << ",285761.4," << false;
    QTest::newRow("refused design")
        << QStringList{"--calc", refused} << 1
        << "версия формата 2 новее, чем понимает программа (1)" << false;
    QTest::newRow("unknown option") << QStringList{"--bogus"} << 2 << "" << true;
    QTest::newRow("unknown option with a value")
        << QStringList{"--cacl=" + good} << 2 << "" << true;
    QTest::newRow("unknown calc option")
        << QStringList{"--calc", good, "--fast"} << 2 << "" << true;
    QTest::newRow("no file") << QStringList{"--calc"} << 2 << "" << true;
    QTest::newRow("missing file") << QStringList{"--calc", good, missing} << 2 << "" << true;
    QTest::newRow("unknown format")
        << QStringList{"--calc", good, "--format", "xml"} << 2 << "" << true;
    QTest::newRow("format twice") << QStringList{"--calc", good,       "--format",
                                                 "csv",    "--format", "json"}
                                  << 2 << "" << true;
    QTest::newRow("report arguments")
        << QStringList{"--report", dir_.filePath("r.pdf")} << 2 << "" << true;
    QTest::newRow("report missing design")
        << QStringList{"--report", dir_.filePath("r.pdf"), missing} << 2 << "" << true;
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
}

void CommandLineTest::exitStatus() {
    QFETCH(QStringList, arguments);
    QFETCH(int, status);
    QFETCH(QString, out);
    QFETCH(bool, complains);
    const Run run = runProgram(arguments);
    QCOMPARE(run.status, status);
    QVERIFY2(run.out.contains(out), qPrintable(run.out));
    if (complains) {
        QVERIFY(run.out.isEmpty());
        QVERIFY(run.err.startsWith("rudder-loads: "));
        QCOMPARE(run.err.count('\n'), 1);
    } else {
        QCOMPARE(run.err, QString());
    }
    QVERIFY(!QFile::exists(dir_.filePath("r.pdf")));
}

// A pipe is read once, as it comes; a device, which would never end, and a
// folder are refused at once.
void CommandLineTest::inputsThatAreNoRegularFiles_data() {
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
    QTest::newRow("pipe by name") << QStringList{"--calc", "--format=json", "/dev/stdin"} << table
                                  << 0 << R"("variant": "пример")"
                                  << "";
    QTest::newRow("empty standard input") << QStringList{"--calc", "-"} << QByteArray() << 2 << ""
                                          << "rudder-loads: в файле «-» нет строки заголовка\n";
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
    const rudder::LoadDiagram diagram = rudder::calculateLoadDiagram(firstExample());
    std::ostringstream out;
    const rudder::StockSizing stock = rudder::sizeStock(diagram, 68);
    rudder::cli::writeDiagramJson(out, "проект \"1\".rudder", diagram, stock);
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(out.str()), &error);
    QVERIFY2(error.error == QJsonParseError::NoError, qPrintable(error.errorString()));
    const QJsonObject root = document.object();
    QCOMPARE(root["design"].toString(), QStringLiteral("проект \"1\".rudder"));
    const QJsonArray cases = root["cases"].toArray();
    QCOMPARE(cases.size(), 3);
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
            QCOMPARE(static_cast<float>(p["angle"].toDouble()), want.angle);
            QCOMPARE(static_cast<float>(p["force"].toDouble()), want.loads.force);
            QCOMPARE(static_cast<float>(p["arm"].toDouble()), want.loads.arm);
            QCOMPARE(static_cast<float>(p["moment"].toDouble()), want.loads.moment);
        }
        QCOMPARE(static_cast<float>(one["largestMoment"].toObject()["moment"].toDouble()),
                 d.largest().loads.moment);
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
}

namespace {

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
// positive number, the field's message and no output.
void CommandLineTest::diagramStockFollowsTheDesignsAllowableStress_data() {
    QTest::addColumn<QString>("allowable");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::addColumn<QString>("written"); // [τ] in the JSON
    QTest::newRow("given") << R"(, "allowableShearStress": "100")" << 0 << ""
                           << "100";
    QTest::newRow("left out") << "" << 0 << ""
                              << "68";
    // No binary fraction: written and used as typed, not as the single nearest.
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
    design.insert(design.lastIndexOf('}'), allowable);
    const QString path = dir_.filePath("stock.rudder");
    write(path, design.toUtf8());
    const Run run = runProgram({"--diagram", path, "--format", "json"});
    QCOMPARE(run.status, status);
    if (status != 0) {
        QVERIFY2(run.err.contains(says), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        return;
    }
    const QJsonObject stock =
        QJsonDocument::fromJson(run.out.toUtf8()).object()["stock"].toObject();
    QVERIFY2(run.out.contains(QStringLiteral("\"allowableShearStress\": %1,").arg(written)),
             qPrintable(run.out.right(300)));
    const double tau = written.toDouble();
    QCOMPARE(stock["allowableShearStress"].toDouble(), tau);
    // d from the typed [τ] (from the single nearest 68.1 it would differ in
    // its ninth digit)
    const double moment = stock["largestMoment"].toDouble();
    QCOMPARE(stock["diameter"].toDouble(),
             std::cbrt(16 * moment * 1000 / (std::numbers::pi * tau)));
    QVERIFY(stock["diameter"].toDouble() > 100);
    // CSV has no stock, so [τ] does not matter there.
    QCOMPARE(runProgram({"--diagram", path}).status, 0);
}

void CommandLineTest::reportIsTheWindowsPageAfterVychislit() {
    const QString design = dir_.filePath("Проект 2.rudder");
    write(design, secondExampleDesign("0.27"));
    const QString pdf = dir_.filePath("Отчёт 2.pdf");
    const Run run = runProgram({"--report", pdf, design});
    QCOMPARE(run.status, 0);
    QCOMPARE(run.err, QString());
    QCOMPARE(run.out, QString());

    QCOMPARE(pdfPages(pdf), 1);
    const QStringList fonts = pdfFonts(pdf);
    QVERIFY2(!fonts.isEmpty(), "no fonts: the text became an image");
    for (const QString& font : fonts) {
        QVERIFY2(
            !font.contains(QRegularExpression("\\sno\\s+(yes|no)\\s+(yes|no)\\s+\\d+\\s+\\d+$")),
            qPrintable(font)); // the emb column
    }
    const QString text = pdfText(pdf);
    QVERIFY(text.contains(QStringLiteral("Руль в ДП")));
    for (const auto& [name, value] : expectedSheet(typedSecondExample, secondExampleResults)) {
        QVERIFY2(text.contains(value), qPrintable(name + " " + value));
    }
}

void CommandLineTest::reportOfADesignWithoutResultsWritesNothing_data() {
    QTest::addColumn<QString>("xi");
    QTest::addColumn<QString>("pdfName");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    QTest::newRow("out of range") << "0.31"
                                  << "r.pdf" << 1
                                  << QString::fromStdString(
                                         rangeMessage(rudder::InputCheck::XiOutOfRange));
    QTest::newRow("not a number") << "x"
                                  << "r.pdf" << 1
                                  << QString::fromStdString(fieldErrorMessage(
                                         rudder::Field::xi, rudder::ConversionFault::NotANumber));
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
        const QByteArray start = file.read(4);
        QCOMPARE(start, QByteArray(QString(name).endsWith(".pdf") ? "%PDF" : "PK\x03\x04"));
    }
    QVERIFY(pdfText(dir_.filePath("записка.pdf")).contains(QRegularExpression("285761[.,]4")));
    const Run wrong = runProgram({"--note", dir_.filePath("записка.doc"), design});
    QCOMPARE(wrong.status, 2);
    QVERIFY(!QFile::exists(dir_.filePath("записка.doc")));
}

// Each fault of an input file in the same words and with the same status,
// whichever command meets it: one that cannot be read is a wrong command
// line (2); one read but refused has no results (1), as a variant without
// results in a table has none.
void CommandLineTest::designThatCannotBeReadEndsEveryCommandAlike_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("says");
    const QString missing = dir_.filePath("нет.rudder");
    QTest::newRow("missing") << missing << 2 << "файл «" + missing + "» не найден";
    const QString folder = dir_.filePath("папка.rudder");
    QVERIFY(QDir().mkpath(folder));
    QTest::newRow("folder") << folder << 2 << "«" + folder + "» — это папка, а не файл";
    QTest::newRow("device") << "/dev/zero" << 2
                            << "«/dev/zero» — это устройство, а не обычный файл";
    // The system lets its administrator read every file.
    const QString closed = dir_.filePath("закрыт.rudder");
    write(closed, secondExampleDesign("0.27"));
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
    QStringEncoder toUtf16(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
    write(wide, toUtf16(QString::fromUtf8(secondExampleDesign("0.27"))));
    const QString notADesign = "»: это не проект программы «Расчет рулей».";
    QTest::newRow("UTF-16") << wide << 1 << "Не удалось открыть проект «" + wide + notADesign;
    const QString image = dir_.filePath("рисунок.rudder");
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
    for (const QStringList& calc : QList<QStringList>{
             {"--calc", "-"}, {"--calc", "--format=json", "/dev/stdin"}, {"--calc", table, "-"}}) {
        const Run run = runProgram(calc, secondExampleDesign("0.27"));
        QCOMPARE(run.status, 2);
        QCOMPARE(run.err, says(calc.last()));
        QCOMPARE(run.out, QString());
    }
}

// Qt's options, a session manager's among them, "--" before a name that
// begins with a dash, and a single dash that is no option of the program's
// all start the window; it stays up until it is closed, so a process still
// running after a time that the command line never needs took the window's
// way. The command line's way would end at once with its message.
void CommandLineTest::anythingButTheProgramsOptionsStartsTheWindow() {
    write(dir_.filePath("-проект.rudder"), secondExampleDesign("0.27"));
    const QList<QStringList> starts = {
        {"-session", "10d2e4f5a6b7c8000170000000010"},
        {"-style", "fusion"},
        {"--", "-проект.rudder"},
        {"-x"},
    };
    std::vector<std::unique_ptr<QProcess>> processes;
    QProcessEnvironment env = programEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    for (const QStringList& arguments : starts) {
        auto& process = processes.emplace_back(std::make_unique<QProcess>());
        process->setProcessEnvironment(env);
        process->setWorkingDirectory(dir_.path());
        process->start(QStringLiteral(RUDDER_PROGRAM), arguments);
        QVERIFY2(process->waitForStarted(), qPrintable(arguments.join(' ')));
    }
    QTest::qWait(1500);
    for (std::size_t i = 0; i < processes.size(); ++i) {
        QProcess& process = *processes[i];
        const bool running = process.state() == QProcess::Running;
        process.kill();
        process.waitForFinished();
        QVERIFY2(running, qPrintable(starts[static_cast<qsizetype>(i)].join(' ') + ": "
                                     + QString::fromUtf8(process.readAllStandardError())));
    }
}

// The columns of the results and of the diagram with their units, and the
// efficiencies in per cent, whatever the lines' breaks.
void CommandLineTest::helpTellsTheResultsColumnsAndTheirUnits() {
    const Run run = runProgram({"--help"});
    QCOMPARE(run.status, 0);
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

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"
