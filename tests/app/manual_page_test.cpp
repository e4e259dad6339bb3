// The manual pages against the help: each page names every command the help
// names, and groff sets each without a warning, so that neither lags behind
// a new command nor shows a stray escape.

#include "app/command_line.h"
#include "app/manual_page.h"
#include "files/standard_streams.h"

#include <array>
#include <cstdio>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using rudder::cli::ManualLanguage;

std::string page(ManualLanguage language) {
    std::ostringstream out;
    rudder::cli::writeManualPage(out, language, "2026-12-24");
    return out.str();
}

// The options of the help's usage lines: "  rudder-loads --calc ФАЙЛ..." gives "--calc".
std::vector<std::string> helpOptions() {
    std::ostringstream help;
    std::ostream& out = rudder::files::standardOutput();
    std::streambuf* const standard = out.rdbuf(help.rdbuf());
    std::array<char*, 2> argv = {const_cast<char*>("rudder-loads"), const_cast<char*>("--help")};
    const int status = rudder::cli::runCommandLine(2, argv.data());
    out.rdbuf(standard);
    EXPECT_EQ(status, 0);
    // Plain searching rather than <regex>, whose headers GCC 12 warns about
    // under the sanitizer build's flags.
    std::vector<std::string> options;
    const std::string text = help.str();
    const std::string usage = "\n  rudder-loads --";
    for (std::size_t at = text.find(usage); at != std::string::npos;
         at = text.find(usage, at + 1)) {
        const std::size_t from = at + usage.size() - 2;
        std::size_t to = from + 2;
        while (to < text.size() && ((text[to] >= 'a' && text[to] <= 'z') || text[to] == '-')) {
            ++to;
        }
        options.push_back(text.substr(from, to - from));
    }
    return options;
}

std::string roffOption(const std::string& option) {
    std::string roff;
    for (const char c : option) {
        roff += c == '-' ? std::string(R"(\-)") : std::string(1, c);
    }
    return roff;
}

struct Language {
    const char* name;
    ManualLanguage language;
};

void PrintTo(const Language& language, std::ostream* out) {
    *out << language.name;
}

class ManualPageTest : public testing::TestWithParam<Language> {};

TEST_P(ManualPageTest, NamesEveryCommandOfTheHelp) {
    const std::string text = page(GetParam().language);
    const std::vector<std::string> options = helpOptions();
    ASSERT_GE(options.size(), 4U) << "the help's usage lines were not found";
    // Read from the help, and so written out here too: a command the help
    // lost would otherwise go unseen on both sides.
    EXPECT_EQ(options, (std::vector<std::string>{"--calc", "--check", "--make-variants", "--report",
                                                 "--note", "--diagram", "--help", "--version"}));
    for (const std::string& option : options) {
        SCOPED_TRACE(option);
        const std::string entry = "\n.B " + roffOption(option);
        const std::size_t at = text.find(entry);
        ASSERT_NE(at, std::string::npos);
        const char after = text[at + entry.size()];
        EXPECT_TRUE(after == ' ' || after == ',' || after == '\n') << "followed by " << after;
        // The entry's purpose, on the next line, is there and is text.
        const std::size_t purpose = text.find('\n', at + 1) + 1;
        EXPECT_NE(text[purpose], '.') << "no purpose after " << option;
        EXPECT_NE(text[purpose], '\n') << "no purpose after " << option;
    }
}

TEST_P(ManualPageTest, GroffSetsItWithoutAWarning) {
    const std::string file = std::string("manual-page-") + GetParam().name + ".1";
    std::ofstream(file, std::ios::binary) << page(GetParam().language);
    if (std::system("groff -v >/dev/null 2>&1") != 0) {
        GTEST_SKIP() << "no groff";
    }
    // -k: the page is UTF-8, read through preconv as man reads it.
    const std::string command = "groff -k -man -Tutf8 -ww -z " + file + " 2>&1";
    const std::unique_ptr<FILE, int (*)(FILE*)> groff(popen(command.c_str(), "r"), pclose);
    ASSERT_TRUE(groff);
    std::string said;
    std::array<char, 256> buffer{};
    while (std::fgets(buffer.data(), buffer.size(), groff.get()) != nullptr) {
        said += buffer.data();
    }
    EXPECT_EQ(said, "");
}

INSTANTIATE_TEST_SUITE_P(Languages, ManualPageTest,
                         testing::Values(Language{"russian", ManualLanguage::russian},
                                         Language{"english", ManualLanguage::english}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
