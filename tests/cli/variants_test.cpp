// The variants table on its own: records as RFC 4180 has them, the words of
// the choices, the meaning of the header, and the two results writers.

#include "csv_reader.h"
#include "example_inputs.h"
#include "messages.h"
#include "result_writers.h"
#include "text_encoding.h"
#include "variants.h"

#include <charconv>
#include <gtest/gtest.h>
#include <sstream>

namespace rudder::cli {
namespace {

using Records = std::vector<std::vector<std::string>>;

struct ReaderCase {
    const char* name;
    std::string text;
    char delimiter;
    Records records;
};

Records readAll(const std::string& text, char* delimiter = nullptr) {
    std::istringstream in(text);
    CsvReader reader(in);
    if (delimiter) {
        *delimiter = reader.delimiter();
    }
    Records out;
    std::vector<std::string> fields;
    while (reader.next(fields)) {
        out.push_back(fields);
    }
    return out;
}

class CsvRecords : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(CsvRecords, AreReadAsWritten) {
    char delimiter = 0;
    EXPECT_EQ(readAll(GetParam().text, &delimiter), GetParam().records);
    EXPECT_EQ(delimiter, GetParam().delimiter);
}

INSTANTIATE_TEST_SUITE_P(
    Rfc4180, CsvRecords,
    ::testing::Values(
        ReaderCase{"comma", "a,b\n1.5,2\n", ',', {{"a", "b"}, {"1.5", "2"}}},
        ReaderCase{
            "semicolonWithDecimalCommas", "a;b\r\n1,5;2\r\n", ';', {{"a", "b"}, {"1,5", "2"}}},
        ReaderCase{"quotedDelimiterQuoteAndLineBreak",
                   "a,b\n\"x,y\",\"he said \"\"hi\"\"\r\nbye\"\n",
                   ',',
                   {{"a", "b"}, {"x,y", "he said \"hi\"\r\nbye"}}},
        ReaderCase{"semicolonsInQuotesDoNotCount", "\"a;b;c\",d\n", ',', {{"a;b;c", "d"}}},
        ReaderCase{
            "byteOrderMarkAndNoFinalBreak", "\xEF\xBB\xBFV;N\n1;2", ';', {{"V", "N"}, {"1", "2"}}},
        ReaderCase{"emptyLinesSkipped", "a\n\n1\r\n\r\n", ',', {{"a"}, {"1"}}},
        ReaderCase{"emptyCellsKept", "a,b,c\n,,\n", ',', {{"a", "b", "c"}, {"", "", ""}}},
        ReaderCase{"emptyQuotedCell", "a,b\n\"\",x\n", ',', {{"a", "b"}, {"", "x"}}},
        ReaderCase{"openQuoteRunsToTheEnd", "a\n\"abc\ndef", ',', {{"a"}, {"abc\ndef"}}},
        ReaderCase{"textAfterClosingQuoteKept", "\"ab\"cd,e\n", ',', {{"abcd", "e"}}},
        ReaderCase{"quoteInsideUnquotedCellKept", "a\"b,c\n", ',', {{"a\"b", "c"}}},
        ReaderCase{"carriageReturnsAlone", "a\r1\r", ',', {{"a"}, {"1"}}},
        ReaderCase{"nothing", "", ',', {}}),
    [](const auto& info) { return std::string(info.param.name); });

// A Russian Excel saves plain CSV in Windows-1251; the fields come in UTF-8
// all the same, and the reader says which it was.
TEST(CsvReader, ReadsUtf8AndTheRussianCodePage) {
    struct Case {
        std::string text;
        CsvReader::Encoding encoding;
    };
    const std::vector<Case> cases = {
        {"student;placement\n\xC8\xE2\xE0\xED\xEE\xE2 \xA8.;\xC4\xCF\n",
         CsvReader::Encoding::Windows1251},
        {"\xEF\xBB\xBFstudent;placement\nИванов Ё.;ДП\n", CsvReader::Encoding::Utf8WithMark},
        {"student;placement\nИванов Ё.;ДП\n", CsvReader::Encoding::Utf8},
    };
    for (const Case& c : cases) {
        std::istringstream in(c.text);
        CsvReader reader(in);
        std::vector<std::string> fields;
        ASSERT_TRUE(reader.next(fields));
        ASSERT_TRUE(reader.next(fields));
        EXPECT_EQ(fields, (std::vector<std::string>{"Иванов Ё.", "ДП"}));
        EXPECT_EQ(reader.encoding(), c.encoding);
    }
}

TEST(TextEncoding, TellsUtf8CutShortFromOtherBytes) {
    EXPECT_TRUE(looksLikeUtf8("Иванов", false));
    const std::string halfAV = std::string("Иванов").substr(0, 11);
    EXPECT_TRUE(looksLikeUtf8(halfAV, true));
    EXPECT_FALSE(looksLikeUtf8(halfAV, false));
    EXPECT_FALSE(looksLikeUtf8("\xC8\xE2\xE0\xED\xEE\xE2", true));
    EXPECT_FALSE(looksLikeUtf8("\xED\xA0\x80", true)); // a surrogate
    std::string all;
    appendWindows1251AsUtf8(all, "\xA8\xB8\xB9\xAB\xBB\x96\xC0\xFF");
    EXPECT_EQ(all, "Ёё№«»–Ая");
}

TEST(CsvReader, GivesEachRecordAsItStands) {
    std::istringstream in("h,i\n\"a,\"\"b\"\"\",c\r\nd,e");
    CsvReader reader(in);
    std::vector<std::string> fields;
    ASSERT_TRUE(reader.next(fields));
    ASSERT_TRUE(reader.next(fields));
    EXPECT_EQ(reader.raw(), "\"a,\"\"b\"\"\",c");
    ASSERT_TRUE(reader.next(fields));
    EXPECT_EQ(reader.raw(), "d,e");
}

// A quote left open must not take the whole file into memory, nor the rows
// after it.
TEST(CsvReader, DropsAnOverlongRecordAndGoesOn) {
    const std::string runaway =
        "\"open,1\n7,600000\n" + std::string(CsvReader::maxRecordBytes + 1, 'x');
    std::istringstream in("V,N\n" + runaway);
    CsvReader reader(in);
    std::vector<std::string> fields;
    ASSERT_TRUE(reader.next(fields));
    ASSERT_TRUE(reader.next(fields));
    EXPECT_TRUE(reader.tooLong());
    EXPECT_TRUE(fields.empty());
    ASSERT_TRUE(reader.next(fields));
    EXPECT_FALSE(reader.tooLong());
    EXPECT_EQ(fields, (std::vector<std::string>{"7", "600000"}));
    ASSERT_TRUE(reader.next(fields)); // the line of x, itself too long
    EXPECT_TRUE(reader.tooLong());
    EXPECT_FALSE(reader.next(fields));
}

TEST(Choices, AcceptTheFileWordsTheWindowWordsAndBothAlphabets) {
    for (const char* side : {"side", "Side", " бортовой ", "Бортовой", ""}) {
        EXPECT_EQ(choiceFromText(placementChoice, side), RudderPlacement::Side) << side;
    }
    for (const char* centre : {"centre-plane", "CENTRE-PLANE", "ДП", "дп"}) {
        EXPECT_EQ(choiceFromText(placementChoice, centre), RudderPlacement::CentrePlane) << centre;
    }
    const std::vector<std::pair<const char*, ShipClass>> classes = {
        {"O", ShipClass::O}, {"О", ShipClass::O}, {"M", ShipClass::M}, {"М", ShipClass::M},
        {"P", ShipClass::P}, {"Р", ShipClass::P}, {"L", ShipClass::L}, {"Л", ShipClass::L},
        {"l", ShipClass::L}, {"р", ShipClass::P}, {"", ShipClass::O}};
    for (const auto& [text, expected] : classes) {
        EXPECT_EQ(choiceFromText(shipClassChoice, text), expected) << text;
    }
    for (const char* yes : {"1", "true", "TRUE", "да", "Да"}) {
        EXPECT_EQ(choiceFromText(aboveWaterChoice, yes), true) << yes;
    }
    for (const char* no : {"0", "false", "нет", "НЕТ", ""}) {
        EXPECT_EQ(choiceFromText(aboveWaterChoice, no), false) << no;
    }
    for (const char* wrong : {"middle", "ДП2", "2"}) {
        EXPECT_FALSE(choiceFromText(placementChoice, wrong)) << wrong;
        EXPECT_FALSE(choiceFromText(shipClassChoice, wrong)) << wrong;
        EXPECT_FALSE(choiceFromText(aboveWaterChoice, wrong)) << wrong;
    }
}

// The first worked example as a row: its texts under the design file's keys.
struct ExampleRow {
    std::vector<std::string> header;
    std::vector<std::string> row;
};

ExampleRow firstExampleRow() {
    ExampleRow r;
    for (const testdata::ExampleField& f : testdata::firstWorkedExample.fields) {
        r.header.emplace_back(fieldKey(f.field));
        r.row.emplace_back(f.typed);
    }
    return r;
}

void set(ExampleRow& r, std::string_view column, const std::string& text) {
    for (std::size_t i = 0; i < r.header.size(); ++i) {
        if (r.header[i] == column) {
            r.row[i] = text;
            return;
        }
    }
    r.header.emplace_back(column);
    r.row.push_back(text);
}

TEST(VariantColumns, ReadTheRowAsTheWindowReadsItsFields) {
    ExampleRow r = firstExampleRow();
    set(r, "student", "Иванов");
    const VariantOutcome outcome = VariantColumns(r.header).evaluate(r.row, ',');
    ASSERT_TRUE(outcome.loads) << outcome.error;
    EXPECT_EQ(formatSingle((*outcome.loads)[LoadCase::Ahead].force, ','), "123027,6");
    EXPECT_EQ(formatSingle((*outcome.loads)[LoadCase::Emergency].moment, ','), "-65,61401");
}

TEST(VariantColumns, NameWhatIsWrongWithARow) {
    struct Fault {
        const char* column;
        std::string text;
        std::string message;
    };
    const std::vector<Fault> faults = {
        {"V", "семь", fieldErrorMessage(Field::V, ConversionFault::NotANumber)},
        {"N", "1e39", fieldErrorMessage(Field::N, ConversionFault::OutOfRange)},
        {"J", "-2",
         calculationErrorMessage(CalculationError(ArithmeticFault::DivisionByZero, Quantity::cy0))},
        {"xi", "0,31", rangeMessage(InputCheck::XiOutOfRange)},
        {"J", "3,5", rangeMessage(InputCheck::LambdaOutOfRange)},
        {"placement", "корма",
         "Столбец «placement»: значение «корма» не распознано; допустимы side, бортовой, "
         "centre-plane, "
         "center-plane, ДП."},
    };
    for (const Fault& f : faults) {
        ExampleRow r = firstExampleRow();
        set(r, f.column, f.text);
        const VariantOutcome outcome = VariantColumns(r.header).evaluate(r.row, ',');
        EXPECT_FALSE(outcome.loads) << f.column;
        EXPECT_EQ(outcome.error, f.message) << f.column;
    }
}

TEST(VariantColumns, TakeAMissingColumnAsAnEmptyFieldAndRefuseExtraCells) {
    ExampleRow r = firstExampleRow();
    r.header.erase(r.header.begin()); // V
    r.row.erase(r.row.begin());
    VariantColumns columns(r.header);
    EXPECT_EQ(columns.evaluate(r.row, ',').error,
              fieldErrorMessage(Field::V, ConversionFault::NotANumber));

    r.row.emplace_back("лишнее");
    EXPECT_EQ(columns.evaluate(r.row, ',').error,
              "Полей в строке больше, чем столбцов в заголовке: 15 вместо 14.");
}

TEST(VariantColumns, ReadTheFirstOfRepeatedColumns) {
    ExampleRow r = firstExampleRow();
    r.header.emplace_back("V");
    r.row.emplace_back("не число");
    EXPECT_TRUE(VariantColumns(r.header).evaluate(r.row, ',').loads);
    EXPECT_FALSE(VariantColumns({"variant", "remark"}).namesAnyInput());
}

VariantOutcome firstExampleOutcome() {
    ExampleRow r = firstExampleRow();
    return VariantColumns(r.header).evaluate(r.row, ',');
}

TEST(CsvResultWriter, QuotesOnlyWhatNeedsItAndWritesTheWindowsNumbers) {
    const VariantOutcome good = firstExampleOutcome();
    VariantOutcome bad;
    bad.error = rangeMessage(InputCheck::XiOutOfRange);
    for (const char delimiter : {',', ';'}) {
        std::ostringstream out;
        CsvResultWriter writer(out, delimiter, {"variant", "note"}, false);
        const std::string d(1, delimiter);
        writer.write({"variant", "note"}, {"1", "a" + d + "\"b\""}, {}, good);
        writer.write({"variant", "note"}, {"2"}, {}, bad);
        writer.finish();
        // The range message holds "0,25 - 0,30", so a comma file quotes it.
        const std::string expected =
            delimiter == ','
                ? "variant,note,forceAhead,armAhead,momentAhead,forceAstern,armAstern,"
                  "momentAstern,forceEmergency,armEmergency,momentEmergency,error\n"
                  "1,\"a,\"\"b\"\"\",123027.6,0.04828799,5940.756,46089.05,-0.701712,-32341.24,"
                  "22509.94,-0.002914891,-65.61401,\n"
                  "2,,,,,,,,,,,\""
                      + bad.error + "\"\n"
                : "variant;note;forceAhead;armAhead;momentAhead;forceAstern;armAstern;"
                  "momentAstern;forceEmergency;armEmergency;momentEmergency;error\n"
                  "1;\"a;\"\"b\"\"\";123027,6;0,04828799;5940,756;46089,05;-0,701712;-32341,24;"
                  "22509,94;-0,002914891;-65,61401;\n"
                  "2;;;;;;;;;;;"
                      + bad.error + "\n";
        EXPECT_EQ(out.str(), expected) << delimiter;
    }
}

// A text that a spreadsheet would run as a formula gets an apostrophe,
// whether its row is copied as read or written cell by cell; numbers, the
// program's own cells and JSON keep the text as it was.
TEST(CsvResultWriter, WritesFormulaLikeTextsAsText) {
    struct Cell {
        char delimiter;
        std::string read;
        std::string written;
    };
    const Cell cells[] = {
        {',', "=1+1", "'=1+1"},
        {',', "+A1", "'+A1"},
        {',', "-A1", "'-A1"},
        {',', "@SUM(A1)", "'@SUM(A1)"},
        {',', "\tx", "'\tx"},
        {',', "\rx", "\"'\rx\""},
        {',', "-", "'-"},
        {',', "=A1,B1", "\"'=A1,B1\""},
        {',', "-1,5", "\"'-1,5\""}, // no number where the comma divides cells
        {';', "-1,5", "-1,5"},
        {';', "=A1;B1", "\"'=A1;B1\""},
        {',', "-5", "-5"},
        {',', "+3e2", "+3e2"},
        {',', "-1.5", "-1.5"},
        {',', "a=b", "a=b"},
        {',', "", ""},
    };
    VariantOutcome own;
    own.error = "=не формула";
    for (const Cell& c : cells) {
        const std::string d(1, c.delimiter);
        const bool quoted = c.read.find_first_of(d + "\"\r\n") != std::string::npos;
        const std::string raw = "1" + d + (quoted ? "\"" + c.read + "\"" : c.read);
        for (const bool copied : {true, false}) {
            SCOPED_TRACE(c.read + (copied ? " (row copied)" : " (by cells)"));
            std::ostringstream out;
            CsvResultWriter writer(out, c.delimiter, {"variant", "note"}, false);
            writer.write({"variant", "note"}, {"1", c.read}, copied ? raw : std::string_view(),
                         own);
            writer.finish();
            const std::string text = out.str();
            const std::string row = text.substr(text.find('\n') + 1);
            EXPECT_EQ(row, "1" + d + c.written + std::string(10, c.delimiter) + own.error + "\n");
        }
    }
    std::ostringstream json;
    JsonResultWriter writer(json);
    writer.write({"note"}, {"=1+1"}, {}, own);
    writer.finish();
    EXPECT_NE(json.str().find(R"("note": "=1+1")"), std::string::npos) << json.str();
}

TEST(JsonResultWriter, WritesValidJsonWithNumbersThatReadBackAsTheSingles) {
    const VariantOutcome good = firstExampleOutcome();
    VariantOutcome bad;
    bad.error = "ошибка";
    std::ostringstream out;
    JsonResultWriter writer(out);
    writer.write({"note"}, {"\"q\"\\\n\x01\xFF\xD0"}, {}, bad);
    writer.write({"note"}, {"ok"}, {}, good);
    writer.finish();
    const std::string text = out.str();
    EXPECT_EQ(text.substr(0, 2), "[\n");
    EXPECT_NE(text.find(R"({"note": "\"q\"\\\u000a\u0001)"
                        "\xEF\xBF\xBD\xEF\xBF\xBD\", "
                        "\"forceAhead\": null"),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("\"error\": \"ошибка\"}"), std::string::npos);
    EXPECT_NE(text.find("\"error\": null}\n]\n"), std::string::npos);

    // The shortest decimals that read back as the window's singles.
    EXPECT_NE(
        text.find(R"({"note": "ok", "forceAhead": 123027.62, "armAhead": 0.048287988, )"
                  R"("momentAhead": 5940.756, "forceAstern": 46089.055, "armAstern": -0.701712, )"
                  R"("momentAstern": -32341.244, "forceEmergency": 22509.94, )"
                  R"("armEmergency": -0.0029148906, "momentEmergency": -65.61401, "error": null})"),
        std::string::npos)
        << text;

    std::ostringstream empty;
    JsonResultWriter none(empty);
    none.finish();
    EXPECT_EQ(empty.str(), "[]\n");
}

} // namespace
} // namespace rudder::cli
