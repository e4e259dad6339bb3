// --calc over files: what it refuses before writing anything, what the exit
// status says, and that a results file is replaced only by a finished one.

#include "calc_command.h"
#include "example_inputs.h"
#include "size_limit.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace rudder::cli {
namespace {

namespace fs = std::filesystem;

std::string firstExampleCsv(char delimiter) {
    std::string header = "variant";
    std::string row = "1";
    for (const testdata::ExampleField& f : testdata::firstWorkedExample.fields) {
        header += delimiter + std::string(fieldKey(f.field));
        std::string text = f.typed;
        if (delimiter == ',') {
            std::replace(text.begin(), text.end(), ',', '.');
        }
        row += delimiter + text;
    }
    return header + "\n" + row + "\n";
}

class CalcFiles : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::current_path()
               / ("calc-files-"
                  + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    std::string file(const std::string& name, const std::string& content) const {
        const fs::path path = dir_ / name;
        std::ofstream(path, std::ios::binary) << content;
        return path.string();
    }
    std::string path(const std::string& name) const { return (dir_ / name).string(); }
    std::size_t entries() const {
        const fs::directory_iterator all(dir_);
        return static_cast<std::size_t>(std::distance(begin(all), end(all)));
    }

    static std::string read(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    int run(const CalcRequest& request) {
        out_.str({});
        err_.str({});
        return runCalc(request, loader_, out_, err_);
    }

    // Design files by name: "good.rudder" is the first worked example, any
    // other is refused.
    DesignLoader loader_ = [](const std::string& p) {
        if (fs::path(p).filename() != "good.rudder") {
            return DesignLoad{std::nullopt, "Файл «" + p + "» не является проектом."};
        }
        Design d;
        for (const testdata::ExampleField& f : testdata::firstWorkedExample.fields) {
            d.text(f.field) = f.typed;
            std::replace(d.text(f.field).begin(), d.text(f.field).end(), ',', '.');
        }
        return DesignLoad{d, {}};
    };
    fs::path dir_;
    std::ostringstream out_;
    std::ostringstream err_;
};

TEST_F(CalcFiles, RefusesBeforeWritingAnything) {
    const std::string good = file("good.csv", firstExampleCsv(','));
    const std::string other = file("other.csv", "variant,V\n1,7\n");
    const std::string results = file("results.csv", "earlier results");
    struct Refusal {
        std::vector<std::string> files;
        std::string output;
        std::string says;
    };
    const std::vector<Refusal> refusals = {
        {{good, path("missing.csv")}, results, "не найден"},
        {{good, dir_.string()}, results, "это папка"},
        {{good, file("empty.csv", "")}, results, "нет строки заголовка"},
        {{file("names.csv", "student,mark\nИванов,5\n")}, results, "нет ни одного столбца"},
        {{good, other}, results, "не совпадают"},
        {{good}, good, "совпадает с входным файлом"},
        {{good}, path("no-such-folder/results.csv"), "не удаётся записать: папки"},
    };
    for (const Refusal& r : refusals) {
        CalcRequest request;
        request.files = r.files;
        request.output = r.output;
        EXPECT_EQ(run(request), usageError) << r.says;
        EXPECT_NE(err_.str().find(r.says), std::string::npos) << err_.str();
        EXPECT_EQ(err_.str().find('\n'), err_.str().size() - 1) << "one line";
        EXPECT_EQ(read(results), "earlier results") << r.says;
    }
    EXPECT_EQ(read(good), firstExampleCsv(','));
}

TEST_F(CalcFiles, MixesTablesOfOtherColumnsOnlyInJson) {
    CalcRequest request;
    request.files = {file("a.csv", firstExampleCsv(',')), file("b.csv", "variant,V\n1,7\n")};
    request.format = ResultFormat::Json;
    EXPECT_EQ(run(request), someFailed);
    EXPECT_NE(out_.str().find("\"variant\": \"1\", \"V\": \"7\", \"forceAhead\": null"),
              std::string::npos);
}

TEST_F(CalcFiles, StatusTellsWhetherEveryDesignGaveResults) {
    CalcRequest request;
    request.files = {file("good.rudder", "{}"), file("a.csv", firstExampleCsv(';'))};
    request.format = ResultFormat::Json;
    EXPECT_EQ(run(request), allCalculated) << err_.str();
    EXPECT_TRUE(err_.str().empty());

    request.files.push_back(file("broken.rudder", "{"));
    EXPECT_EQ(run(request), someFailed);
    EXPECT_NE(out_.str().find("\"file\": \"" + path("broken.rudder") + "\", \"V\": \"\""),
              std::string::npos)
        << out_.str();
    EXPECT_NE(out_.str().find("не является проектом"), std::string::npos);
}

TEST_F(CalcFiles, DesignFilesGiveTheirInputsAsColumns) {
    CalcRequest request;
    request.files = {file("good.rudder", "{}")};
    EXPECT_EQ(run(request), allCalculated);
    const std::string text = out_.str();
    EXPECT_EQ(text.substr(0, text.find('\n')),
              "file,V,N,L,B,T,hval,hv,Dv,Fp,H,br,J,K,z,xi,placement,shipClass,aboveWater,"
              "forceAhead,armAhead,momentAhead,forceAstern,armAstern,momentAstern,"
              "forceEmergency,armEmergency,momentEmergency,error");
    EXPECT_NE(text.find(",7,600000,60,10,3,98,65,1.5,3,2,1.5,1.33,0.25,0.7,0.28,side,O,false,"
                        "123027.6,"),
              std::string::npos)
        << text;
}

// Excel knows UTF-8 by its byte order mark: a table that came from Excel,
// marked or in the Russian code page, gets its results marked.
TEST_F(CalcFiles, MarksUtf8WhereTheTableCameFromExcel) {
    std::string russian = firstExampleCsv(';');
    russian.replace(russian.find("variant"), 7, "\xE2\xE0\xF0\xE8\xE0\xED\xF2"); // вариант
    // Each table and how its results begin.
    const std::vector<std::pair<std::string, std::string>> tables = {
        {firstExampleCsv(';'), "variant;"},
        {"\xEF\xBB\xBF" + firstExampleCsv(';'), "\xEF\xBB\xBFvariant;"},
        {russian, "\xEF\xBB\xBFвариант;"},
    };
    for (const auto& [table, start] : tables) {
        SCOPED_TRACE(start);
        out_.str({});
        CalcRequest request;
        request.files = {file("a.csv", table)};
        EXPECT_EQ(run(request), allCalculated);
        EXPECT_EQ(out_.str().substr(0, start.size()), start);
    }
}

TEST_F(CalcFiles, ReplacesTheResultsFileOnlyWhenFinished) {
    const std::string results = file("results.csv", "earlier results");
    CalcRequest request;
    request.files = {file("a.csv", firstExampleCsv(','))};
    request.output = results;
    EXPECT_EQ(run(request), allCalculated);
    EXPECT_TRUE(out_.str().empty());
    EXPECT_NE(read(results).find("123027.6"), std::string::npos);
    EXPECT_EQ(entries(), 2U) << "no temporary file left";

    request.output = "-";
    EXPECT_EQ(run(request), allCalculated);
    EXPECT_NE(out_.str().find("123027.6"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "-"));
}

// A disk that fills up part way through a long table: said as such, in one
// line, and the earlier results stay whole.
TEST_F(CalcFiles, AFullDiskIsToldAndLeavesTheEarlierResults) {
    std::string table = firstExampleCsv(',');
    const std::string row = table.substr(table.find('\n') + 1);
    for (int i = 0; i < 2000; ++i) {
        table += row;
    }
    CalcRequest request;
    request.files = {file("a.csv", table)};
    request.output = file("results.csv", "earlier results");
    int status = 0;
    {
        const testdata::FileSizeLimit limit(8192);
        status = run(request);
    }
    EXPECT_EQ(status, usageError);
    EXPECT_EQ(err_.str(), "rudder-loads: файл «" + request.output
                              + "» не удаётся записать: файл записан не целиком (возможно, "
                                "диск заполнен)\n");
    EXPECT_EQ(read(request.output), "earlier results");
    EXPECT_EQ(entries(), 2U) << "no temporary file left";
}

} // namespace
} // namespace rudder::cli
