// --calc over files: what it refuses before writing anything, what the exit
// status says, and that a results file is replaced only by a finished one.

#include "cli/calc_command.h"
#include "cli/csv_reader.h"
#include "tests/example_inputs.h"
#include "tests/file_rights.h"
#include "tests/size_limit.h"
#include "tests/test_folder.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace rudder::cli {
namespace {

namespace fs = std::filesystem;

// Builds a table of one header and one row, sixteen cells each: the variant number and the
// example's fifteen inputs. With ',' as delimiter the decimal commas become points, as "1,5" would
// otherwise split into two cells; with ';' they stay as typed.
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

// Standard input taken from fd while it lives.
class StandardInputFrom {
public:
    explicit StandardInputFrom(int fd) : saved_(::dup(STDIN_FILENO)) {
        ::dup2(fd, STDIN_FILENO);
        ::close(fd);
        std::clearerr(stdin);
    }
    ~StandardInputFrom() {
        ::dup2(saved_, STDIN_FILENO);
        ::close(saved_);
        std::clearerr(stdin);
    }
    StandardInputFrom(const StandardInputFrom&) = delete;
    StandardInputFrom& operator=(const StandardInputFrom&) = delete;

private:
    int saved_;
};

std::size_t lines(const std::string& text) {
    return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n'));
}

class CalcFiles : public testdata::TestFolder {
protected:
    CalcFiles() : TestFolder("calc-files-") {}

    std::size_t entries() const {
        const fs::directory_iterator all(dir_);
        return static_cast<std::size_t>(std::distance(begin(all), end(all)));
    }

    static std::string read(const std::string& path) {
        // A file that cannot be opened reads as an empty string, so a comparison with known text
        // also proves that the file exists.
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }

    int run(const CalcRequest& request) {
        // Both streams are emptied first, so after several runs in one test they hold the last
        // run's output alone.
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
    std::ostringstream out_;
    std::ostringstream err_;
};

// Rows calculated on several threads come out byte for byte as on one, in
// their order: good rows, every kind of fault, rows of several chunks, a
// row whose quote stays open, in both formats.
TEST_F(CalcFiles, SeveralThreadsWriteWhatOneWrites) {
    std::string table = "variant;V;N;L;B;T;hval;hv;Dv;Fp;H;br;J;K;z;xi;note\n";
    for (int i = 0; i < 5000; ++i) {
        const std::string xi = i % 40 == 0 ? "0,31" : "0,28";
        const std::string V = i % 200 == 0 ? "семь" : std::to_string(5 + i % 9);
        for (const std::string& cell :
             {std::to_string(i), V, std::string("600000;60;10;3;98;65;1,5;3;2;1,5;1,33;0,25;0,7"),
              xi}) {
            table.append(cell).push_back(';');
        }
        table.append(i % 7 == 0 ? "=1+1" : "ок").push_back('\n');
    }
    table += "5000;7;\"600000;60\n";
    for (const ResultFormat format : {ResultFormat::Csv, ResultFormat::Json}) {
        SCOPED_TRACE(format == ResultFormat::Csv ? "csv" : "json");
        CalcRequest request;
        request.files = {file("many.csv", table)};
        request.format = format;
        EXPECT_EQ(run(request), someFailed);
        const std::string one = out_.str();
        for (const unsigned jobs : {2U, 3U, 8U, 1024U}) {
            SCOPED_TRACE(jobs);
            request.jobs = jobs;
            EXPECT_EQ(run(request), someFailed);
            EXPECT_EQ(out_.str(), one);
        }
    }
}

// A table that the reading thread cuts into blocks reads as one thread
// reads it straight through, wherever the cuts fall: blocks of a byte and
// more, and records handed to the reader whole from a byte on.
struct BlockCase {
    const char* name;
    std::string table;
    // Something the results say, so that no case passes by saying nothing.
    std::string says;
};

TEST_F(CalcFiles, TablesCutIntoBlocksReadAsWhole) {
    const std::string example = firstExampleCsv(',');
    const std::string header = example.substr(0, example.find('\n')) + ",note";
    // The inputs after the variant number, with a comma before them.
    const std::string inputs =
        example.substr(header.size() - 3, example.size() - header.size() + 2);
    // For example, row(2, "z", "\r") is "2,7,600000,…,0.28,z" ended by a carriage return; an empty
    // end leaves the last record without a line break.
    const auto row = [&](int variant, const std::string& note, const char* end = "\n") {
        return std::to_string(variant) + inputs + "," + note + end;
    };
    std::string semicolons = firstExampleCsv(';');
    // The column goes into the header only. The row already there keeps sixteen cells against
    // seventeen, so the table made from it starts with a row that does not line up.
    semicolons.insert(semicolons.find('\n'), ";note");
    semicolons.pop_back();
    const std::string semicolonRow = semicolons.substr(semicolons.find('\n') + 1);
    // 300 KiB in one cell is long, yet has to come through whole. The string below is one byte
    // over the reader's limit, so a record that contains it is too long whatever its other cells
    // hold.
    const std::string longCell(std::size_t{300} * 1024, 'w');
    const std::string overlong(CsvReader::maxRecordBytes + 1, 'x');
    const std::vector<BlockCase> cases = {
        {"headerAlone", header + "\r\n", header + ",forceAhead,"},
        {"quotedLineEnds",
         header + "\n" + row(1, "\"a\nb\"") + row(2, "\"c\r\nd\"") + row(3, "\"e\rf\"")
             + row(4, "\"he said \"\"hi\"\",\nok\"") + row(5, "\"\"\"\"\n\"\"\"") + row(6, "plain"),
         ",\"he said \"\"hi\"\",\nok\",123027.6,"},
        {"carriageReturnsAlone",
         header + "\r" + row(1, "\"x\ry\"", "\r") + "\r" + row(2, "z", "\r") + "3,7\r"
             + row(4, "", "\r"),
         "\"В строке 2 ячейки, в заголовке 17.\"\n4,7,"},
        {"lineBreaksAsWindowsWritesThem",
         header + "\r\n" + row(1, "\"x\r\ny\"", "\r\n") + "\r\n" + row(2, "z", "\r\n")
             + row(3, "\"open", "\r\n") + row(4, "z", "\r\n"),
         "В строке 6 файла «" + path("t.csv") + "» кавычка не закрыта до конца файла"},
        {"openQuoteNearTheEnd",
         header + "\n" + row(1, "a") + row(2, "\"open") + row(3, "b") + row(4, "c", ""),
         "В строке 3 файла «" + path("t.csv") + "» кавычка не закрыта до конца файла"},
        {"openQuoteAfterAQuotedLineBreak",
         header + "\n" + row(1, "a") + "2,\"p\nq\",\"open\n" + row(3, "b"),
         "В строке 3 файла «" + path("t.csv") + "» кавычка не закрыта до конца файла"},
        {"openQuoteOnTheLastLine", header + "\n" + row(1, "a") + row(2, "\"open", ""),
         "В строке 3 файла «" + path("t.csv") + "» кавычка не закрыта до конца файла"},
        {"overlongRecordInACarriageReturnFile",
         header + "\r" + row(1, "a", "\r") + "2,\"" + overlong + "\r" + row(3, "b", "\r")
             + row(4, "\"" + overlong + "\"", "\r") + row(5, "c", "\r"),
         "Строка 5 файла «" + path("t.csv") + "» длиннее 1 МиБ"},
        // Read again from the line after its quote, the rest of the long
        // record is records of its own.
        {"overlongRecordWhoseLinesAreReadAgain",
         header + "\n" + row(1, "\"" + overlong) + "\n2,\"p\n" + "q\"" + inputs.substr(2) + ",x\n"
             + row(3, "a"),
         "\n2,\"p\nq\",600000,"},
        {"longRecordsThatAreWhole",
         header + "\n" + row(1, longCell) + row(2, "\"" + longCell + "\n\"\"\"") + row(3, "a"),
         "," + longCell + ",123027.6,"},
        {"quotesInsideCells",
         header + "\n" + row(1, "a\"b") + row(2, "\"ab\"cd") + row(3, "\"\"") + row(4, "x\"\"y")
             + "5,\"7\"" + inputs.substr(2) + ",n\n",
         ",\"ab\"cd,123027.6,"},
        {"emptyLinesAndNoFinalBreak",
         "\n" + header + "\n\n\n" + row(1, "a") + "\n" + row(2, "b", ""),
         "\n2" + inputs + ",b,123027.6,"},
        {"semicolonsAndDecimalCommas",
         "\xEF\xBB\xBF\r\n" + semicolons + "\n" + semicolonRow + ";\"x;y\"\n" + semicolonRow
             + ";\"p\nq\"\n",
         ";\"x;y\";123027,6;"},
        {"russianCodePage",
         header + "\n" + row(1, "\xC8\xE2\xE0\xED\xEE\xE2") + row(2, "\"\xDF\n\xFF\"")
             + row(3, "\"open \xC1"),
         ",Иванов,123027.6,"},
    };
    // Each pair is the block size, then the length from which records are handed over whole: {2,
    // 16} means blocks of 2 bytes and whole records from 16 bytes. The empty last pair keeps the
    // default sizes.
    BlockSizes sizes[] = {{1, 1}, {2, 16}, {3, 1}, {7, 100}, {64, 4096}, {}};
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        for (const ResultFormat format : {ResultFormat::Csv, ResultFormat::Json}) {
            SCOPED_TRACE(format == ResultFormat::Csv ? "csv" : "json");
            CalcRequest request;
            request.files = {file("t.csv", c.table)};
            request.format = format;
            const int status = run(request);
            // Some cases have error rows and others none, so the status is not fixed here. A usage
            // error is ruled out because a refused table would give the runs below nothing worth
            // comparing.
            EXPECT_NE(status, usageError) << err_.str();
            const std::string one = out_.str();
            // The expected fragments are written as CSV, with its quoting, so the JSON output is
            // only compared between runs.
            if (format == ResultFormat::Csv) {
                EXPECT_NE(one.find(c.says), std::string::npos) << one.substr(0, 2000);
            }
            for (const unsigned jobs : {2U, 3U}) {
                for (const BlockSizes& s : sizes) {
                    SCOPED_TRACE(std::to_string(jobs) + " threads, blocks of "
                                 + std::to_string(s.block) + ", whole records from "
                                 + std::to_string(s.trusted));
                    request.jobs = jobs;
                    request.blocks = s;
                    // The status must match as well as the text, so an error row cannot be lost
                    // from the exit status when threads share the work.
                    EXPECT_EQ(run(request), status);
                    EXPECT_EQ(out_.str(), one);
                }
            }
        }
    }
}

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
        {{good, "/dev/zero"}, results, "«/dev/zero» — это устройство, а не обычный файл"},
        {{file("twice.csv", "variant,V,N, v \n1,7,8,7\n")}, results, "столбец «v» назван дважды"},
        {{file("open.csv", "\"variant,V\n1,7\n")}, results, "(строка 1) не закрыта кавычка"},
        {{good, file("misspelt.csv", "\n;;\nvariant;V;Ship_Class\n1;7;М\n")},
         results,
         "в заголовке файла «" + path("misspelt.csv")
             + "» (строка 3) столбец «Ship_Class» похож на «shipClass»"},
        {{file("result.csv", "variant,V,forceAhead\n1,7,1\n")},
         results,
         "столбец «forceAhead» назван как столбец результатов"},
        {{file("remarks.csv", "remark,V,remark\n1,7,2\n")},
         results,
         "столбец «remark» назван дважды"},
        {{file("marked1251.csv", "\xEF\xBB\xBFvariant;V\n\xC4\xCF;7\n")},
         results,
         "строка 2 файла «" + path("marked1251.csv") + "» не в кодировке UTF-8"},
        {{file("marked.csv", "\r\n\xEF\xBB\xBFV,N\n7,8\n")},
         results,
         "(строка 2) в названии столбца «V» стоит метка порядка байтов"},
        {{good, file("mixed.csv", "variant,V\n\xC4\xCF,7\n\x98,8\n")},
         results,
         "строка 2 файла «" + path("mixed.csv") + "» не в кодировке UTF-8"},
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

TEST_F(CalcFiles, RefusesAFileItHasNoRightToRead) {
    const std::string locked = file("locked.csv", firstExampleCsv(','));
    fs::permissions(locked, fs::perms::none);
    if (!testdata::readingIsRefused(locked)) {
        fs::permissions(locked, fs::perms::owner_all);
        ASSERT_FALSE(testdata::permissionsMustBind()) << "permissions should bind this run";
        GTEST_SKIP() << "this user reads every file";
    }
    CalcRequest request;
    request.files = {locked};
    EXPECT_EQ(run(request), usageError);
    EXPECT_EQ(err_.str(), "rudder-loads: файл «" + locked + "» недоступен: нет права на чтение\n");
    fs::permissions(locked, fs::perms::owner_all);
}

// A row the reader could not keep, or whose cells do not line up with the
// header, is an error row that keeps what cells it has; the rows after it
// are calculated, and the results stay a table.
TEST_F(CalcFiles, WritesAnErrorRowForARowItCannotReadAndGoesOn) {
    const std::string example = firstExampleCsv(',');
    const std::string header = example.substr(0, example.find('\n'));
    // Begins at the comma after the variant number and stops before the line break, so that each
    // row below can put its own number in front.
    const std::string row = example.substr(header.size() + 2, example.size() - header.size() - 3);
    const std::string table =
        header + "\n1" + row + "\n2,\"7\n3" + row + "\r4" + row + ",лишнее\r\n5,7\n6" + row + "\n";
    const std::string a = file("a.csv", table);
    CalcRequest request;
    request.files = {a};
    EXPECT_EQ(run(request), someFailed);

    std::istringstream back(out_.str());
    // The results are read back with the same reader, so a quote or line break written badly would
    // shift the rows and show as a wrong variant or width.
    CsvReader reader(back);
    std::vector<std::string> cells;
    ASSERT_TRUE(reader.next(cells));
    const std::size_t width = cells.size();
    const std::vector<std::pair<std::string, std::string>> expected = {
        {"1", ""},
        {"2",
         "В строке 3 файла «" + a + "» кавычка не закрыта до конца файла; строка не прочитана."},
        {"3", ""},
        {"4", "В строке 17 ячеек, в заголовке 16."},
        {"5", "В строке 2 ячейки, в заголовке 16."},
        {"6", ""},
    };
    for (const auto& [variant, error] : expected) {
        SCOPED_TRACE(variant);
        ASSERT_TRUE(reader.next(cells));
        EXPECT_FALSE(reader.unclosedQuote());
        ASSERT_EQ(cells.size(), width);
        EXPECT_EQ(cells.front(), variant);
        EXPECT_EQ(cells.back(), error);
        // The last ten columns are nine results and the error, so width - 10 is forceAhead. It
        // must be empty exactly when the row has an error.
        EXPECT_EQ(cells[width - 10].empty(), !error.empty()) << "forceAhead";
    }
    EXPECT_FALSE(reader.next(cells));
}

// Only a text is a table: a design in UTF-16 or a picture named as a design
// is for the design reader to refuse in its own words.
TEST_F(CalcFiles, TellsADesignFromATableByItsContent) {
    CalcRequest request;
    // The explicit lengths keep the zero bytes, at which a string made from a bare literal would
    // end. The last file has a design's extension but holds text, so it must be read as a table.
    request.files = {
        file("bom.rudder", std::string("\xFF\xFE{\0\n\0", 6)),
        file("no-bom.rudder", std::string("{\0\"\0f\0", 6)),
        file("picture.rudder", std::string("\x89PNG\r\n\x1A\n\0\0\0\rIHDR", 16)),
        file("table.rudder", "\xEF\xBB\xBFvariant,V\n1,7\n"),
    };
    request.format = ResultFormat::Json;
    EXPECT_EQ(run(request), someFailed) << err_.str();
    const std::string text = out_.str();
    for (const char* design : {"bom.rudder", "no-bom.rudder", "picture.rudder"}) {
        EXPECT_NE(text.find("Файл «" + path(design) + "» не является проектом."), std::string::npos)
            << design;
    }
    EXPECT_NE(text.find(R"({"variant": "1", "V": "7")"), std::string::npos) << text;
}

// The table is read as it was when its header was: a file put in its place
// meanwhile is not read under the first one's columns.
TEST_F(CalcFiles, ReadsTheFileWhoseHeaderItRead) {
    const std::string table = file("b.csv", firstExampleCsv(','));
    const DesignLoader loadDesign = loader_;
    // The loader serves as a hook into the middle of a run. The design stands first in the list,
    // so by the time it is loaded the table's header has been read but its rows have not. The
    // original loader is copied beforehand, as the new one calls it.
    loader_ = [&](const std::string& design) {
        std::ofstream(path("new.csv")) << "other,V\nx,1\n";
        fs::rename(path("new.csv"), table);
        return loadDesign(design);
    };
    CalcRequest request;
    request.files = {file("good.rudder", "{}"), table};
    request.format = ResultFormat::Json;
    EXPECT_EQ(run(request), allCalculated) << err_.str();
    const std::string text = out_.str();
    EXPECT_EQ(text.find("other"), std::string::npos) << text;
    // One result comes from the design and one from the table's original row, so the second search
    // starts past the first hit.
    EXPECT_NE(text.find("123027.6", text.find("123027.6") + 1), std::string::npos) << "twice";
    // Proves that the swap did take place during the run; otherwise the checks above would pass
    // without testing anything.
    EXPECT_EQ(read(table), "other,V\nx,1\n");
}

TEST_F(CalcFiles, MixesTablesOfOtherColumnsOnlyInJson) {
    CalcRequest request;
    // The CSV run in RefusesBeforeWritingAnything rejects such a pair of headers. In JSON each row
    // names its own columns, so the short table goes through, and its row gets null results
    // because the other inputs are absent.
    request.files = {file("a.csv", firstExampleCsv(',')), file("b.csv", "variant,V\n1,7\n")};
    request.format = ResultFormat::Json;
    EXPECT_EQ(run(request), someFailed);
    EXPECT_NE(out_.str().find("\"variant\": \"1\", \"V\": \"7\", \"forceAhead\": null"),
              std::string::npos);
}

// A number whose separator the table cannot mean is its row's error, named
// by its column; the other rows are calculated.
TEST_F(CalcFiles, NumbersWithTheOtherSeparatorAreTheirRowsError) {
    std::string table = firstExampleCsv(';');
    const std::string row = table.substr(table.find('\n') + 1);
    std::string grouped = row;
    grouped.replace(grouped.find("600000"), 6, "600.000");
    table += grouped + row;
    CalcRequest request;
    request.files = {file("grouped.csv", table)};
    request.format = ResultFormat::Json;
    EXPECT_EQ(run(request), someFailed);
    EXPECT_NE(out_.str().find("\"N\": \"600.000\", \"L\": \"60\""), std::string::npos);
    EXPECT_NE(out_.str().find("\"error\": \"Столбец «N»: «600.000» не прочитано как число: в "
                              "этой таблице (ячейки через «;») дробную часть отделяет запятая, а "
                              "разряды ничем не разделяются.\"}"),
              std::string::npos)
        << out_.str();
    const std::string results = out_.str();
    std::size_t calculated = 0;
    for (std::size_t at = results.find("\"error\": null"); at != std::string::npos;
         at = results.find("\"error\": null", at + 1)) {
        ++calculated;
    }
    EXPECT_EQ(calculated, 2U) << results;
}

// Excel saves the empty rows within its table's range as delimiters alone:
// they are no variants, on one thread or several.
TEST_F(CalcFiles, SkipsTheEmptyRowsASpreadsheetSaves) {
    const std::string example = firstExampleCsv(';');
    const std::string header = example.substr(0, example.find('\n') + 1);
    const std::string row = example.substr(header.size());
    const std::string table = ";;;;\r\n" + header + ";;;;;;;;;;;;;;;;\r\n" + row + ";\n" + row
                              + ";;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;;\n;;";
    CalcRequest request;
    request.files = {file("excel.csv", table)};
    for (const unsigned jobs : {1U, 3U}) {
        SCOPED_TRACE(jobs);
        request.jobs = jobs;
        request.blocks = {8, 16};
        EXPECT_EQ(run(request), allCalculated) << out_.str();
        const std::string results = out_.str();
        EXPECT_EQ(std::count(results.begin(), results.end(), '\n'), 3) << results;
    }
}

TEST_F(CalcFiles, StatusTellsWhetherEveryDesignGaveResults) {
    CalcRequest request;
    request.files = {file("good.rudder", "{}"), file("a.csv", firstExampleCsv(';'))};
    request.format = ResultFormat::Json;
    EXPECT_EQ(run(request), allCalculated) << err_.str();
    EXPECT_TRUE(err_.str().empty());

    // Adds one refused design to files that had all succeeded, which alone must turn the status to
    // someFailed. Its row keeps the file name and has empty inputs.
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
              "forceEmergency,armEmergency,momentEmergency,warning,error");
    EXPECT_NE(text.find(",7,600000,60,10,3,98,65,1.5,3,2,1.5,1.33,0.25,0.7,0.28,side,O,false,"
                        "123027.6,"),
              std::string::npos)
        << text;
}

// Excel knows UTF-8 by its byte order mark: a table that came from Excel,
// marked or in the Russian code page, gets its results marked.
TEST_F(CalcFiles, MarksUtf8WhereTheTableCameFromExcel) {
    std::string russian = firstExampleCsv(';');
    // Seven bytes replace the seven of "variant": the Russian word in Windows-1251, one byte a
    // letter. The results must give it back in UTF-8, two bytes a letter, behind the mark.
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
        // The first table has no mark and is plain ASCII, so its results must start directly with
        // the header; comparing from position 0 catches a mark added there.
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
    // The table and the results file are the two entries.
    EXPECT_EQ(entries(), 2U) << "no temporary file left";

    // A dash as output sends the results to the stream instead of a file.
    request.output = "-";
    EXPECT_EQ(run(request), allCalculated);
    EXPECT_NE(out_.str().find("123027.6"), std::string::npos);
    EXPECT_FALSE(fs::exists(dir_ / "-"));
}

// More tables than the process has descriptors (ulimit -n): each is read in
// its turn and closed, and every one of them gives its rows.
TEST_F(CalcFiles, ReadsMoreTablesThanItHasDescriptors) {
    CalcRequest request;
    for (int i = 0; i < 150; ++i) {
        request.files.push_back(file(std::to_string(i) + ".csv", firstExampleCsv(',')));
    }
    request.output = path("results.csv");
    for (const unsigned jobs : {1U, 3U}) {
        SCOPED_TRACE(jobs);
        request.jobs = jobs;
        int status = 0;
        {
            const testdata::DescriptorLimit limit(64);
            status = run(request);
        }
        EXPECT_EQ(status, allCalculated) << err_.str();
        EXPECT_EQ(lines(read(request.output)), 151U);
    }
}

// So few descriptors that one table at a time is all the run can hold
// beside the output: still every table gives its rows.
TEST_F(CalcFiles, ReadsTablesOneAtATimeWithBarelyAnyDescriptors) {
    CalcRequest request;
    for (int i = 0; i < 20; ++i) {
        request.files.push_back(file(std::to_string(i) + ".csv", firstExampleCsv(',')));
    }
    request.output = path("results.csv");
    int status = 0;
    {
        // Room for one table and the output.
        const testdata::DescriptorLimit limit(testdata::limitLeavingFreeDescriptors(2));
        status = run(request);
    }
    EXPECT_EQ(status, allCalculated) << err_.str();
    EXPECT_EQ(lines(read(request.output)), 21U);
}

// A table closed after its header, for want of descriptors, and replaced
// by another file before its turn, is never read under the first one's
// columns: the run is refused and the earlier results stay.
TEST_F(CalcFiles, ATableClosedUntilItsTurnMustBeTheSameFile) {
    const std::string results = file("results.csv", "earlier results");
    CalcRequest request;
    request.files = {file("good.rudder", "{}")};
    for (int i = 0; i < 60; ++i) {
        request.files.push_back(file(std::to_string(i) + ".csv", firstExampleCsv(',')));
    }
    request.format = ResultFormat::Json;
    request.output = results;
    const std::string last = request.files.back();
    const DesignLoader loadDesign = loader_;
    loader_ = [&](const std::string& design) {
        std::ofstream(path("new.csv")) << "other,V\nx,1\n";
        fs::rename(path("new.csv"), last);
        return loadDesign(design);
    };
    int status = 0;
    {
        const testdata::DescriptorLimit limit(40);
        status = run(request);
    }
    EXPECT_EQ(status, usageError);
    EXPECT_EQ(err_.str(),
              "rudder-loads: файл «" + last + "» изменился, пока считались таблицы перед ним\n");
    EXPECT_EQ(read(results), "earlier results");
}

// Standard input redirected from a file is read from where it stood, and
// whole however large, as the file itself would be; a socket handed over as
// standard input is read as it comes.
TEST_F(CalcFiles, StandardInputIsReadWhateverItComesFrom) {
    // Rows with a long note each, past what a pipe may bring.
    const std::string table = firstExampleCsv(',');
    const std::size_t headerEnd = table.find('\n');
    std::string header = table.substr(0, headerEnd);
    header += ",note\n";
    std::string longRow = table.substr(headerEnd + 1, table.size() - headerEnd - 2);
    longRow += ',';
    longRow.append(1000000, 'n');
    longRow += '\n';
    std::string large = "skipped by the caller\n" + header;
    while (large.size() <= (std::size_t{66} << 20)) {
        large += longRow;
    }
    const std::string stored = file("large.csv", large);
    CalcRequest request;
    request.files = {"-"};
    {
        const int fd = ::open(stored.c_str(), O_RDONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::lseek(fd, 22, SEEK_SET), 22);
        const StandardInputFrom in(fd);
        EXPECT_EQ(run(request), allCalculated) << err_.str();
    }
    EXPECT_EQ(err_.str(), "");
    EXPECT_EQ(lines(out_.str()), lines(large) - 1);
    EXPECT_EQ(out_.str().find("skipped"), std::string::npos);

    int ends[2];
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, ends), 0);
    std::thread sender([&] {
        const std::string bytes = firstExampleCsv(',');
        EXPECT_EQ(::write(ends[0], bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
        ::close(ends[0]);
    });
    {
        const StandardInputFrom in(ends[1]);
        EXPECT_EQ(run(request), allCalculated) << err_.str();
    }
    sender.join();
    EXPECT_EQ(lines(out_.str()), 2U);
    EXPECT_NE(out_.str().find("123027.6"), std::string::npos);
}

// A disk that fills up part way through a long table: said as such, in one
// line, and the earlier results stay whole.
TEST_F(CalcFiles, AFullDiskIsToldAndLeavesTheEarlierResults) {
    std::string table = firstExampleCsv(',');
    const std::string row = table.substr(table.find('\n') + 1);
    // Makes 2001 rows of about 56 bytes each, some 112 KB of inputs that the results repeat, so
    // the 8192 bytes allowed below run out long before the table ends.
    for (int i = 0; i < 2000; ++i) {
        table += row;
    }
    CalcRequest request;
    request.files = {file("a.csv", table)};
    request.output = file("results.csv", "earlier results");
    int status = 0;
    {
        // The table and the earlier results are written before the limit exists, so it affects the
        // run alone. The block ends the limit before the checks.
        const testdata::FileSizeLimit limit(8192);
        status = run(request);
    }
    // A failed write counts as a usage error, not as someFailed, although every row could be
    // calculated.
    EXPECT_EQ(status, usageError);
    EXPECT_EQ(err_.str(), "rudder-loads: файл «" + request.output
                              + "» не удаётся записать: файл записан не целиком (возможно, "
                                "диск заполнен)\n");
    EXPECT_EQ(read(request.output), "earlier results");
    EXPECT_EQ(entries(), 2U) << "no temporary file left";
}

// Refuses every write, as a pipe whose reader has gone, with the errno given.
class RefusingBuffer : public std::streambuf {
public:
    explicit RefusingBuffer(int error) : error_(error) {}

protected:
    int_type overflow(int_type /*c*/) override { return refuse(), traits_type::eof(); }
    std::streamsize xsputn(const char* /*s*/, std::streamsize /*n*/) override {
        return refuse(), 0;
    }

private:
    void refuse() const {
        if (error_ != 0) {
            errno = error_;
        }
    }
    int error_;
};

// Once the output refuses a write, nothing more is read or calculated: the
// designs after a long table are never loaded, on one thread or several,
// whether the output is standard output or a file.
TEST_F(CalcFiles, AFailedWriteStopsTheWork) {
    std::string table = firstExampleCsv(',');
    const std::string row = table.substr(table.find('\n') + 1);
    for (int i = 0; i < 3000; ++i) {
        table += row;
    }
    const std::string tablePath = file("a.csv", table);
    const std::string design = file("good.rudder", "{}");
    const std::string results = path("results.json");
    struct Case {
        const char* name;
        bool toFile;
        int error; // of the refusing standard output
        std::string message;
    };
    const Case cases[] = {
        {"closed pipe", false, EPIPE,
         "стандартный вывод не удаётся записать: читающая сторона канала закрыта"},
        {"full disk", false, ENOSPC,
         "стандартный вывод не удаётся записать: файл записан не целиком (возможно, диск "
         "заполнен)"},
        {"stream without a file", false, 0, "результаты не удалось вывести"},
        {"file on a full disk", true, 0,
         "файл «" + results
             + "» не удаётся записать: файл записан не целиком (возможно, диск "
               "заполнен)"},
    };
    for (const Case& c : cases) {
        for (const unsigned jobs : {1U, 4U}) {
            SCOPED_TRACE(std::string(c.name) + ", " + std::to_string(jobs) + " threads");
            CalcRequest request;
            request.files = {tablePath};
            request.files.insert(request.files.end(), 50, design);
            request.format = ResultFormat::Json;
            request.jobs = jobs;
            request.blocks.block = 4096;
            std::size_t loaded = 0;
            const DesignLoader counting = [&](const std::string& p) {
                ++loaded;
                return loader_(p);
            };
            RefusingBuffer refusing(c.error);
            std::ostream out(&refusing);
            std::ostringstream err;
            int status = 0;
            if (c.toFile) {
                request.output = results;
                const testdata::FileSizeLimit limit(8192);
                status = runCalc(request, counting, out, err);
            } else {
                status = runCalc(request, counting, out, err);
            }
            EXPECT_EQ(status, usageError);
            EXPECT_EQ(err.str(), "rudder-loads: " + c.message + "\n");
            EXPECT_EQ(loaded, 0U);
            EXPECT_FALSE(fs::exists(results));
        }
    }
}

} // namespace
} // namespace rudder::cli
