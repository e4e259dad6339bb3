// The teacher's commands on tables of good, warned and bad rows: --calc with
// the stock and in another CSV dialect, --check of students' answers, and
// --make-variants.

#include "cli/answer_check.h"
#include "cli/calc_command.h"
#include "cli/check_command.h"
#include "cli/csv_reader.h"
#include "cli/variant_maker.h"
#include "cli/variants.h"
#include "core/load_diagram.h"
#include "core/number_text.h"
#include "core/stock_sizing.h"
#include "tests/example_inputs.h"
#include "tests/test_folder.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>

namespace rudder::cli {
namespace {

namespace fs = std::filesystem;

using Table = std::vector<std::vector<std::string>>;

// The first worked example as a semicolon table's header and row, with
// extra columns after it.
std::string exampleHeader() {
    // The columns follow the order of the example's field list, as the cells of exampleRow do, so
    // a test adds a column by appending ";name" here and ";value" to each row.
    std::string header = "variant";
    for (const testdata::ExampleField& f : testdata::firstWorkedExample.fields) {
        header += ';';
        header += fieldKey(f.field);
    }
    return header;
}

// Puts the texts in `changed` in place of the example's own for the fields they name, and returns
// the row without a line end. An empty `variant` gives a row that starts with ';', so a number can
// be put before it.
std::string exampleRow(const std::string& variant,
                       const std::vector<std::pair<Field, std::string>>& changed = {}) {
    std::string row = variant;
    for (const testdata::ExampleField& f : testdata::firstWorkedExample.fields) {
        std::string text = f.typed;
        for (const auto& [field, typed] : changed) {
            // With no match the text keeps what it had, so if a field is listed twice the later
            // pair wins.
            text = field == f.field ? typed : text;
        }
        row += ";" + text;
    }
    return row;
}

// Takes CSV text apart with the program's own reader, which is told the encoding but no delimiter,
// so one helper reads tables of either dialect.
Table readTable(const std::string& text) {
    std::istringstream in(text);
    CsvReader reader(in, TextEncoding::Utf8);
    Table rows;
    std::vector<std::string> cells;
    while (reader.next(cells)) {
        rows.push_back(cells);
    }
    return rows;
}

// The table needs a header row. A name that is not there is recorded as a failure and yields the
// header's size, which is no valid index. The check is an EXPECT because an ASSERT cannot stand in
// a function that returns a value.
std::size_t columnOf(const Table& table, std::string_view name) {
    const auto& header = table.front();
    const auto at = std::find(header.begin(), header.end(), name);
    EXPECT_NE(at, header.end()) << name;
    return static_cast<std::size_t>(at - header.begin());
}

// Runs the two commands in-process and keeps what they print in `out_` and `err_`. Both streams
// are emptied at each run, so a test that compares two runs must copy the first text before
// starting the second.
class DeskCommands : public testdata::TestFolder {
protected:
    DeskCommands() : TestFolder("desk-") {}

    int calc(const CalcRequest& request) {
        out_.str({});
        err_.str({});
        // Answers any path with an empty DesignLoad, so a run here reads no saved design.
        const DesignLoader none = [](const std::string&) { return DesignLoad{}; };
        return runCalc(request, none, out_, err_);
    }

    // Each call puts its table under the same name, answers.csv. With the default empty `output`
    // the verdicts are read from `out_`.
    int check(const std::string& table, double tolerance = defaultTolerance,
              const std::string& output = {}) {
        out_.str({});
        err_.str({});
        CheckRequest request;
        request.table.files = {file("answers.csv", table)};
        request.table.output = output;
        request.tolerance = tolerance;
        return runCheck(request, out_, err_);
    }

    std::ostringstream out_;
    std::ostringstream err_;
};

// The stock's figures are the diagram's own for the row's [τ]; a [τ] that is
// no positive number is that row's error alone; the others keep their stock.
TEST_F(DeskCommands, StockColumnsAreTheDiagramsFiguresForEachRowsStress) {
    // Rows 1 and 2 have a good [τ], row 3 has a [τ] of 0, and row 4 has a good [τ] but an input
    // that cannot be calculated. Good and bad rows together give someFailed.
    const std::string table = exampleHeader() + ";allowableShearStress\n" + exampleRow("1")
                              + ";68\n" + exampleRow("2") + ";90,5\n" + exampleRow("3") + ";0\n"
                              + exampleRow("4", {{Field::xi, "0,31"}}) + ";68\n";
    CalcRequest request;
    request.files = {file("t.csv", table)};
    request.stock = true;
    ASSERT_EQ(calc(request), someFailed) << err_.str();
    const Table out = readTable(out_.str());
    ASSERT_EQ(out.size(), 5U);
    const std::size_t first = columnOf(out, stockColumns.front().key);
    // Together these three checks fix the order: the last moment, the stock columns with nothing
    // between them, the warning, and the error at the end.
    EXPECT_EQ(first, columnOf(out, "momentEmergency") + 1);
    EXPECT_EQ(columnOf(out, "warning"), first + stockColumns.size());
    EXPECT_EQ(out.front().back(), "error");

    // One diagram serves both rows, since they differ in [τ] alone and that enters at sizeStock.
    const LoadDiagram diagram = calculateLoadDiagram(testdata::firstExample());
    for (const auto& [row, allowable] : {std::pair{1, 68.0f}, std::pair{2, 90.5f}}) {
        const std::array<double, 4> expected = stockValues(sizeStock(diagram, allowable));
        for (std::size_t i = 0; i < stockColumns.size(); ++i) {
            // The comparison is of text: the expected double is narrowed to single precision and
            // written with the comma, as the cell of a semicolon table is.
            EXPECT_EQ(out[row][first + i], formatSingle(static_cast<float>(expected[i]), ','))
                << row << " " << stockColumns[i].key;
        }
        EXPECT_EQ(out[row].back(), "");
    }
    // A literal figure, because the loop above takes its expected values from the same sizing
    // functions and would not notice a change in them.
    EXPECT_EQ(out[1][first + 1], "134,299"); // the window's 134,3 мм
    for (const std::size_t row : {3U, 4U}) {
        EXPECT_EQ(out[row][first], "") << row;
        EXPECT_NE(out[row].back(), "") << row;
    }
    EXPECT_NE(out[3].back().find("[τ]"), std::string::npos) << out[3].back();

    // The same table as JSON has decimal points and more digits, 134.29895 against 134,299 in the
    // CSV, and null where the CSV cell of a failed row is empty.
    request.format = ResultFormat::Json;
    ASSERT_EQ(calc(request), someFailed);
    const std::string json = out_.str();
    EXPECT_NE(json.find("\"largestMoment\": 32341.244, \"stockDiameter\": 134.29895"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"largestMoment\": null"), std::string::npos) << json;
}

// The stock and the warnings made on several threads come out as on one.
TEST_F(DeskCommands, SeveralThreadsSizeTheStockAsOneDoes) {
    std::ostringstream table;
    writeVariantsTable(table, makeVariants(64, 3), {';', ',', ','});
    std::string text = table.str();
    // The empty variant makes exampleRow start with ';', so "65" and "66" become the first cells.
    // Row 65 draws a warning and row 66 fails, which puts both kinds of text into the comparison,
    // beside the 64 made rows.
    text += "65" + exampleRow("", {{Field::hv, "0,6"}}) + ";ДП;Р;да\n";
    text += "66" + exampleRow("", {{Field::xi, "0,4"}}) + ";ДП;Р;да\n";
    CalcRequest request;
    request.files = {file("t.csv", text)};
    request.stock = true;
    ASSERT_EQ(calc(request), someFailed);
    const std::string one = out_.str();
    EXPECT_NE(one.find("похоже на долю"), std::string::npos);
    request.jobs = 4;
    request.blocks = {256, 64};
    ASSERT_EQ(calc(request), someFailed);
    // The texts must be equal byte for byte, so the order of the rows may not depend on which
    // thread ends first.
    EXPECT_EQ(out_.str(), one);
}

// A slip is told beside the row's results, which it keeps, and the status
// stays that of a row with results.
TEST_F(DeskCommands, AWarnedRowKeepsItsResultsAndItsStatus) {
    // Row 2 has two slips at once: an efficiency of 0,65 where per cents are wanted, and an area
    // of 4 that does not agree with the other dimensions.
    const std::string table = exampleHeader() + "\n" + exampleRow("1") + "\n"
                              + exampleRow("2", {{Field::hv, "0,65"}, {Field::Fp, "4"}}) + "\n";
    CalcRequest request;
    request.files = {file("t.csv", table)};
    ASSERT_EQ(calc(request), allCalculated);
    const Table out = readTable(out_.str());
    const std::size_t warning = columnOf(out, "warning");
    EXPECT_EQ(out[1][warning], "");
    // Both warnings share one cell, joined by "; ". The share is taken from the product, not from
    // the typed area: (4 - 3) / 3 is 33 %. A no-break space stands between each figure and its
    // unit.
    EXPECT_EQ(out[2][warning],
              "КПД гребного винта 0,65\u00a0% — похоже на долю; КПД вводится в процентах; "
              "площадь пера 4\u00a0м² отличается от h·b = 3\u00a0м² на 33\u00a0%");
    EXPECT_NE(out[2][columnOf(out, "forceAhead")], "");
    EXPECT_EQ(out[2].back(), "");

    request.format = ResultFormat::Json;
    ASSERT_EQ(calc(request), allCalculated);
    // A row without a slip has an empty string for its warning but null for its error, so a reader
    // of the JSON must test the two differently.
    EXPECT_NE(out_.str().find("\"warning\": \"\", \"error\": null}"), std::string::npos);
    EXPECT_NE(out_.str().find("\"warning\": \"КПД гребного винта 0,65\u00a0%"), std::string::npos);
}

// The results' delimiter and decimal separator as asked, the input's cells as
// they were read; a delimiter that is the decimal separator is refused
// before anything is written.
TEST_F(DeskCommands, WritesTheResultsInTheDialectAskedFor) {
    // A 0 means that nothing was asked for. The delimiter is then the input's, and the decimal
    // separator is a point if the results are divided by commas and a comma otherwise. So a comma
    // table with points, written with ';', gets 123027,6.
    struct Case {
        char inputDelimiter;
        char delimiter;
        char decimal;
        char wantDelimiter;
        std::string force; // forceAhead as written
    };
    const Case cases[] = {
        {';', 0, 0, ';', "123027,6"},   {';', '\t', 0, '\t', "123027,6"},
        {';', ',', 0, ',', "123027.6"}, {';', ';', '.', ';', "123027.6"},
        {',', ';', 0, ';', "123027,6"}, {',', '\t', ',', '\t', "123027,6"},
        {',', 0, 0, ',', "123027.6"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(1, c.inputDelimiter) + " → " + std::string(1, c.wantDelimiter));
        std::string table = exampleHeader() + "\n" + exampleRow("1") + "\n";
        if (c.inputDelimiter == ',') {
            // The decimal commas must go first: "1,5;2" becomes "1.5;2" and then "1.5,2". In the
            // other order the new delimiters would turn into points too.
            std::replace(table.begin(), table.end(), ',', '.');
            std::replace(table.begin(), table.end(), ';', ',');
        }
        CalcRequest request;
        request.files = {file("t.csv", table)};
        request.delimiter = c.delimiter;
        request.decimalSeparator = c.decimal;
        ASSERT_EQ(calc(request), allCalculated) << err_.str();
        const std::string text = out_.str();
        const std::string header = text.substr(0, text.find('\n'));
        // 26 delimiters make 27 columns. The header alone is counted, since a row divided by
        // commas may also hold commas inside quoted cells.
        EXPECT_EQ(std::count(header.begin(), header.end(), c.wantDelimiter), 26) << header;
        const std::string d(1, c.wantDelimiter);
        // The sum binds tighter than +=, so the text sought is delimiter, figure, delimiter. That
        // matches a whole cell and not a part of a longer number.
        EXPECT_NE(text.find(d + c.force += d), std::string::npos) << text;
        // The inputs as read: 1,5 stays 1,5, quoted where the comma divides.
        const std::string br = c.inputDelimiter == ',' ? "1.5" : "1,5";
        const std::string cell = c.wantDelimiter == ',' && br == "1,5" ? "\"1,5\"" : br;
        EXPECT_NE(text.find(d + cell += d), std::string::npos) << text;
    }

    // No delimiter is asked for here, so the clash is with the comma taken over from the input:
    // the test is made on the delimiter that would be used, not on the one requested.
    CalcRequest clash;
    clash.files = {file("t.csv", "V,N\n7,600000\n")};
    clash.decimalSeparator = ',';
    clash.output = path("out.csv");
    EXPECT_EQ(calc(clash), usageError);
    EXPECT_NE(err_.str().find("разделитель"), std::string::npos) << err_.str();
    EXPECT_FALSE(fs::exists(clash.output));
}

TEST(Tolerance, ReadsPerCentsAndFractionsAndRefusesTheRest) {
    // With a per cent sign the number is divided by 100, so "0,5%" is 0.005; without one it is the
    // fraction itself. Comma and point both serve, and spaces around the number or before the sign
    // are allowed.
    const std::pair<const char*, double> good[] = {
        {"0,5%", 0.005}, {"0.5%", 0.005}, {"0,1 %", 0.001}, {"0.001", 0.001},
        {"0,02", 0.02},  {"10%", 0.1},    {" 3% ", 0.03},
    };
    for (const auto& [text, value] : good) {
        const std::optional<double> read = readTolerance(text);
        ASSERT_TRUE(read) << text;
        EXPECT_DOUBLE_EQ(*read, value) << text;
    }
    // A bare "0,5" would mean 50 %, so it is refused, and so is "0.1", although "10%" is accepted.
    // Zero, negative shares and 100 % are out of range, and 5e400 is too large for a double.
    for (const char* bad :
         {"", "%", "abc", "0", "-1%", "0%", "100%", "1", "0,5", "0.1", "5e400", "nan"}) {
        EXPECT_FALSE(readTolerance(bad)) << bad;
    }
}

// The right answers and their neighbours: a 3 % slip is wrong, a 0,3 % one
// passes at the default 0,5 %; a missing answer is none; a row that cannot
// be calculated has its reason; the table comes back whole.
TEST_F(DeskCommands, CheckFindsTheWrongAnswersAlone) {
    const float astern = -32341.244f; // the first example's momentAstern
    // Makes an answer that is wrong by the given share of the right one: off(0.03) is about
    // -33311,48. std::to_string writes six decimals with a point, which is then turned into the
    // table's comma.
    const auto off = [&](double share) {
        return withDecimalSeparator(std::to_string(astern * (1 + share)), '.', ',');
    };
    const std::string header = exampleHeader() + ";student;forceAhead;momentAstern;stockDiameter";
    const std::string table = header + "\n"                                               //
                              + exampleRow("1") + ";Ершова;123027,6;" + off(0.03) + ";\n" //
                              + exampleRow("2") + ";Ким;;" + off(0.003) + ";134,3\n"      //
                              + exampleRow("3") + ";Лебедев;;;\n"                         //
                              + exampleRow("4", {{Field::xi, "0,31"}}) + ";Орлов;1;2;3\n"
                              + exampleRow("5") + ";Попов;123 027,6;сорок;150\n";
    ASSERT_EQ(check(table), someFailed) << err_.str();
    const Table out = readTable(out_.str());
    ASSERT_EQ(out.size(), 6U);
    EXPECT_EQ(out.front().back(), "verdict");
    const Table in = readTable(table);
    // The verdict is the one column added, so each row without its last cell must equal the row
    // that was read, the header included.
    for (std::size_t r = 0; r < in.size(); ++r) {
        EXPECT_EQ(std::vector<std::string>(out[r].begin(), out[r].end() - 1), in[r]) << r;
    }
    EXPECT_EQ(out[1].back(), "momentAstern: 3,0 % (верно -32\u00A0341,24)");
    EXPECT_EQ(out[2].back(), "");
    EXPECT_EQ(out[3].back(), "");
    // Row 4 has answers, but there is nothing to compare them with, so its verdict is the reason
    // of the failed calculation.
    EXPECT_NE(out[4].back().find("X̄"), std::string::npos) << out[4].back();
    // Faults are joined in the order of the columns. "123 027,6" passes as a number despite its
    // space, a word is told without a share, and 150 is off by 15,7 / 134,3, or 11,7 %.
    EXPECT_EQ(out[5].back(), "momentAstern: «сорок» не число (верно -32\u00A0341,24); "
                             "stockDiameter: 11,7 % (верно 134,299)");

    // At a tolerance of 0,1 % the 0,3 % slip is wrong too.
    ASSERT_EQ(check(table, 0.001), someFailed);
    EXPECT_EQ(readTable(out_.str())[2].back(), "momentAstern: 0,3 % (верно -32\u00A0341,24)");

    // All right: status 0.
    ASSERT_EQ(check(header + "\n" + exampleRow("1") + ";Ершова;123027,6;-32341,24;134,33\n"),
              allCalculated);
    EXPECT_EQ(readTable(out_.str())[1].back(), "");
}

// A verdict column of an earlier check is replaced, not doubled.
TEST_F(DeskCommands, CheckingAgainReplacesTheVerdict) {
    // The old verdict stands before the answers here, and the new one is looked for in the last
    // cell, so the column also moves to the end while the number of columns stays the same.
    const std::string table =
        exampleHeader() + ";verdict;forceAhead\n" + exampleRow("1") + ";старый;100\n";
    ASSERT_EQ(check(table), someFailed);
    const Table out = readTable(out_.str());
    EXPECT_EQ(std::count(out[0].begin(), out[0].end(), "verdict"), 1);
    EXPECT_EQ(out[0].size(), readTable(table)[0].size());
    EXPECT_NE(out[1].back().find("forceAhead: "), std::string::npos) << out[1].back();
}

// Nothing to check, or a column of answers misspelt, is refused before
// anything is written.
TEST_F(DeskCommands, CheckRefusesATableWithoutAnswers) {
    const std::string output = path("verdicts.csv");
    for (const std::string& header :
         {exampleHeader() + ";student", exampleHeader() + ";momentAsten"}) {
        SCOPED_TRACE(header);
        // Both headers have one column more than the example, so the same row ending in ";1" fits
        // either of them.
        EXPECT_EQ(check(header + "\n" + exampleRow("1") + ";1\n", defaultTolerance, output),
                  usageError);
        EXPECT_NE(err_.str().find("столб"), std::string::npos) << err_.str();
        EXPECT_EQ(out_.str(), "");
        EXPECT_FALSE(fs::exists(output));
    }
}

// Three significant digits: the text has no more, and reads as itself.
bool threeDigits(const std::string& text) {
    std::string digits;
    for (const char c : text) {
        if (c >= '0' && c <= '9') {
            digits.push_back(c);
        }
    }
    // Leading zeros only place the decimal separator and trailing ones are not counted: "0,0305"
    // leaves 305 and "12300" counts as 123, while "1234" fails. A text of zeros alone leaves
    // nothing and is refused before `last` is used.
    digits.erase(0, digits.find_first_not_of('0'));
    const std::size_t last = digits.find_last_not_of('0');
    return !digits.empty() && last + 1 <= 3;
}

TEST(MakeVariants, TheSameSeedMakesTheSameTableAndAnotherAnother) {
    const auto table = [](std::size_t n, std::uint64_t seed) {
        std::ostringstream out;
        writeVariantsTable(out, makeVariants(n, seed), {';', ',', ','});
        return out.str();
    };
    EXPECT_EQ(table(30, 7), table(30, 7));
    EXPECT_NE(table(30, 7), table(30, 8));
    // The first rows of a longer table are those of a shorter one.
    const std::string shorter = table(8, 7);
    // The header and eight rows must be an exact prefix, so what a row holds may not depend on how
    // many rows are asked for.
    EXPECT_EQ(table(30, 7).substr(0, shorter.size()), shorter);
}

// Every variant calculates, over the whole diagram too, without a warning;
// its rudder is one shape; every class and both placements come in equal
// shares.
TEST(MakeVariants, EveryVariantIsSoundAndEveryShipIsThere) {
    for (const std::uint64_t seed : {1U, 2U, 99U}) {
        SCOPED_TRACE(seed);
        // A multiple of the eight pairs of class and placement, so that equal shares are possible:
        // five rows for each pair.
        constexpr std::size_t n = 40;
        std::ostringstream text;
        writeVariantsTable(text, makeVariants(n, seed), {';', ',', ','});
        const Table table = readTable(text.str());
        ASSERT_EQ(table.size(), n + 1);
        EXPECT_EQ(table[0].front(), "variant");
        const VariantColumns columns(table[0]);
        ASSERT_EQ(columns.fault(), "");
        std::map<std::pair<ShipClass, RudderPlacement>, int> pairs;
        for (std::size_t r = 1; r <= n; ++r) {
            const std::vector<std::string>& row = table[r];
            EXPECT_EQ(row[0], std::to_string(r));
            // The numeric fields follow the variant's number in the first column; the columns
            // after them are not held to three digits.
            for (std::size_t c = 1; c <= recordFieldCount; ++c) {
                EXPECT_TRUE(threeDigits(row[c])) << table[0][c] << " " << row[c];
            }
            VariantOutcome outcome = columns.evaluate(row, ',');
            ASSERT_TRUE(outcome.loads) << r << ": " << outcome.error;
            EXPECT_EQ(warningText(outcome, ','), "") << r;
            // Sizes the stock from the loads already in the outcome and adds it there, so it comes
            // after evaluate and the check that loads exist.
            addStock(outcome);
            EXPECT_TRUE(outcome.stock) << r << ": " << outcome.error;
            const RudderInput& in = outcome.input;
            // Rounding to three digits moves a figure by at most 0,5 %, as 1,005 to 1,00 does, so
            // 1 % allows for it but not for an area or ratio chosen apart from the other two.
            EXPECT_NEAR(in.Fp, in.H * in.br, 0.01 * in.H * in.br) << r;
            EXPECT_NEAR(in.J, in.H / in.br, 0.01 * in.H / in.br) << r;
            ++pairs[{in.shipClass, in.placement}];
        }
        EXPECT_EQ(pairs.size(), 8U);
        for (const auto& [pair, count] : pairs) {
            EXPECT_EQ(count, static_cast<int>(n / 8));
        }
    }
}

TEST(GroupedFigure, WritesSevenDigitsWithoutAnExponent) {
    // The cases fix the rules: seven significant digits, trailing zeros dropped, and thousands
    // parted by no-break spaces from five whole digits on, so 5940,756 stays in one piece. Digits
    // after the comma are not grouped, and small numbers get their leading zeros written out.
    const std::pair<double, const char*> cases[] = {
        {81291.0859375, "81\u00A0291,09"},
        {-32341.244, "-32\u00A0341,24"},
        {5940.756, "5940,756"},
        {1.5e7, "15\u00A0000\u00A0000"},
        {0.000012345678, "0,00001234568"},
        {0, "0"},
        {-0.5, "-0,5"},
    };
    for (const auto& [value, text] : cases) {
        EXPECT_EQ(groupedFigure(value, ','), text) << value;
    }
}

} // namespace
} // namespace rudder::cli
