/*
 * Checks that a design written to a file reads back the same, and that damaged files and
 * impossible saves are refused with a reason a person can read. Some tests work on bytes in memory
 * through designBytes and parseDesign; others go through real files with writeDesign and
 * readDesign. The character handed to these calls is the decimal separator of the typed texts,
 * while a number in the file has a point whichever was used. Refusals arrive as Failure
 * exceptions, judged mainly by the text of reason(). Each test that writes a file makes a
 * temporary folder of its own, so the tests share no state and need no order.
 */
#include "core/calculation_run.h"
#include "files/design_file.h"
#include "tests/example_inputs.h"
#include "tests/file_support.h"
#include "tests/same_loads.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace rudder::files {
namespace {

using testdata::expectSameLoads;
using testdata::fileBytes;
using testdata::FileSizeLimit;

// ASSERT_TRUE needs a function that returns void, and on failure it leaves only this helper. The
// calling test is marked as failed but runs on without the file, so further failures may follow
// the first one.
void putFile(const QString& path, const QByteArray& bytes) {
    ASSERT_TRUE(testdata::putFile(path, bytes)) << path.toStdString();
}

// A design with every comma text changed to a point.
Design withPoints(Design d) {
    // Only the field texts are changed, in a copy taken by value. The allowable stress and the
    // title page keep their commas, and the title page test relies on that.
    for (std::string& text : d.texts) {
        for (char& c : text) {
            c = c == ',' ? '.' : c;
        }
    }
    return d;
}

// Builds a one-line design file from a correct start. The rest has to begin with its own comma, or
// be empty, or the result is no JSON: ", \"inputs\": {}" gives format, version and an empty inputs
// object. The rest is taken up to its first zero byte, so bytes with zeros inside cannot pass
// through here.
QByteArray designWith(const char* rest) {
    return QByteArray(R"({"format": "rudder-loads design", "version": 1)") + rest + "}";
}

// Each example is written once, from texts with a decimal comma, and read twice. Read with a comma
// it must equal what was typed; read with a point it must differ only in the separator.
TEST(DesignFile, WorkedExamplesComeBackAndCalculateAlikeInBothLocales) {
    const struct {
        const char* name;
        Design typed;
        RudderInput input;
    } examples[] = {
        {"first", testdata::firstExampleDesign(), testdata::firstExample()},
        {"second", testdata::secondExampleDesign(), testdata::secondExample()},
    };
    QTemporaryDir dir;
    for (const auto& [name, typed, input] : examples) {
        SCOPED_TRACE(name);
        // Both examples use this one name, so the second pass also saves over an existing design
        // of this version, which writeDesign must allow.
        const QString path = dir.filePath(QStringLiteral("example.rudder"));
        writeDesign(path, typed, ',');

        const Design comma = readDesign(path, ',');
        EXPECT_EQ(comma, typed);
        const Design point = readDesign(path, '.');
        EXPECT_EQ(point, withPoints(typed));

        // The expected loads come from the numeric input and not from the texts. A mistake in
        // turning texts into numbers therefore shows here, even if it were the same for both
        // separators.
        const RudderLoads expected = calculateLoads(input);
        expectSameLoads(runCalculation(comma, ',').loads(), expected);
        expectSameLoads(runCalculation(point, '.').loads(), expected);
    }
}

// The example of docs/design-file.md is what the program writes for the
// first worked example, byte for byte, and reads back as typed.
TEST(DesignFile, DocumentedExampleIsWhatTheProgramWrites) {
    // RUDDER_SOURCE_DIR has to be a string literal given by the build, since it is joined to the
    // rest of the path at compile time.
    const QByteArray doc = fileBytes(QStringLiteral(RUDDER_SOURCE_DIR "/docs/design-file.md"));
    // The opening fence is 8 bytes long, so adding 8 moves from its start to the first byte of the
    // example. If the fence is not found, indexOf gives -1 and start becomes 7, which the next
    // check stops. A fence at the very beginning of the document gives 8 and is stopped too.
    const qsizetype start = doc.indexOf("```json\n") + 8;
    ASSERT_GT(start, 8);
    // The second argument of mid is a length, not an end, hence the subtraction: a fence at 100
    // gives start 108, and a closing fence at 500 gives 392 bytes. The newline before the closing
    // fence stays in, as the written file ends with one.
    const QByteArray example = doc.mid(start, doc.indexOf("```", start) - start);

    // Compared as std::string so that a mismatch is printed as readable text.
    EXPECT_EQ(designBytes(testdata::firstExampleDesign(), ',').toStdString(),
              example.toStdString());
    EXPECT_EQ(parseDesign(example, ','), testdata::firstExampleDesign());
}

// [τ] of the diagram window goes with the design, with a decimal point in the
// file; a file of an earlier version, without it, means 68.
TEST(DesignFile, KeepsTheAllowableShearStress) {
    // The text takes three forms: typed as 100,5, held in the file as 100.5, and read back as
    // 100,5 or 100.5 by the reader's separator.
    Design d = testdata::firstExampleDesign();
    d.allowableShearStress = "100,5";
    const QByteArray bytes = designBytes(d, ',');
    EXPECT_TRUE(bytes.contains("\"allowableShearStress\": \"100.5\"")) << bytes.toStdString();
    EXPECT_EQ(parseDesign(bytes, ',').allowableShearStress, "100,5");
    EXPECT_EQ(parseDesign(bytes, '.').allowableShearStress, "100.5");

    // The comma and line break before the key go with it. It is the last key of a design without a
    // title page, so a comma left behind would stand before the closing brace and break the JSON.
    // If the layout changed and nothing matched, the text would read back as 100,5 and the check
    // for 68 would fail.
    QByteArray older = bytes;
    older.replace(",\n  \"allowableShearStress\": \"100.5\"", "");
    EXPECT_EQ(parseDesign(older, ',').allowableShearStress, "68");
    // A text that is no number stays as typed, for the window to refuse.
    d.allowableShearStress = "много";
    EXPECT_EQ(parseDesign(designBytes(d, ','), ',').allowableShearStress, "много");
}

// Each text tries one rule. 1,5 м has a comma but is no number, so it keeps the comma; 3,25 with
// spaces around it is a number, so its comma becomes a point and its spaces stay; 6e5 is not
// rewritten as 600000.
TEST(DesignFile, KeepsEveryTypedTextAsItWas) {
    Design d;
    d.text(Field::V) = "семь";
    d.text(Field::N) = "6e5";
    d.text(Field::L) = "1,5 м";
    d.text(Field::B) = "\"quoted\" \\ back\tslash\x01";
    d.text(Field::T) = " 3,25 ";
    d.text(Field::H) = "\uFEFF2"; // an invisible mark pasted from another program
    d.placement = RudderPlacement::CentrePlane;
    d.shipClass = ShipClass::L;
    d.aboveWater = true;
    // The copy is taken after all fields are set, so T is the one place where the design read with
    // a point may differ from the one typed.
    Design expected = d;
    expected.text(Field::T) = " 3.25 ";
    EXPECT_EQ(parseDesign(designBytes(d, ','), '.'), expected);

    // The file: JSON's escapes for the quotes, the backslash and the control
    // characters, the invisible mark as \ufeff so that it shows; the rest in
    // UTF-8 as typed, and the comma a point only in a number.
    const QByteArray file = "{\n"
                            "  \"format\": \"rudder-loads design\",\n"
                            "  \"version\": 1,\n"
                            "  \"inputs\": {\n"
                            "    \"V\": \"семь\",\n"
                            "    \"N\": \"6e5\",\n"
                            "    \"L\": \"1,5 м\",\n"
                            "    \"B\": \"\\\"quoted\\\" \\\\ back\\u0009slash\\u0001\",\n"
                            "    \"T\": \" 3.25 \",\n"
                            "    \"hval\": \"\",\n"
                            "    \"hv\": \"\",\n"
                            "    \"Dv\": \"\",\n"
                            "    \"Fp\": \"\",\n"
                            "    \"H\": \"\\ufeff2\",\n"
                            "    \"br\": \"\",\n"
                            "    \"J\": \"\",\n"
                            "    \"K\": \"\",\n"
                            "    \"z\": \"\",\n"
                            "    \"xi\": \"\"\n"
                            "  },\n"
                            "  \"placement\": \"centre-plane\",\n"
                            "  \"shipClass\": \"L\",\n"
                            "  \"aboveWater\": true,\n"
                            "  \"allowableShearStress\": \"68\"\n"
                            "}\n";
    EXPECT_EQ(designBytes(d, ',').toStdString(), file.toStdString());
    EXPECT_EQ(parseDesign(file, '.'), expected);
    // The same bytes read with a comma give the typed design back whole: 3.25 turns into 3,25
    // again, and 1,5 м was never changed.
    EXPECT_EQ(parseDesign(file, ','), d);
}

// Equal keys in different objects, and texts that look like keys, are no
// repetition.
TEST(DesignFile, TheSameKeyInAnotherObjectIsNoRepetition) {
    // The key V stands in four objects here: the top level, the unknown object V, the object
    // inside the array x, and inputs. Each object has it once, so a check that gathered keys from
    // the whole file would refuse this wrongly. The N field holds the text V, which is a value and
    // not a key.
    const Design d = parseDesign(designWith(R"(, "V": {"V": "1", "x": ["V", {"V": 2}]},)"
                                            R"( "inputs": {"V": "7", "N": "V"}, "x": "V")"),
                                 '.');
    EXPECT_EQ(d.text(Field::V), "7");
    EXPECT_EQ(d.text(Field::N), "V");
}

// A byte that cannot be decoded is not kept: 7 followed by E9 comes back as 7 followed by U+FFFD.
// The save goes through, but this text does not come back as it was.
TEST(DesignFile, BytesThatAreNoUtf8AreWrittenReadably) {
    Design d;
    d.text(Field::V) = "7\xE9";
    EXPECT_EQ(parseDesign(designBytes(d, ','), ',').text(Field::V), "7\uFFFD");
    // The byte that is no UTF-8 becomes the replacement character's three
    // bytes in the file, so that any reader of UTF-8 takes the file.
    const QByteArray bytes = designBytes(d, ',');
    EXPECT_TRUE(
        bytes.contains("  \"inputs\": {\n    \"V\": \"7\xEF\xBF\xBD\",\n    \"N\": \"\",\n"))
        << bytes.toStdString();
    // The replacement character is EF BF BD in UTF-8 and the other texts contain no E9, so finding
    // that byte would mean the raw text had reached the file.
    EXPECT_FALSE(bytes.contains('\xE9'));
}

// The unknown key W inside inputs holds a number, and still passes: only known fields are required
// to be strings. Fields the file leaves out keep the values of a fresh Design, which is why
// expected sets just the two texts that were given.
TEST(DesignFile, MissingAndUnknownKeysAndAByteOrderMarkAreNoFault) {
    const Design d = parseDesign("\xEF\xBB\xBF{\"format\": \"rudder-loads design\", \"version\": 1,"
                                 " \"inputs\": {\"V\": \"7.5\", \"W\": 3}, \"comment\": [1],"
                                 " \"titlePage\": {\"student\": \"Ершова\"}}",
                                 ',');
    Design expected;
    expected.text(Field::V) = "7,5";
    expected.titlePage[TitleField::student] = "Ершова";
    EXPECT_EQ(d, expected);
}

// The title page's texts go in and out as typed: a number in them is no
// number of the design's (no decimal separator changed), and the file of a
// design without a page has no such object, as files of earlier versions.
TEST(DesignFile, TheTitlePageComesBackAsTypedAndOnlyWhereThereIsOne) {
    Design d = testdata::firstExampleDesign();
    // Written before any title text is set, to show that a design without a page leaves the object
    // out altogether.
    const QByteArray without = designBytes(d, ',');
    EXPECT_FALSE(without.contains("titlePage"));
    EXPECT_EQ(parseDesign(without, ','), d);

    // The order has to follow the values of TitleField, because the loop below uses the enum value
    // as the index. A field added to the table needs a text here as well, or the index would run
    // past the end.
    const char* texts[] = {"СПбГМТУ",
                           "Курсовой проект «Руль»",
                           "Ершова А. В.",
                           "СК-21",
                           "7,5",
                           "доц. Петров П. П.",
                           "",
                           "2027"};
    for (const TitleFieldFacts& f : titleFields) {
        d.titlePage[f.field] = texts[static_cast<std::size_t>(f.field)];
    }
    const QByteArray with = designBytes(d, ',');
    EXPECT_TRUE(with.contains("  \"titlePage\": {\n    \"institution\": \"СПбГМТУ\",\n"))
        << with.toStdString();
    // The variant looks like a decimal number yet keeps its comma, while the same text in an input
    // field would be written as 7.5.
    EXPECT_TRUE(with.contains("\"variant\": \"7,5\",\n    \"teacher\"")) << with.toStdString();
    // An empty title text is still written once the page has any other text, so the object lists
    // its keys in full.
    EXPECT_TRUE(with.contains("\"city\": \"\",")) << with.toStdString();
    EXPECT_EQ(parseDesign(with, ','), d);
    // withPoints leaves the title page alone, so this also requires 7,5 to survive a reader that
    // uses the point.
    EXPECT_EQ(parseDesign(with, '.'), withPoints(d));
}

// One row of the refusal table. The name becomes part of the test's name, so it must be unique and
// made of letters and digits. The bytes are the whole file, zeros included. The reason is the part
// of the message after the file's name, in UTF-8 and without the closing full stop.
struct Refused {
    const char* name;
    QByteArray bytes;
    const char* reason;
};

// GoogleTest finds this by argument type, so it has to stay in the namespace of Refused. Without
// it a failed row would be shown as a dump of the object's raw bytes.
void PrintTo(const Refused& r, std::ostream* os) {
    *os << r.name;
}

class RefusedFile : public ::testing::TestWithParam<Refused> {};

TEST_P(RefusedFile, NamesTheFileAndWhatIsWrong) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("bad.rudder"));
    putFile(path, GetParam().bytes);
    // FAIL marks the test and returns when the file opens after all; an exception of another type
    // than Failure would fail the test through GoogleTest itself.
    try {
        readDesign(path, ',');
        FAIL() << "opened";
    } catch (const Failure& e) {
        // Both values go into one arg call, which fills the places in a single pass. With two
        // calls in a row, a %2 that happened to be in the path would be filled in too.
        const QString expected =
            QStringLiteral("Не удалось открыть проект «%1»: %2.")
                .arg(QDir::toNativeSeparators(path), QString::fromUtf8(GetParam().reason));
        EXPECT_EQ(e.reason().toStdString(), expected.toStdString());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Table, RefusedFile,
    ::testing::Values(
        Refused{"NotJson", "{\n\"format\": rudder\n}", "ошибка в записи JSON в строке 2"},
        Refused{"Empty", "", "ошибка в записи JSON в строке 1"},
        Refused{"NotUtf8",
                designWith(R"(, "inputs": {"V": "7)"
                           "\xE9"
                           R"("})"),
                "текст файла не в кодировке UTF-8"},
        // Another kind of file is told so, not judged as damaged JSON.
        Refused{"Array", "[1, 2]", "это не проект программы «Расчет рулей»"},
        Refused{"PlainText", " \n hello", "это не проект программы «Расчет рулей»"},
        Refused{"Utf16", QByteArray("\xFF\xFE{\0\n\0}\0", 8),
                "это не проект программы «Расчет рулей»"},
        Refused{"Utf16WithoutMark", QByteArray("{\0\n\0}\0", 6),
                "это не проект программы «Расчет рулей»"},
        Refused{"Png", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16),
                "это не проект программы «Расчет рулей»"},
        Refused{"OtherFormat", R"({"format": "rudder-loads report", "version": 1})",
                "это не проект программы «Расчет рулей» (значение «format» должно быть "
                "«rudder-loads design»)"},
        Refused{"NoFormat", R"({"version": 1})",
                "это не проект программы «Расчет рулей» (значение «format» должно быть "
                "«rudder-loads design»)"},
        Refused{"FormatNotString", R"({"format": 1, "version": 1})",
                "значение «format» должно быть строкой"},
        Refused{"NoVersion", R"({"format": "rudder-loads design"})",
                "нет номера версии формата («version»)"},
        Refused{"LaterVersion", R"({"format": "rudder-loads design", "version": 2})",
                "версия формата 2 новее, чем понимает программа (1)"},
        Refused{"VersionZero", R"({"format": "rudder-loads design", "version": 0})",
                "неверный номер версии формата: 0"},
        Refused{"VersionString", R"({"format": "rudder-loads design", "version": "1"})",
                "значение «version» должно быть числом"},
        Refused{"InputsArray", designWith(R"(, "inputs": ["7"])"),
                "значение «inputs» должно быть объектом"},
        Refused{"InputNumber", designWith(R"(, "inputs": {"Dv": 1.5})"),
                "значение поля «Диаметр гребного винта» должно быть строкой"},
        Refused{"InputNull", designWith(R"(, "inputs": {"V": null})"),
                "значение поля «Скорость судна» должно быть строкой"},
        Refused{"InputTooLong",
                designWith(", \"inputs\": {\"V\": \"" + QByteArray(32768, '7') + "\"}"),
                "текст поля «Скорость судна» длиннее 32767 знаков"},
        // Qt's reader would keep one of the two without a word.
        Refused{"RepeatedInput",
                designWith(",\n \"inputs\": {\"N\": \"600000\",\n \"N\": \"600\"}"),
                "ключ «inputs.N» повторяется в строке 3"},
        Refused{"RepeatedInputEscaped",
                designWith(R"(, "inputs": {"N": "600000", "\u004e": "600"})"),
                "ключ «inputs.N» повторяется в строке 1"},
        Refused{"RepeatedChoice", designWith(R"(, "placement": "side", "placement": "side")"),
                "ключ «placement» повторяется в строке 1"},
        Refused{"RepeatedFormat",
                R"({"format": "rudder-loads design", "version": 1, "format": "x"})",
                "ключ «format» повторяется в строке 1"},
        // A choice, as [τ] and the inputs, by the caption the window shows.
        Refused{"Placement", designWith(R"(, "placement": "centre")"),
                "значение «Расположение руля» должно быть «side» или «centre-plane»"},
        Refused{"PlacementNumber", designWith(R"(, "placement": 1)"),
                "значение «Расположение руля» должно быть строкой"},
        Refused{"CyrillicClass", designWith(R"(, "shipClass": "О")"),
                "значение «Класс судна» должно быть «O», «M», «P» или «L» (латинскими буквами)"},
        Refused{"ClassArray", designWith(R"(, "shipClass": ["O"])"),
                "значение «Класс судна» должно быть строкой"},
        Refused{"AboveWaterText", designWith(R"(, "aboveWater": "false")"),
                "значение «Руль выступает над поверхностью воды» должно быть логическим: true "
                "или false"},
        Refused{"AllowableStressNumber", designWith(R"(, "allowableShearStress": 68)"),
                "значение поля «Допускаемое напряжение кручения [τ]» должно быть строкой"},
        // A known key spelt otherwise would be passed by as a later
        // version's, and its start value taken without a word.
        Refused{"MisspeltChoice", designWith(R"(, "placment": "centre-plane")"),
                "ключ «placment» похож на «placement», но написан не так"},
        Refused{"ChoiceInAnotherCase", designWith(R"(, "ShipClass": "M")"),
                "ключ «ShipClass» похож на «shipClass», но написан не так"},
        Refused{"ChoiceWithAnUnderscore", designWith(R"(, "above_water": true)"),
                "ключ «above_water» похож на «aboveWater», но написан не так"},
        Refused{"MisspeltAllowableStress", designWith(R"(, "allowableShearStres": "70")"),
                "ключ «allowableShearStres» похож на «allowableShearStress», но написан не так"},
        Refused{"InputInAnotherCase", designWith(R"(, "inputs": {"v": "7"})"),
                "ключ «v» похож на «V», но написан не так"},
        Refused{"InputWithARussianLetter", designWith(R"(, "inputs": {"Fр": "3"})"),
                "ключ «Fр» похож на «Fp», но написан не так"},
        // The title page's keys are all there is of a title page.
        Refused{"TitlePageArray", designWith(R"(, "titlePage": ["Ершова"])"),
                "значение «titlePage» должно быть объектом"},
        Refused{"TitlePageNumber", designWith(R"(, "titlePage": {"year": 2027})"),
                "значение «Год» титульного листа должно быть строкой"},
        Refused{"TitlePageNull", designWith(R"(, "titlePage": {"student": null})"),
                "значение «Студент» титульного листа должно быть строкой"},
        Refused{"TitlePageUnknownKey", designWith(R"(, "titlePage": {"faculty": "ФКЭиС"})"),
                "в «titlePage» нет ключа «faculty»; в нём бывают только «institution», "
                "«work», «student», «group», «variant», «teacher», «city», «year»"},
        Refused{"TitlePageMisspeltKey", designWith(R"(, "titlePage": {"studnet": "Ершова"})"),
                "ключ «studnet» похож на «student», но написан не так"},
        Refused{"TitlePageInAnotherCase", designWith(R"(, "title_page": {"student": "Ершова"})"),
                "ключ «title_page» похож на «titlePage», но написан не так"},
        Refused{"TitlePageTextTooLong",
                designWith(", \"titlePage\": {\"work\": \"" + QByteArray(32768, 'w') + "\"}"),
                "текст «Название работы» титульного листа длиннее 32767 знаков"},
        Refused{"OverOneMiB",
                designWith((", \"pad\": \"" + std::string(1 << 20, ' ') + "\"").c_str()),
                "файл больше 1 МиБ"}),
    [](const auto& info) { return std::string(info.param.name); });

// A name is bytes: one that is no UTF-8 is opened as given.
TEST(DesignFile, ANameThatIsNoUtf8IsReadAsGiven) {
    // The name is put together as bytes and handed over as std::string, since a QString could not
    // carry FF FE unchanged. The file system has to accept such bytes in a name.
    QTemporaryDir dir;
    const std::string name = QFile::encodeName(dir.path()).toStdString() + "/\xFF\xFE.rudder";
    const QByteArray bytes = designBytes(testdata::firstExampleDesign(), ',');
    {
        // The inner block closes the stream, and so flushes it, before the file is read.
        std::ofstream out(name, std::ios::binary);
        out.write(bytes.constData(), bytes.size());
    }
    EXPECT_EQ(readDesign(name, ','), testdata::firstExampleDesign());
    // QTemporaryDir cannot remove a name that is no UTF-8.
    std::remove(name.c_str());
}

// Nothing here is a readable design file, and each case has its own reason. Reading /dev/zero
// would never reach an end, so it has to be refused for what it is and not after its content has
// been read.
TEST(DesignFile, ReadFailuresNameTheFile) {
    QTemporaryDir dir;
    const std::pair<QString, const char*> cases[] = {
        {dir.filePath(QStringLiteral("none.rudder")), "такого файла нет"},
        {dir.path(), "это папка, а не файл"},
        {QStringLiteral("/dev/zero"), "это устройство, а не обычный файл"},
    };
    for (const auto& [path, reason] : cases) {
        try {
            readDesign(path, ',');
            // ADD_FAILURE does not return, so the remaining paths are still tried.
            ADD_FAILURE() << "opened " << path.toStdString();
        } catch (const Failure& e) {
            EXPECT_EQ(e.reason().toStdString(),
                      QStringLiteral("Не удалось открыть проект «%1»: %2.")
                          .arg(QDir::toNativeSeparators(path), QString::fromUtf8(reason))
                          .toStdString());
        }
    }
}

// The target's parent is an ordinary file. The message has to name both the target and the parent
// that is no folder, and the parent must keep its content.
TEST(DesignFile, SaveIntoAFileInsteadOfAFolderIsRefused) {
    QTemporaryDir dir;
    const QString notFolder = dir.filePath(QStringLiteral("plain"));
    putFile(notFolder, "text");
    const QString path = notFolder + QStringLiteral("/design.rudder");
    try {
        writeDesign(path, testdata::firstExampleDesign(), ',');
        FAIL() << "saved";
    } catch (const Failure& e) {
        EXPECT_EQ(e.reason().toStdString(),
                  QStringLiteral("Не удалось сохранить проект в файл «%1»: «%2» не папка.")
                      .arg(QDir::toNativeSeparators(path), QDir::toNativeSeparators(notFolder))
                      .toStdString());
    }
    EXPECT_EQ(fileBytes(notFolder), "text");
}

TEST(DesignFile, AFailedSaveLeavesTheOldFileWhole) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.rudder"));
    writeDesign(path, testdata::firstExampleDesign(), ',');
    const QByteArray old = fileBytes(path);
    try {
        // Even the format and version lines with the opening of inputs come to 67 bytes, so the
        // save cannot finish under a limit of 64. The limit object lives inside the try block and
        // is destroyed before the handler runs, so the checks below work without it.
        const FileSizeLimit limit(64);
        writeDesign(path, testdata::secondExampleDesign(), ',');
        FAIL() << "saved";
    } catch (const Failure& e) {
        EXPECT_TRUE(e.reason().endsWith(QStringLiteral(" Прежний файл не изменён.")))
            << e.reason().toStdString();
    }
    EXPECT_EQ(fileBytes(path), old);
    // The folder must hold this one name and nothing else, so a save that fails halfway has to
    // clear up whatever it had begun.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("design.rudder")})
        << "no temporary file is left behind";
}

// Field texts as long as the window's fields hold, each of one character
// over and over.
Design withLongTexts(const char* character) {
    // The limit counts characters while the file's size counts bytes, so the argument decides how
    // large the file gets. The allowable stress is not among these texts and stays as in the
    // example.
    Design d = testdata::firstExampleDesign();
    for (std::string& text : d.texts) {
        text.clear();
        for (qsizetype i = 0; i < maxFieldTextLength; ++i) {
            text += character;
        }
    }
    return d;
}

// What is saved opens again: a design that would make a file the reader
// refuses is not written, and says why.
TEST(DesignFile, ADesignThatCouldNotBeOpenedAgainIsNotSaved) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.rudder"));

    // Fifteen full fields of two-byte letters: just under the limit.
    const Design largest = withLongTexts("ж");
    // With 32767 characters to a field, two-byte letters give 15 × 32767 × 2 = 983010 bytes, below
    // the 1048576 of 1 MiB with room for the keys. The three-byte sign used further down gives
    // 1474515, well over it, though no single field is too long.
    writeDesign(path, largest, ',');
    EXPECT_LE(fileBytes(path).size(), maxDesignFileSize);
    EXPECT_EQ(readDesign(path, ','), largest);

    const QByteArray old = fileBytes(path);
    const QString created = dir.filePath(QStringLiteral("new.rudder"));
    // The sentence about the old file may appear only where there was one. It brings its own
    // leading space, so the message for a new file ends at the full stop.
    const std::pair<QString, const char*> cases[] = {
        {path, " Прежний файл не изменён."},
        {created, ""},
    };
    for (const auto& [target, after] : cases) {
        SCOPED_TRACE(target.toStdString());
        try {
            writeDesign(target, withLongTexts("€"), ',');
            ADD_FAILURE() << "saved";
        } catch (const Failure& e) {
            EXPECT_EQ(e.reason().toStdString(),
                      QStringLiteral("Не удалось сохранить проект в файл «%1»: он занял бы "
                                     "больше 1 МиБ, а такой файл программа не открывает.%2")
                          .arg(QDir::toNativeSeparators(target), QString::fromUtf8(after))
                          .toStdString());
        }
    }
    EXPECT_EQ(fileBytes(path), old);
    // The refusal must come without leaving an empty or partial file under the new name.
    EXPECT_FALSE(QFileInfo::exists(created));
}

// Saving over a later version's design would lose what that version put in
// it; any other file is the user's to replace.
TEST(DesignFile, ALaterVersionsDesignIsNotWrittenOver) {
    // The writer has to look at what already stands at the path before replacing it. Version 2 is
    // one above what this program understands, which is enough to be refused.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("design.rudder"));
    const QByteArray later = R"({"format": "rudder-loads design", "version": 2, "more": {}})";
    putFile(path, later);
    try {
        writeDesign(path, testdata::firstExampleDesign(), ',');
        FAIL() << "saved";
    } catch (const Failure& e) {
        EXPECT_EQ(e.reason().toStdString(),
                  QStringLiteral("Не удалось сохранить проект в файл «%1»: в нём проект более "
                                 "новой версии программы, и эта версия его не перезаписывает; "
                                 "сохраните проект под другим именем. Прежний файл не изменён.")
                      .arg(QDir::toNativeSeparators(path))
                      .toStdString());
    }
    EXPECT_EQ(fileBytes(path), later);

    // Larger than this version opens, as a later one may make it.
    const QByteArray large = R"({"format": "rudder-loads design", "version": 2, "more": ")"
                             + QByteArray(maxDesignFileSize * 3 / 2, 'x') + "\"}";
    putFile(path, large);
    EXPECT_THROW(writeDesign(path, testdata::firstExampleDesign(), ','), Failure);
    EXPECT_EQ(fileBytes(path), large);

    // Plain notes and a version 1 design that the reader refuses may both be replaced. Being
    // unreadable does not protect a file; a later version number does.
    for (const QByteArray& other : {QByteArray("notes"), designWith(R"(, "inputs": [])")}) {
        putFile(path, other);
        writeDesign(path, testdata::firstExampleDesign(), ',');
        EXPECT_EQ(readDesign(path, ','), testdata::firstExampleDesign());
    }
}

// A later version's file is told apart from a damaged one: its reader
// leaves it alone.
TEST(DesignFile, ALaterVersionIsToldApart) {
    const QByteArray later = R"({"format": "rudder-loads design", "version": 2})";
    // Satisfied only by NewerFormat or a type derived from it, so a plain Failure with the right
    // text would not pass.
    EXPECT_THROW(parseDesign(later, ','), NewerFormat);
    // Handlers are tried in the order they are written, so NewerFormat has to come first: if it is
    // a kind of Failure, the general handler would otherwise take it and hide the mistake.
    // Reaching the empty handler is the expected result.
    try {
        parseDesign(designWith(R"(, "inputs": [])"), ',');
        ADD_FAILURE() << "read";
    } catch (const NewerFormat&) {
        ADD_FAILURE() << "a damaged file taken for a later version's";
    } catch (const Failure&) {
    }
}

} // namespace
} // namespace rudder::files
