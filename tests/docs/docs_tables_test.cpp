// The tables of fields and choices in README.md and docs/design-file.md say
// what the program's own tables say: a key, a caption or a spelling changed
// on one side only fails here.

#include "cli/variants.h"
#include "core/choices.h"
#include "core/fields.h"
#include "core/title_page.h"

#include <algorithm>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace rudder {
namespace {

std::string sourceFile(const std::string& path) {
    std::ifstream in(std::string(RUDDER_SOURCE_DIR) + "/" + path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

using Cells = std::vector<std::string>;

// A key as the documents set it, in a code span.
std::string code(std::string_view key) {
    std::string out(1, '`');
    out += key;
    out += '`';
    return out;
}

std::string trimmedCell(const std::string& cell) {
    const auto first = cell.find_first_not_of(' ');
    const auto last = cell.find_last_not_of(' ');
    return first == std::string::npos ? std::string() : cell.substr(first, last - first + 1);
}

// The rows of the Markdown table whose header row begins with `header`,
// each row's cells without the bars; none where there is no such table.
std::vector<Cells> markdownTable(const std::string& text, const std::string& header) {
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line) && !line.starts_with(header)) {
    }
    std::vector<Cells> rows;
    std::getline(lines, line); // |---|---|
    while (std::getline(lines, line) && line.starts_with('|')) {
        Cells cells;
        std::size_t from = 1;
        for (std::size_t bar = line.find('|', from); bar != std::string::npos;
             bar = line.find('|', from)) {
            cells.push_back(trimmedCell(line.substr(from, bar - from)));
            from = bar + 1;
        }
        rows.push_back(cells);
    }
    return rows;
}

// Every `code` span of a cell, JSON's quotes taken off.
std::vector<std::string> codeSpans(const std::string& cell) {
    std::vector<std::string> spans;
    for (std::size_t open = cell.find('`'); open != std::string::npos;) {
        const std::size_t close = cell.find('`', open + 1);
        std::string span = cell.substr(open + 1, close - open - 1);
        if (span.size() >= 2 && span.front() == '"' && span.back() == '"') {
            span = span.substr(1, span.size() - 2);
        }
        spans.push_back(span);
        open = cell.find('`', close + 1);
    }
    std::sort(spans.begin(), spans.end());
    return spans;
}

// A choice as a document may tell it: its key, the design file's words, and
// every spelling a variants table takes, where the lists name them one by one.
struct ChoiceWords {
    std::string key;
    std::vector<std::string> words;
    std::vector<std::string> listed;
};

template <typename T, std::size_t N> ChoiceWords wordsOf(const Choice<T, N>& choice) {
    ChoiceWords out{std::string(choice.key), {}, {}};
    for (const ChoiceSpelling<T>& s : choice.spellings) {
        out.words.emplace_back(s.word);
        out.listed.emplace_back(s.word);
        for (const std::string_view alias : s.aliases) {
            if (!alias.empty() && choice.aliasNote.empty()) {
                out.listed.emplace_back(alias);
            }
        }
    }
    std::sort(out.words.begin(), out.words.end());
    std::sort(out.listed.begin(), out.listed.end());
    return out;
}

std::vector<ChoiceWords> everyChoice() {
    std::vector<ChoiceWords> out;
    forEachChoice([&](const auto& choice) { out.push_back(wordsOf(choice)); });
    return out;
}

const Cells* rowOf(const std::vector<Cells>& rows, const std::string& key) {
    for (const Cells& row : rows) {
        if (!row.empty() && row[0] == code(key)) {
            return &row;
        }
    }
    return nullptr;
}

TEST(DocsTables, TheReadmesChoiceColumnsListEverySpellingATableTakes) {
    const std::vector<Cells> rows = markdownTable(sourceFile("README.md"), "| column | values");
    ASSERT_EQ(rows.size(), everyChoice().size());
    for (const ChoiceWords& choice : everyChoice()) {
        const Cells* row = rowOf(rows, choice.key);
        ASSERT_NE(row, nullptr) << choice.key;
        EXPECT_EQ(codeSpans(row->at(1)), choice.listed) << choice.key;
    }
}

TEST(DocsTables, TheDesignFilesMembersNameTheChoicesWords) {
    const std::vector<Cells> rows =
        markdownTable(sourceFile("docs/design-file.md"), "| key | JSON type |");
    for (const ChoiceWords& choice : everyChoice()) {
        const Cells* row = rowOf(rows, choice.key);
        ASSERT_NE(row, nullptr) << choice.key;
        const std::vector<std::string> spans = codeSpans(row->at(2));
        if (row->at(1) == "boolean") { // JSON's true and false, one of them named
            EXPECT_FALSE(spans.empty()) << choice.key;
            for (const std::string& span : spans) {
                EXPECT_TRUE(std::ranges::count(choice.words, span)) << choice.key << ": " << span;
            }
        } else {
            EXPECT_EQ(spans, choice.words) << choice.key;
        }
    }
}

// Each input in the table's order, under its key and its caption (the symbol
// may follow), with a unit exactly where the field has one.
TEST(DocsTables, TheDesignFilesInputsAreTheFieldsInTheirOrder) {
    const std::vector<Cells> rows =
        markdownTable(sourceFile("docs/design-file.md"), "| key | field | unit |");
    ASSERT_EQ(rows.size(), inputFields.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const FieldFacts& f = inputFields[i];
        const Cells& row = rows[i];
        ASSERT_EQ(row.size(), 3u);
        EXPECT_EQ(row[0], code(f.key));
        const std::string caption(f.caption);
        EXPECT_TRUE(row[1] == caption || row[1] == caption + " " + std::string(f.symbol.letter))
            << f.key << ": " << row[1];
        EXPECT_EQ(row[2].starts_with("none"), f.unit.empty()) << f.key << ": " << row[2];
    }
}

TEST(DocsTables, TheDesignFilesTitlePageIsTheTablesFieldsInTheirOrder) {
    const std::vector<Cells> rows =
        markdownTable(sourceFile("docs/design-file.md"), "| key | caption |");
    ASSERT_EQ(rows.size(), titleFields.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ASSERT_EQ(rows[i].size(), 2u);
        EXPECT_EQ(rows[i][0], code(titleFields[i].key));
        EXPECT_EQ(rows[i][1], titleFields[i].caption);
    }
}

TEST(DocsTables, TheReadmeNamesTheInputColumnsInTheirOrder) {
    const std::string readme = sourceFile("README.md");
    const std::string opening = "under the names of the design file (";
    const std::size_t from = readme.find(opening);
    ASSERT_NE(from, std::string::npos);
    const std::size_t to = readme.find(';', from);
    std::vector<std::string> named;
    const std::string list = readme.substr(from + opening.size(), to - from - opening.size());
    for (std::size_t open = list.find('`'); open != std::string::npos;) {
        const std::size_t close = list.find('`', open + 1);
        named.push_back(list.substr(open + 1, close - open - 1));
        open = list.find('`', close + 1);
    }
    std::vector<std::string> keys;
    keys.reserve(inputFields.size());
    for (const FieldFacts& f : inputFields) {
        keys.emplace_back(f.key);
    }
    EXPECT_EQ(named, keys);
}

// The columns a results table has after its inputs, in their order, each
// with its unit in English where it has one (none for the texts).
TEST(DocsTables, TheReadmesResultColumnsAreThoseWrittenInTheirOrder) {
    const std::vector<Cells> rows =
        markdownTable(sourceFile("README.md"), "| result column | unit |");
    std::vector<std::pair<std::string_view, std::string_view>> columns;
    columns.reserve(resultFields.size() + cli::stockColumns.size() + 2);
    for (const ResultFacts& r : resultFields) {
        columns.emplace_back(r.key, r.unit);
    }
    for (const cli::StockColumn& c : cli::stockColumns) {
        columns.emplace_back(c.key, c.unit);
    }
    columns.emplace_back(cli::warningColumn, "");
    columns.emplace_back(cli::errorColumn, "");
    const std::map<std::string_view, std::string> english = {
        {"Н", "N"}, {"м", "m"}, {"Н·м", "N·m"}, {"мм", "mm"}, {"Вт", "W"}, {"", "none"}};
    ASSERT_EQ(rows.size(), columns.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto& [key, unit] = columns[i];
        ASSERT_GE(rows[i].size(), 2U);
        EXPECT_EQ(rows[i][0], code(key));
        ASSERT_TRUE(english.contains(unit)) << key << ": a unit the test has no word for";
        EXPECT_EQ(rows[i][1], english.at(unit)) << key;
    }
}

} // namespace
} // namespace rudder
