/*
 * Writes the load diagram of the first worked example as CSV and as JSON and compares the text
 * with known results. The CSV tests share a fixture that writes the diagram afresh for each test
 * and splits it into cells, first to count the kinds of row and then to compare the summary rows.
 * The JSON test needs no table and searches the written text directly.
 */
#include "cli/diagram_writers.h"
#include "tests/example_inputs.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace rudder::cli {
namespace {

// Splits at every comma and knows nothing of quotes, so it suits only tables whose cells hold
// neither commas nor quotes.
std::vector<std::vector<std::string>> csvRows(const std::string& text) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> cells;
        std::istringstream fields(line);
        std::string cell;
        while (std::getline(fields, cell, ',')) {
            cells.push_back(cell);
        }
        // std::getline gives no cell after a final comma: "a,b," would yield two cells, and this
        // adds the empty third.
        if (!line.empty() && line.back() == ',') {
            cells.emplace_back();
        }
        rows.push_back(cells);
    }
    return rows;
}

class DiagramCsv : public ::testing::Test {
protected:
    // Must stay above `rows`: members are initialised in the order of their declaration, and the
    // lambda below reads `input`.
    RudderInput input = testdata::firstExample();
    std::vector<std::vector<std::string>> rows = [this] {
        std::ostringstream out;
        writeDiagramCsv(out, calculateLoadDiagram(input));
        return csvRows(out.str());
    }();
};

TEST_F(DiagramCsv, HasEveryPointThenTheLargestMomentAndTheBalanceAngles) {
    ASSERT_FALSE(rows.empty());
    EXPECT_EQ(rows.front(), (std::vector<std::string>{"case", "kind", "angle", "degrees", "force",
                                                      "arm", "moment"}));
    std::map<std::string, int> counts;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 7U) << i;
        ++counts[rows[i][0] + " " + rows[i][1]];
    }
    EXPECT_EQ(counts["ahead point"], 36);
    EXPECT_EQ(counts["astern point"], 36);
    EXPECT_EQ(counts["emergency point"], 20);
    for (const char* c : {"ahead", "astern", "emergency"}) {
        EXPECT_EQ(counts[std::string(c) + " design"], 1) << c;
        EXPECT_EQ(counts[std::string(c) + " largest"], 1) << c;
    }
    EXPECT_EQ(counts["ahead balance"], 1);
    // Looked up with count, since operator[] would insert the missing keys.
    EXPECT_EQ(counts.count("astern balance") + counts.count("emergency balance"), 0U);
}

// Every row that is not a point, as the first example gives them: the
// design rows hold the window's results.
TEST_F(DiagramCsv, SummaryRowsOfTheFirstExample) {
    std::vector<std::vector<std::string>> summary;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        if (rows[i][1] != "point") {
            summary.push_back(rows[i]);
        }
    }
    // The largest moment is judged by its size without the sign: in the emergency case -599.399 at
    // 10 degrees outweighs -65.61401 at the design angle. A balance row has a moment of 0 and
    // leaves force and arm empty.
    const std::vector<std::vector<std::string>> expected = {
        {"ahead", "design", "0.611", "35.008", "123027.6", "0.04828799", "5940.756"},
        {"ahead", "largest", "0.611", "35.008", "123027.6", "0.04828799", "5940.756"},
        {"ahead", "balance", "0.3599445", "20.623", "", "", "0"},
        {"astern", "design", "0.611", "35.008", "46089.05", "-0.701712", "-32341.24"},
        {"astern", "largest", "0.611", "35.008", "46089.05", "-0.701712", "-32341.24"},
        {"emergency", "design", "0.349", "19.996", "22509.94", "-0.002914891", "-65.61401"},
        {"emergency", "largest", "0.1745329", "10", "11052.11", "-0.05423389", "-599.399"},
    };
    EXPECT_EQ(summary, expected);
}

// A path is bytes: those that are not UTF-8 must not make the JSON invalid.
TEST(DiagramJson, KeepsAPathThatIsNotUtf8Valid) {
    std::ostringstream out;
    const LoadDiagram diagram = calculateLoadDiagram(testdata::firstExample());
    writeDiagramJson(out, "tab\there \xFF.rudder", diagram, sizeStock(diagram, 68));
    // The tab comes out as a JSON escape, and the byte FF as the three UTF-8 bytes of the
    // replacement character U+FFFD.
    EXPECT_NE(out.str().find("\"design\": \"tab\\u0009here \xEF\xBF\xBD.rudder\""),
              std::string::npos)
        << out.str().substr(0, 80);
}

} // namespace
} // namespace rudder::cli
