// The variants table on its own: records as RFC 4180 has them, the words of
// the choices, the meaning of the header, and the two results writers.

#include "cli/csv_reader.h"
#include "cli/result_writers.h"
#include "cli/text_encoding.h"
#include "cli/variants.h"
#include "tests/example_inputs.h"

#include <cctype>
#include <charconv>
#include <gtest/gtest.h>
#include <sstream>

namespace rudder::cli {
namespace {

using Records = std::vector<std::string>;

// Each record as "line: cell|cell", marked where the reader could not keep it.
Records readAll(const std::string& text, char* delimiter = nullptr) {
    std::istringstream in(text);
    CsvReader reader(in);
    // The delimiter is asked for before the first record is taken, so the reader must know it by
    // then without the caller having called next.
    if (delimiter) {
        *delimiter = reader.delimiter();
    }
    Records out;
    std::vector<std::string> fields;
    while (reader.next(fields)) {
        std::string record = std::to_string(reader.line()) + ":";
        for (std::size_t i = 0; i < fields.size(); ++i) {
            // A record with no cells stays "2:", so a mark after it gives "2: (too long)" with one
            // space. A single empty cell would leave two spaces there, which is how the expected
            // texts tell no cells from one empty cell.
            record += (i == 0 ? " " : "|") + fields[i];
        }
        if (reader.tooLong()) {
            record += " (too long)";
        }
        if (reader.unclosedQuote()) {
            record += " (open quote)";
        }
        out.push_back(record);
    }
    return out;
}

// One input text with the delimiter the reader should find in it and the records it should give,
// in the notation of readAll.
struct ReaderCase {
    const char* name;
    std::string text;
    char delimiter;
    Records records;
    // By its name in the test's name: the bytes themselves would be printed
    // raw.
    friend void PrintTo(const ReaderCase& c, std::ostream* out) { *out << c.name; }
};

class CsvRecords : public ::testing::TestWithParam<ReaderCase> {};

TEST_P(CsvRecords, AreReadAsWritten) {
    char delimiter = 0;
    // readAll also fills in delimiter, so this comparison has to run before the one below it.
    EXPECT_EQ(readAll(GetParam().text, &delimiter), GetParam().records);
    EXPECT_EQ(delimiter, GetParam().delimiter);
}

// The reader takes the file in chunks of 64 KiB: a record across the first
// boundary, with the boundary inside, just before and just after a doubled
// quote.
std::string acrossTheChunk(std::size_t beforeTheBoundary) {
    const std::string head = "a,b\n\"";
    // The head is 5 bytes long, so with 0 there are 65531 x's and the doubled quote starts at
    // offset 65536, the first byte of the second chunk. With 1 the boundary falls between its two
    // quotes, and with 2 both are the last bytes of the first chunk.
    return head + std::string(std::size_t{64} * 1024 - head.size() - beforeTheBoundary, 'x')
           + "\"\"y\",z\n1,2\n";
}
// The record expected from acrossTheChunk for the same argument: the 5 is the length of its head,
// and the doubled quote has become a single one. A change to that head has to be repeated here.
std::string acrossTheChunkCell(std::size_t beforeTheBoundary) {
    return "2: " + std::string(64 * 1024 - 5 - beforeTheBoundary, 'x') + "\"y|z";
}

// One byte more than a record may have, so a line made of it alone is already too long.
const std::string overlong(CsvReader::maxRecordBytes + 1, 'x');

INSTANTIATE_TEST_SUITE_P(
    Rfc4180, CsvRecords,
    ::testing::Values(
        ReaderCase{"comma", "a,b\n1.5,2\n", ',', {"1: a|b", "2: 1.5|2"}},
        ReaderCase{"semicolonWithDecimalCommas", "a;b\r\n1,5;2\r\n", ';', {"1: a|b", "2: 1,5|2"}},
        ReaderCase{"quotedDelimiterQuoteAndLineBreak",
                   "a,b\n\"x,y\",\"he said \"\"hi\"\"\r\nbye\"\n3\n",
                   ',',
                   {"1: a|b", "2: x,y|he said \"hi\"\r\nbye", "4: 3"}},
        ReaderCase{"semicolonsInQuotesDoNotCount", "\"a;b;c\",d\n", ',', {"1: a;b;c|d"}},
        ReaderCase{
            "byteOrderMarkAndNoFinalBreak", "\xEF\xBB\xBFV;N\n1;2", ';', {"1: V|N", "2: 1|2"}},
        ReaderCase{"emptyLinesSkipped", "\na\n\n1\r\n\r\n2", ',', {"2: a", "4: 1", "6: 2"}},
        ReaderCase{"emptyQuotedCellsKept", "a,b,c\n\"\",,\n", ',', {"1: a|b|c", "2: ||"}},
        // A spreadsheet saves an empty row of its table as delimiters alone.
        ReaderCase{"blankRowsSkipped",
                   "V;N\n;\n1;2\n;;;;\r\n3;4\r;;",
                   ';',
                   {"1: V|N", "3: 1|2", "5: 3|4"}},
        ReaderCase{"blankRowsBeforeTheHeader",
                   ";;;\n,,\r\n\n;,;\nV,N\n1.5,2",
                   ',',
                   {"5: V|N", "6: 1.5|2"}},
        ReaderCase{"otherDelimitersAreCells", "V,N\n;;\n", ',', {"1: V|N", "2: ;;"}},
        ReaderCase{"byteOrderMarkOnlyAtTheStart",
                   "\n\xEF\xBB\xBF"
                   "V;N\n\xEF\xBB\xBF"
                   "1;2",
                   ';',
                   {"2: \xEF\xBB\xBF"
                    "V|N",
                    "3: \xEF\xBB\xBF"
                    "1|2"}},
        ReaderCase{"emptyQuotedCell", "a,b\n\"\",x\n", ',', {"1: a|b", "2: |x"}},
        ReaderCase{"textAfterClosingQuoteKept", "\"ab\"cd,e\n", ',', {"1: abcd|e"}},
        ReaderCase{"quoteInsideUnquotedCellKept", "a\"b,c\n", ',', {"1: a\"b|c"}},
        ReaderCase{"carriageReturnsAlone", "a\r1\r\r2", ',', {"1: a", "2: 1", "4: 2"}},
        ReaderCase{"everyLineEndMixed", "a\r\n1\r2\n3\r\n", ',', {"1: a", "2: 1", "3: 2", "4: 3"}},
        ReaderCase{"nothing", "", ',', {}},
        // A quote the end leaves open costs its own row alone.
        ReaderCase{"openQuoteThenLaterRows",
                   "V,N\n1,\"abc\n2,3\n4,\"\"\n",
                   ',',
                   {"1: V|N", "2: 1 (open quote)", "3: 2|3", "4: 4|"}},
        ReaderCase{"openQuoteOnTheLastLine", "a\n\"abc", ',', {"1: a", "2: (open quote)"}},
        ReaderCase{"openQuoteInACarriageReturnFile",
                   "a,b\r\"x,1\r\n2,3\r4,5",
                   ',',
                   {"1: a|b", "2: (open quote)", "3: 2|3", "4: 4|5"}},
        ReaderCase{"openQuoteAfterAQuotedLineBreak",
                   "a,b\n\"p\nq\",\"open\n5,6\n",
                   ',',
                   {"1: a|b", "2: p\nq (open quote)", "4: 5|6"}},
        ReaderCase{"chunkBoundaryBeforeADoubledQuote",
                   acrossTheChunk(0),
                   ',',
                   {"1: a|b", acrossTheChunkCell(0), "3: 1|2"}},
        ReaderCase{"chunkBoundaryInADoubledQuote",
                   acrossTheChunk(1),
                   ',',
                   {"1: a|b", acrossTheChunkCell(1), "3: 1|2"}},
        ReaderCase{"chunkBoundaryAfterADoubledQuote",
                   acrossTheChunk(2),
                   ',',
                   {"1: a|b", acrossTheChunkCell(2), "3: 1|2"}},
        ReaderCase{"overlongQuotedRecordInACarriageReturnFile",
                   "V,N\r\"" + overlong + "\r7,8\r9,10",
                   ',',
                   {"1: V|N", "2: (too long)", "3: 7|8", "4: 9|10"}},
        ReaderCase{"overlongLineInACarriageReturnFile",
                   "V,N\r" + overlong + "\r\n7,8\r",
                   ',',
                   {"1: V|N", "2: (too long)", "3: 7|8"}},
        ReaderCase{"overlongQuotedCellThatCloses",
                   "V,N\n\"" + overlong + "\",1\n7,8\n",
                   ',',
                   {"1: V|N", "2: (too long)", "3: 7|8"}},
        ReaderCase{"overlongRecordThenLinesItSwallowed",
                   "V,N\n\"open,1\n7,600000\n" + overlong,
                   ',',
                   {"1: V|N", "2: (too long)", "3: 7|600000", "4: (too long)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A Russian Excel saves plain CSV in Windows-1251; the fields come in UTF-8
// all the same, and the reader says which it was.
TEST(CsvReader, ReadsUtf8AndTheRussianCodePage) {
    struct Case {
        const char* name;
        std::string text;
        CsvReader::Encoding encoding;
    };
    // The three texts hold the same two lines in different bytes, so one expected row serves them
    // all. Without the mark the encoding has to be told from the bytes alone.
    const std::vector<Case> cases = {
        {"windows1251", "student;placement\n\xC8\xE2\xE0\xED\xEE\xE2 \xA8.;\xC4\xCF\n",
         CsvReader::Encoding::Windows1251},
        {"utf8WithMark", "\xEF\xBB\xBFstudent;placement\nИванов Ё.;ДП\n",
         CsvReader::Encoding::Utf8WithMark},
        {"utf8", "student;placement\nИванов Ё.;ДП\n", CsvReader::Encoding::Utf8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.text);
        CsvReader reader(in);
        std::vector<std::string> fields;
        // The first call takes the header and the second the row that is compared. ASSERT ends the
        // test if either is not there, as fields would then not hold that row.
        ASSERT_TRUE(reader.next(fields));
        ASSERT_TRUE(reader.next(fields));
        EXPECT_EQ(fields, (std::vector<std::string>{"Иванов Ё.", "ДП"}));
        EXPECT_EQ(reader.encoding(), c.encoding);
    }
}

TEST(TextEncoding, TellsUtf8CutShortFromOtherBytes) {
    EXPECT_TRUE(looksLikeUtf8("Иванов", false));
    // Six Cyrillic letters take 12 bytes in UTF-8, so 11 bytes cut the last letter in half.
    const std::string halfAV = std::string("Иванов").substr(0, 11);
    // The second argument says whether the text may stop in the middle of a character: the same 11
    // bytes pass with true and fail with false.
    EXPECT_TRUE(looksLikeUtf8(halfAV, true));
    EXPECT_FALSE(looksLikeUtf8(halfAV, false));
    // Here 0xC8 opens a two-byte sequence but 0xE2 cannot continue it, so the text fails even
    // where a cut end is allowed.
    EXPECT_FALSE(looksLikeUtf8("\xC8\xE2\xE0\xED\xEE\xE2", true));
    EXPECT_FALSE(looksLikeUtf8("\xED\xA0\x80", true)); // a surrogate
    std::string all;
    // The first six bytes lie outside the block 0xC0 to 0xFF, which Windows-1251 fills with the
    // letters from А to я in order, and have to be mapped one by one. The last two are the ends of
    // that block.
    appendWindows1251AsUtf8(all, "\xA8\xB8\xB9\xAB\xBB\x96\xC0\xFF");
    EXPECT_EQ(all, "Ёё№«»–Ая");
}

// The encoding is the whole file's: a Windows-1251 letter far into a file
// of ASCII makes it Windows-1251, and UTF-8 cut by a chunk's end stays UTF-8.
TEST(EncodingJudge, JudgesTheWholeText) {
    const std::string farAway(std::size_t{70} * 1024, 'x');
    struct Case {
        const char* name;
        std::string text;
        TextEncoding verdict;
        std::size_t lineNotUtf8;
    };
    const std::vector<Case> cases = {
        {"ascii", "a,b\r\n1,2\n", TextEncoding::Utf8, 0},
        {"utf8", "\xEF\xBB\xBFстудент\nЁлкин\n", TextEncoding::Utf8, 0},
        {"utf8AcrossTheFirstChunk", std::string(64 * 1024 - 1, 'x') + "Ж\n", TextEncoding::Utf8, 0},
        {"windows1251", "a\rb\n\xC8\xE2\xE0\xED\xEE\xE2 \xA8.\n", TextEncoding::Windows1251, 3},
        {"windows1251AfterTheFirstChunk", farAway + "\r\n\r\xC4\xCF\n", TextEncoding::Windows1251,
         3},
        {"utf8CutShortByTheEnd", "a\n\xD0", TextEncoding::Windows1251, 2},
        {"surrogate", "\xED\xA0\x80", TextEncoding::Windows1251, 1},
        {"sequenceBrokenByAscii", "ab\r\n\xEF\xBBVVVVVVVVVV\xBF\n", TextEncoding::Windows1251, 2},
        // 0x98 has no character in Windows-1251, nor has a control one a table.
        {"unassignedByte", "a\n\xC4\n\x98\n", TextEncoding::Neither, 2},
        {"controlCharacter", "\xC4\n\x01\n", TextEncoding::Neither, 1},
        {"utf16",
         std::string("\xFF\xFE"
                     "a\0,\0b\0",
                     8),
         TextEncoding::Neither, 1},
        {"utf8WithAControlCharacter", "a\x01\n", TextEncoding::Utf8, 0},
        // The mark says UTF-8: read as Windows-1251, it would be three letters
        // before the first column's name.
        {"markedButNotUtf8",
         "\xEF\xBB\xBF"
         "a\n\xC4\n",
         TextEncoding::Neither, 2},
        {"markOnlyAtTheStartCounts", "a\n\xEF\xBB\xBF\xC4\n", TextEncoding::Windows1251, 2},
        {"shorterThanTheMark", "\xEF\xBB", TextEncoding::Windows1251, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::istringstream in(c.text);
        const EncodingJudge whole = judgeEncoding(in);
        EXPECT_EQ(whole.verdict(), c.verdict);
        EXPECT_EQ(whole.firstLineNotUtf8(), c.lineNotUtf8);
        EXPECT_EQ(in.tellg(), 0) << "put back at its start";
        EncodingJudge byteByByte;
        for (const char b : c.text) {
            byteByByte.feed(std::string_view(&b, 1));
        }
        EXPECT_EQ(byteByByte.verdict(), c.verdict);
        EXPECT_EQ(byteByByte.firstLineNotUtf8(), c.lineNotUtf8);
    }

    // Either way the cells come in UTF-8, and UTF-8 is never turned into UTF-8
    // a second time.
    EXPECT_EQ(readAll("a,b\n" + farAway + ",\xC4\xCF\n").back(), "2: " + farAway + "|ДП");
    EXPECT_EQ(readAll("a,b\n" + farAway + ",ДП\n").back(), "2: " + farAway + "|ДП");
}

TEST(CsvReader, GivesEachRecordAsItStands) {
    std::istringstream in("h,i\n\"a,\"\"b\"\"\",c\r\nd,e");
    CsvReader reader(in);
    std::vector<std::string> fields;
    ASSERT_TRUE(reader.next(fields));
    ASSERT_TRUE(reader.next(fields));
    // raw gives the record's own bytes, with the outer and doubled quotes still in place but
    // without the line end. It belongs to the record read last, so it has to be asked for before
    // the next call of next.
    EXPECT_EQ(reader.raw(), "\"a,\"\"b\"\"\",c");
    ASSERT_TRUE(reader.next(fields));
    EXPECT_EQ(reader.raw(), "d,e");
}

TEST(Choices, AcceptTheFileWordsTheWindowWordsAndBothAlphabets) {
    // Blanks around the word and its case do not matter, and an empty text gives the start choice,
    // here Side.
    for (const char* side : {"side", "Side", " бортовой ", "Бортовой", ""}) {
        EXPECT_EQ(choiceFromText(placementChoice, side), RudderPlacement::Side) << side;
    }
    for (const char* centre : {"centre-plane", "CENTRE-PLANE", "ДП", "дп"}) {
        EXPECT_EQ(choiceFromText(placementChoice, centre), RudderPlacement::CentrePlane) << centre;
    }
    // O, M and P stand here twice because the Latin and the Cyrillic letters look alike but differ
    // in their bytes, and a table may hold either. The empty text gives class O.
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
        // The result is compared with false and not tested as a condition: a recognised "no" is a
        // result that holds false, whereas an unknown word gives no result at all, which is what
        // the last loop checks.
        EXPECT_EQ(choiceFromText(aboveWaterChoice, no), false) << no;
    }
    // "ДП2" begins with a known word and "2" is a digit next to the accepted 0 and 1, so the whole
    // text has to match and not just a part of it.
    for (const char* wrong : {"middle", "ДП2", "2"}) {
        EXPECT_FALSE(choiceFromText(placementChoice, wrong)) << wrong;
        EXPECT_FALSE(choiceFromText(shipClassChoice, wrong)) << wrong;
        EXPECT_FALSE(choiceFromText(aboveWaterChoice, wrong)) << wrong;
    }
}

// The first worked example as a row: its texts under the design file's keys.
struct ExampleRow {
    // header and row run in parallel: the cell at an index belongs to the name at that index, and
    // both must keep the same length.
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

// Puts the text into the named column, or appends the column to both lists when the header lacks
// it. Names are compared exactly here, so a key in another case would add a second column instead
// of replacing the first.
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
    // An outcome has either loads or an error text, and the loads are dereferenced below, so the
    // test must stop here if there are none. The student column names no input and must not
    // disturb the result.
    const VariantOutcome outcome = VariantColumns(r.header).evaluate(r.row, ',');
    ASSERT_TRUE(outcome.loads) << outcome.error;
    // The comma is the decimal mark of the formatted number, so the force reads 123027,6 where a
    // point would give 123027.6.
    EXPECT_EQ(formatSingle((*outcome.loads)[LoadCase::Ahead].force, ','), "123027,6");
    EXPECT_EQ(formatSingle((*outcome.loads)[LoadCase::Emergency].moment, ','), "-65,61401");
}

// A table's cells name the choices in every spelling, as written or in
// another case: each one reaches the calculation as the choice it names.
TEST(VariantColumns, GiveTheCalculationTheChoiceEachSpellingNames) {
    // The defaults are the choices an empty cell gives, so an entry states only what its cell
    // changes. Initialisation goes by position, which is why the entries for a ship class repeat
    // P::Side before it.
    struct ChoiceCell {
        std::string_view column;
        const char* text;
        RudderPlacement placement = RudderPlacement::Side;
        ShipClass shipClass = ShipClass::O;
        bool aboveWater = false;
    };
    using P = RudderPlacement;
    using S = ShipClass;
    const std::vector<ChoiceCell> cells = {
        {placementChoice.key, "side"},
        {placementChoice.key, "бортовой"},
        {placementChoice.key, "centre-plane", P::CentrePlane},
        {placementChoice.key, "center-plane", P::CentrePlane},
        {placementChoice.key, "ДП", P::CentrePlane},
        {placementChoice.key, " Centre-Plane ", P::CentrePlane},
        {shipClassChoice.key, "M", P::Side, S::M},
        {shipClassChoice.key, "Р", P::Side, S::P},
        {shipClassChoice.key, "L", P::Side, S::L},
        {shipClassChoice.key, "л", P::Side, S::L},
        {shipClassChoice.key, "O"},
        {aboveWaterChoice.key, "1", P::Side, S::O, true},
        {aboveWaterChoice.key, "да", P::Side, S::O, true},
        {aboveWaterChoice.key, "TRUE", P::Side, S::O, true},
        {aboveWaterChoice.key, "0"},
        {aboveWaterChoice.key, "нет"},
    };
    for (const ChoiceCell& c : cells) {
        SCOPED_TRACE(c.text);
        ExampleRow r = firstExampleRow();
        set(r, c.column, c.text);
        const VariantOutcome outcome = VariantColumns(r.header).evaluate(r.row, ',');
        ASSERT_TRUE(outcome.loads) << outcome.error;
        // All three choices are compared for each cell, so a word that ends up in the wrong choice
        // fails even if its own column was read.
        EXPECT_EQ(outcome.input.placement, c.placement);
        EXPECT_EQ(outcome.input.shipClass, c.shipClass);
        EXPECT_EQ(outcome.input.aboveWater, c.aboveWater);
    }
}

TEST(VariantColumns, NameWhatIsWrongWithARow) {
    struct Fault {
        const char* column;
        std::string text;
        std::string message;
    };
    // The sentences as the window's boxes and the error column say them.
    const std::vector<Fault> faults = {
        {"V", "семь", "Поле «Скорость судна»: текст не является числом."},
        {"N", "1e39", "Поле «Мощность дизеля»: число вне допустимого диапазона."},
        {"J", "-2",
         "Деление на ноль при вычислении коэффициента подъемной силы руля (передний и задний "
         "ход)."},
        {"xi", "0,31",
         "Величина отстояния сечения от передней кромки профиля в % от длины руля X̄ не "
         "попадает в предусмотренные расчетом пределы : 0,25 - 0,30"},
        // An en dash here, where the X̄ message has a hyphen.
        {"J", "3,5",
         "Относительное удлинение λ не попадает в предусмотренные расчетом пределы : "
         "0,85 – 3,00"},
        {"allowableShearStress", "0",
         "Поле «Допускаемое напряжение кручения [τ]»: напряжение должно быть больше нуля."},
        {"allowableShearStress", "68e",
         "Поле «Допускаемое напряжение кручения [τ]»: текст не является числом."},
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

TEST(VariantColumns, TakeAMissingColumnAsAnEmptyFieldButNoMissingCell) {
    ExampleRow r = firstExampleRow();
    r.header.erase(r.header.begin()); // V
    r.row.erase(r.row.begin());
    VariantColumns columns(r.header);
    EXPECT_EQ(columns.evaluate(r.row, ',').error,
              "Поле «Скорость судна»: текст не является числом.");

    // A short row would be calculated with the start choice for what it
    // lacks; a long one would read its cells under the wrong names.
    set(r, "placement", "ДП");
    columns = VariantColumns(r.header);
    const std::vector<std::string> full = r.row;
    const std::vector<std::pair<std::size_t, std::string>> sizes = {
        {14, "В строке 14 ячеек, в заголовке 15."},
        {16, "В строке 16 ячеек, в заголовке 15."},
        {1, "В строке 1 ячейка, в заголовке 15."},
        {22, "В строке 22 ячейки, в заголовке 15."},
    };
    for (const auto& [cells, message] : sizes) {
        std::vector<std::string> row = full;
        row.resize(cells, "1");
        const VariantOutcome outcome = columns.evaluate(row, ',');
        EXPECT_FALSE(outcome.loads) << cells;
        EXPECT_EQ(outcome.error, message);
    }
}

// The known names in any case and with blanks around; every other one is
// carried along, and a known one given twice cannot be read.
TEST(VariantColumns, MatchTheKnownNamesInAnyCase) {
    const VariantOutcome exact = [] {
        ExampleRow r = firstExampleRow();
        set(r, "placement", "ДП");
        return VariantColumns(r.header).evaluate(r.row, ',');
    }();
    ASSERT_TRUE(exact.loads) << exact.error;
    for (const bool upper : {false, true}) {
        ExampleRow r = firstExampleRow();
        set(r, "placement", "ДП");
        for (std::string& name : r.header) {
            for (char& c : name) {
                c = static_cast<char>(upper ? std::toupper(c) : std::tolower(c));
            }
            name.insert(0, 1, ' ');
            name += '\t';
        }
        const VariantColumns columns(r.header);
        EXPECT_EQ(columns.repeated(), "") << "no two known names differ in case alone";
        const VariantOutcome outcome = columns.evaluate(r.row, ',');
        ASSERT_TRUE(outcome.loads) << outcome.error;
        EXPECT_EQ(resultValues(*outcome.loads), resultValues(*exact.loads)) << upper;
    }
    EXPECT_EQ(VariantColumns({"SHIPCLASS", "Shipclass"}).repeated(), "Shipclass");
    EXPECT_EQ(VariantColumns({"V", "hv", " v "}).repeated(), "v");
    EXPECT_EQ(VariantColumns({"H", "hv", "hval", "remark", "Remark"}).repeated(), "");
    // The title page's names are known ones too.
    EXPECT_EQ(VariantColumns({"V", "variant", " Variant"}).repeated(), "Variant");
    EXPECT_TRUE(VariantColumns({"variant", "aboveWATER", "V"}).namesAnyInput());
    EXPECT_FALSE(VariantColumns({"variant", "remark", "placement"}).namesAnyInput());
    // [τ] alone is no design.
    EXPECT_FALSE(VariantColumns({"variant", "AllowableShearStress"}).namesAnyInput());
}

// [τ] from its column, read as every field; without the column, the 68 a
// design starts with, in every row, whatever a row before held.
TEST(VariantColumns, ReadTheAllowableStressOfEachRow) {
    ExampleRow r = firstExampleRow();
    set(r, "allowableShearStress", "100,5");
    const VariantColumns columns(r.header);
    EXPECT_EQ(columns.evaluate(r.row, ',').allowableShearStress, 100.5f);
    set(r, "allowableShearStress", "много");
    EXPECT_FALSE(columns.evaluate(r.row, ',').loads);
    const ExampleRow without = firstExampleRow();
    EXPECT_EQ(VariantColumns(without.header).evaluate(without.row, ',').allowableShearStress,
              68.0f);
}

// The title page's columns, in any case and among spaces, go into the
// row's design for its note and change nothing of its calculation; a row
// without them has an empty page, whatever the row before had. None of them
// is taken for a slip of a known name.
TEST(VariantColumns, ReadTheTitlePageOfEachRow) {
    const ExampleRow plain = firstExampleRow();
    ExampleRow r = firstExampleRow();
    TitlePage expected;
    for (const TitleFieldFacts& f : titleFields) {
        std::string name(f.key);
        name[0] = static_cast<char>(std::toupper(name[0]));
        const std::string text = "«" + std::string(f.caption) + "» 1";
        set(r, " " + name + "\t", "\u00A0" + text + " ");
        expected[f.field] = text;
    }
    const VariantColumns columns(r.header);
    ASSERT_EQ(columns.fault(), "");
    std::string error = "left over";
    const std::optional<Design> design = columns.rowDesign(r.row, ',', error);
    ASSERT_TRUE(design) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(design->titlePage, expected);
    const std::optional<Design> without =
        VariantColumns(plain.header).rowDesign(plain.row, ',', error);
    ASSERT_TRUE(without);
    EXPECT_TRUE(without->titlePage.empty());
    // The same design as the row without its page, and the same results.
    Design same = *design;
    same.titlePage = {};
    EXPECT_EQ(same, *without);
    const VariantOutcome outcome = columns.evaluate(r.row, ',');
    ASSERT_TRUE(outcome.loads) << outcome.error;
    EXPECT_EQ(resultValues(*outcome.loads),
              resultValues(*VariantColumns(plain.header).evaluate(plain.row, ',').loads));
    // A row that gives no design, in the words evaluate() has.
    r.row.pop_back();
    EXPECT_FALSE(columns.rowDesign(r.row, ',', error));
    EXPECT_EQ(error, columns.evaluate(r.row, ',').error);
    EXPECT_FALSE(error.empty());
}

// A known name misspelt would leave its column missing: empty fields, or
// the start choice for every row. A carried name that a result has, or that
// another carried column has, would stand twice in a row of the results.
TEST(VariantColumns, RefuseAHeaderThatCannotMeanWhatItSays) {
    const auto like = [](const std::string& name, const std::string& known) {
        return "столбец «" + name + "» похож на «" + known
               + "», но назван не так; исправьте название или, если это другой столбец, "
                 "назовите его иначе";
    };
    const auto twice = [](const std::string& name) {
        return "столбец «" + name + "» назван дважды";
    };
    const auto asResult = [](const std::string& name) {
        return "столбец «" + name + "» назван как столбец результатов; переименуйте его";
    };
    struct Header {
        std::vector<std::string> names;
        std::string fault;
    };
    const std::vector<Header> headers = {
        {{"V", "Ship_Class"}, like("Ship_Class", "shipClass")},
        {{"V", "ship-class"}, like("ship-class", "shipClass")},
        {{"V", "above water"}, like("above water", "aboveWater")},
        {{"V", "Above\u00A0Water"}, like("Above\u00A0Water", "aboveWater")},
        {{"V", "placment"}, like("placment", "placement")},
        {{"V", "plcaement"}, like("plcaement", "placement")},
        {{"V", "placements"}, like("placements", "placement")},
        {{"V", "shipklass"}, like("shipklass", "shipClass")},
        {{"V", "ship\u0421lass"}, like("ship\u0421lass", "shipClass")}, // a Cyrillic С
        // More than one Russian letter that looks Latin: the same name to the eye.
        {{"V", "\u0430boveW\u0430ter"}, like("\u0430boveW\u0430ter", "aboveWater")},
        {{"V", "\u0440l\u0430\u0441ement"}, like("\u0440l\u0430\u0441ement", "placement")},
        {{"V", "allowableSh\u0435arStr\u0435ss"},
         like("allowableSh\u0435arStr\u0435ss", "allowableShearStress")},
        {{"V", "\u0422"}, like("\u0422", "T")}, // a Cyrillic Т
        {{"V", "h_val"}, like("h_val", "hval")},
        {{"V", "D v"}, like("D v", "Dv")},
        {{"N", "x-i"}, like("x-i", "xi")},
        {{"V", "forceAhead"}, asResult("forceAhead")},
        {{"V", " MomentEmergency"}, asResult("MomentEmergency")},
        {{"V", "Error"}, asResult("Error")},
        {{"remark", "V", "remark"}, twice("remark")},
        {{"remark", "V", " remark\u00A0"}, twice("remark")},
        {{"SHIPCLASS", "V", "Shipclass"}, twice("Shipclass")},
        {{"V", "", "N", " "}, "у столбцов 2 и 4 нет названия; назовите их или удалите"},
        {{"V", "N", "\xEF\xBB\xBFL"},
         "в названии столбца «L» стоит метка порядка байтов (U+FEFF), а она допустима только в "
         "самом начале файла"},
        // The first fault in the order of the columns is the one told.
        {{"V", "placment", "remark", "remark"}, like("placment", "placement")},
        // Carried columns of every kind.
        {{"variant", "student", "remark", "V", "N", ""}, ""},
        {{"V", "Remark", "remark", "примечание", "Студент"}, ""},
        {{"V", "hvv", "class", "ship", "water", "place", "plane", "forces", "file"}, ""},
        {{"V", "shipClassNote", "aboveWaterLine", "errors"}, ""},
    };
    for (const Header& h : headers) {
        SCOPED_TRACE(::testing::PrintToString(h.names));
        EXPECT_EQ(VariantColumns(h.names).fault(), h.fault);
    }
}

// A first example row, its numbers with the separator given.
ExampleRow exampleRowWith(char decimalSeparator) {
    ExampleRow r = firstExampleRow();
    if (decimalSeparator == '.') {
        for (std::string& cell : r.row) {
            std::replace(cell.begin(), cell.end(), ',', '.');
        }
    }
    return r;
}

// Spreadsheets and word processors write no-break and thin spaces where a
// person sees a space: around a name, a number or a choice they count for
// nothing, as ordinary spaces do.
TEST(VariantColumns, DropSpacesOfEveryKindAroundNamesAndNumbers) {
    const VariantOutcome exact = [] {
        ExampleRow r = firstExampleRow();
        set(r, "placement", "ДП");
        return VariantColumns(r.header).evaluate(r.row, ',');
    }();
    ASSERT_TRUE(exact.loads) << exact.error;
    const std::vector<std::string> spaces = {"\u00A0", "\u2009", "\u202F", "\u2007",
                                             "\u3000", "\t",     " \u00A0"};
    for (const std::string& space : spaces) {
        SCOPED_TRACE(::testing::PrintToString(space));
        ExampleRow r = firstExampleRow();
        set(r, "placement", std::string(space).append("ДП").append(space));
        for (std::string& name : r.header) {
            name = std::string(name.size() % 2 == 0 ? space : "").append(name).append(space);
        }
        for (std::string& cell : r.row) {
            cell = std::string(space).append(cell).append(cell.size() % 2 == 0 ? space : "");
        }
        const VariantColumns columns(r.header);
        EXPECT_EQ(columns.fault(), "");
        const VariantOutcome outcome = columns.evaluate(r.row, ',');
        ASSERT_TRUE(outcome.loads) << outcome.error;
        EXPECT_EQ(outcome.input.placement, RudderPlacement::CentrePlane);
        EXPECT_EQ(resultValues(*outcome.loads), resultValues(*exact.loads));
    }
    // A space of no width is no space, nor is the byte order mark.
    for (const std::string mark : {"\u200B", "\xEF\xBB\xBF"}) {
        ExampleRow r = firstExampleRow();
        r.row[0] += mark;
        EXPECT_EQ(VariantColumns(r.header).evaluate(r.row, ',').error,
                  "Поле «Скорость судна»: текст не является числом.");
    }
}

// The table's delimiter tells its decimal separator: the other one, and any
// mark between the digits, is a group separator to whoever wrote it, and
// "600.000" read as 600 would be a thousandfold error in a load.
TEST(VariantColumns, RefuseTheOtherSeparatorAndGroupedDigits) {
    struct Cell {
        char separator;
        const char* column;
        std::string text;
        bool refused;
    };
    const std::vector<Cell> cells = {
        {',', "N", "600.000", true},
        {',', "N", "600 000", true},
        {',', "N", "600\u00A0000", true},
        {',', "N", "600\u202F000", true},
        {',', "N", "600'000", true},
        {',', "N", "600\u2019000", true},
        {',', "N", "1.500.000,5", true},
        {',', "V", "7.5", true},
        {',', "V", "-7.", true},
        {',', "V", "1.5e1", true},
        {',', "hv", "65.0", true},
        {'.', "V", "7,5", true},
        {'.', "N", "600,000", true},
        {'.', "N", "600 000", true},
        {'.', "N", "600\u2009000", true},
        {',', "V", "7,5", false},
        {',', "V", "0,75E1", false},
        {',', "N", "6e5", false},
        {'.', "V", "7.5", false},
        {'.', "V", "+8", false},
        {',', "V", "\u00A07,5\u2009", false},
    };
    for (const Cell& c : cells) {
        SCOPED_TRACE(std::string(1, c.separator) + " " + c.column + " " + c.text);
        ExampleRow r = exampleRowWith(c.separator);
        set(r, c.column, c.text);
        const VariantOutcome outcome = VariantColumns(r.header).evaluate(r.row, c.separator);
        if (c.refused) {
            EXPECT_FALSE(outcome.loads);
            const std::string table = c.separator == ',' ? "«;») дробную часть отделяет запятая"
                                                         : "«,») дробную часть отделяет точка";
            EXPECT_EQ(outcome.error, "Столбец «" + std::string(c.column) + "»: «" + c.text
                                         + "» не прочитано как число: в этой таблице (ячейки "
                                           "через "
                                         + table + ", а разряды ничем не разделяются.");
        } else {
            EXPECT_TRUE(outcome.loads) << outcome.error;
        }
    }
    // What is no number with the marks taken out either is told as the
    // window tells it.
    ExampleRow r = firstExampleRow();
    set(r, "V", "семь.");
    EXPECT_EQ(VariantColumns(r.header).evaluate(r.row, ',').error,
              "Поле «Скорость судна»: текст не является числом.");
}

VariantOutcome firstExampleOutcome() {
    ExampleRow r = firstExampleRow();
    return VariantColumns(r.header).evaluate(r.row, ',');
}

TEST(CsvResultWriter, QuotesOnlyWhatNeedsItAndWritesTheWindowsNumbers) {
    const VariantOutcome good = firstExampleOutcome();
    VariantOutcome bad;
    bad.error = "Величина отстояния сечения от передней кромки профиля в % от длины руля X̄ не "
                "попадает в предусмотренные расчетом пределы : 0,25 - 0,30";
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
                  "momentAstern,forceEmergency,armEmergency,momentEmergency,warning,error\n"
                  "1,\"a,\"\"b\"\"\",123027.6,0.04828799,5940.756,46089.05,-0.701712,-32341.24,"
                  "22509.94,-0.002914891,-65.61401,,\n"
                  "2,,,,,,,,,,,,\"Величина отстояния сечения от передней кромки профиля в % от "
                  "длины руля X̄ не попадает в предусмотренные расчетом пределы : 0,25 - 0,30\"\n"
                : "variant;note;forceAhead;armAhead;momentAhead;forceAstern;armAstern;"
                  "momentAstern;forceEmergency;armEmergency;momentEmergency;warning;error\n"
                  "1;\"a;\"\"b\"\"\";123027,6;0,04828799;5940,756;46089,05;-0,701712;-32341,24;"
                  "22509,94;-0,002914891;-65,61401;;\n"
                  "2;;;;;;;;;;;;Величина отстояния сечения от передней кромки профиля в % от "
                  "длины руля X̄ не попадает в предусмотренные расчетом пределы : 0,25 - 0,30\n";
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
            EXPECT_EQ(row, "1" + d + c.written + std::string(11, c.delimiter) + own.error + "\n");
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
                  R"("armEmergency": -0.0029148906, "momentEmergency": -65.61401, "warning": "", )"
                  R"("error": null})"),
        std::string::npos)
        << text;

    std::ostringstream empty;
    JsonResultWriter none(empty);
    none.finish();
    EXPECT_EQ(empty.str(), "[]\n");
}

} // namespace
} // namespace rudder::cli
