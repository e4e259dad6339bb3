#include "diagram_writers.h"
#include "example_inputs.h"
#include "number_text.h"

#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace rudder::cli {
namespace {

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
        if (!line.empty() && line.back() == ',') {
            cells.emplace_back();
        }
        rows.push_back(cells);
    }
    return rows;
}

class DiagramCsv : public ::testing::Test {
protected:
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
    EXPECT_EQ(counts.count("astern balance") + counts.count("emergency balance"), 0U);
}

TEST_F(DiagramCsv, TheDesignRowsAreTheWindowsResults) {
    const RudderLoads loads = calculateLoads(input);
    std::map<std::string, std::vector<std::string>> design;
    for (const auto& row : rows) {
        if (row.size() == 7 && row[1] == "design") {
            design[row[0]] = row;
        }
    }
    const std::map<std::string, LoadCase> cases = {{"ahead", LoadCase::Ahead},
                                                   {"astern", LoadCase::Astern},
                                                   {"emergency", LoadCase::Emergency}};
    for (const auto& [key, c] : cases) {
        ASSERT_EQ(design.count(key), 1U) << key;
        EXPECT_EQ(design[key][4], formatSingle(loads[c].force, '.')) << key;
        EXPECT_EQ(design[key][5], formatSingle(loads[c].arm, '.')) << key;
        EXPECT_EQ(design[key][6], formatSingle(loads[c].moment, '.')) << key;
    }
    EXPECT_EQ(design["ahead"][3], "35.008");
    EXPECT_EQ(design["emergency"][2], "0.349");
}

TEST_F(DiagramCsv, NamesTheLargestMomentAndTheBalanceAngle) {
    for (const auto& row : rows) {
        if (row[1] == "largest" && row[0] == "emergency") {
            EXPECT_EQ(row[3], "10");
            EXPECT_EQ(row[6], "-599.399");
        }
        if (row[1] == "balance") {
            EXPECT_EQ(
                row, (std::vector<std::string>{"ahead", "balance", row[2], "20.623", "", "", "0"}));
        }
    }
}

// A path is bytes: those that are not UTF-8 must not make the JSON invalid.
TEST(DiagramJson, KeepsAPathThatIsNotUtf8Valid) {
    std::ostringstream out;
    writeDiagramJson(out, "tab\there \xFF.rudder", calculateLoadDiagram(testdata::firstExample()));
    EXPECT_NE(out.str().find("\"design\": \"tab\\u0009here \xEF\xBF\xBD.rudder\""),
              std::string::npos)
        << out.str().substr(0, 80);
}

} // namespace
} // namespace rudder::cli
