#include "calc_command.h"

#include "csv_reader.h"
#include "input_faults.h"
#include "result_writers.h"
#include "variants.h"
#include "whole_file.h"

#include <filesystem>
#include <fstream>
#include <memory>
#include <string_view>
#include <system_error>

namespace rudder::cli {

namespace {

namespace fs = std::filesystem;

// What the first look at a file found.
struct Source {
    std::string path;
    bool design = false;
    std::vector<std::string> columns;
    char delimiter = ',';
    CsvReader::Encoding encoding = CsvReader::Encoding::Utf8;
};

// A failure that ends the run with status 2, before or while writing.
struct UsageFailure {
    std::string message;
};

std::string quoted(const std::string& path) {
    return "«" + path + "»";
}

bool looksLikeDesign(std::istream& in) {
    char start[3] = {};
    in.read(start, 3);
    if (std::string_view(start, static_cast<std::size_t>(in.gcount())) != "\xEF\xBB\xBF") {
        in.clear();
        in.seekg(0); // no byte order mark: the first character counts
    }
    char c = 0;
    while (in.get(c)) {
        if (c != ' ' && c != '\t' && c != '\r' && c != '\n') {
            return c == '{';
        }
    }
    return false;
}

std::ifstream openInput(const std::string& path) {
    std::ifstream in;
    if (const std::optional<std::string> fault = openInputFile(path, in)) {
        throw UsageFailure{*fault};
    }
    return in;
}

Source inspect(const std::string& path) {
    Source source;
    source.path = path;
    std::ifstream in = openInput(path);
    source.design = looksLikeDesign(in);
    if (source.design) {
        source.columns = designColumns();
        return source;
    }
    in.clear();
    in.seekg(0);
    CsvReader reader(in);
    if (!reader.next(source.columns) || reader.tooLong()) {
        throw UsageFailure{"в файле " + quoted(path) + " нет строки заголовка"};
    }
    if (!VariantColumns(source.columns).namesAnyInput()) {
        throw UsageFailure{"в заголовке файла " + quoted(path)
                           + " нет ни одного столбца исходных данных (V, N, L … xi)"};
    }
    source.delimiter = reader.delimiter();
    source.encoding = reader.encoding();
    return source;
}

// One CSV file has one header: tables with other columns go into JSON.
void checkSameColumns(const std::vector<Source>& sources) {
    for (const Source& s : sources) {
        if (s.columns != sources.front().columns) {
            throw UsageFailure{"столбцы файла " + quoted(s.path) + " не совпадают со столбцами "
                               + quoted(sources.front().path)
                               + "; в один файл CSV их не свести, выберите --format json"};
        }
    }
}

bool toStandardOutput(const CalcRequest& request) {
    return request.output.empty() || request.output == "-";
}

// Said before the first design is calculated, rather than after the last.
void checkOutputCanBeWritten(const CalcRequest& request) {
    if (toStandardOutput(request)) {
        return;
    }
    if (const std::optional<std::string> reason = files::unwritableReason(request.output)) {
        throw UsageFailure{files::WholeFileError(request.output, *reason).what()};
    }
}

void checkOutputIsNoInput(const CalcRequest& request) {
    std::error_code ec;
    if (toStandardOutput(request) || !fs::exists(request.output, ec)) {
        return;
    }
    for (const std::string& file : request.files) {
        if (fs::equivalent(request.output, file, ec)) {
            throw UsageFailure{"файл результатов " + quoted(request.output)
                               + " совпадает с входным файлом"};
        }
    }
}

int refuse(std::ostream& err, const UsageFailure& failure) {
    err << "rudder-loads: " << failure.message << '\n';
    return usageError;
}

// Writes every design of one source; counts those without results.
std::size_t writeSource(const Source& source, const DesignLoader& loadDesign,
                        ResultWriter& writer) {
    std::size_t failed = 0;
    if (source.design) {
        const DesignLoad load = loadDesign(source.path);
        VariantOutcome outcome;
        std::vector<std::string> values;
        if (load.design) {
            values = designValues(source.path, *load.design);
            outcome = evaluate(*load.design, '.');
        } else {
            values = {source.path};
            outcome.error = load.error;
        }
        writer.write(source.columns, values, {}, outcome);
        return outcome.loads ? 0 : 1;
    }

    std::ifstream in = openInput(source.path);
    CsvReader reader(in);
    const char decimalSeparator = reader.delimiter() == ';' ? ',' : '.';
    std::vector<std::string> row;
    reader.next(row); // the header, seen already
    const VariantColumns columns(source.columns);
    // The cells are copied as they stand where the output has their delimiter.
    const auto* csv = dynamic_cast<const CsvResultWriter*>(&writer);
    const bool sameDelimiter = csv && csv->delimiter() == reader.delimiter();
    while (reader.next(row)) {
        VariantOutcome outcome;
        if (reader.tooLong()) {
            outcome.error = tooLongRowMessage();
        } else {
            outcome = columns.evaluate(row, decimalSeparator);
        }
        failed += outcome.loads ? 0 : 1;
        writer.write(source.columns, row, sameDelimiter ? reader.raw() : std::string_view(),
                     outcome);
    }
    if (in.bad()) {
        throw UsageFailure{"файл " + quoted(source.path) + " не удалось дочитать"};
    }
    return failed;
}

} // namespace

std::vector<std::string> designColumns() {
    std::vector<std::string> columns{"file"};
    for (const Field f : recordOrder) {
        columns.emplace_back(fieldKey(f));
    }
    for (const std::string_view key :
         {placementChoice.key, shipClassChoice.key, aboveWaterChoice.key}) {
        columns.emplace_back(key);
    }
    return columns;
}

std::vector<std::string> designValues(const std::string& path, const Design& design) {
    std::vector<std::string> values{path};
    for (const Field f : recordOrder) {
        values.push_back(design.text(f));
    }
    values.emplace_back(choiceWord(placementChoice, design.placement));
    values.emplace_back(choiceWord(shipClassChoice, design.shipClass));
    values.emplace_back(choiceWord(aboveWaterChoice, design.aboveWater));
    return values;
}

int runCalc(const CalcRequest& request, const DesignLoader& loadDesign, std::ostream& out,
            std::ostream& err) {
    std::vector<Source> sources;
    char delimiter = ',';
    // A table from a spreadsheet that marks its UTF-8, or writes the Russian
    // code page, goes back to it marked, so that Excel shows Cyrillic.
    bool byteOrderMark = false;
    try {
        sources.reserve(request.files.size());
        for (const std::string& file : request.files) {
            sources.push_back(inspect(file));
        }
        for (const Source& s : sources) {
            if (!s.design) {
                delimiter = s.delimiter;
                byteOrderMark = s.encoding != CsvReader::Encoding::Utf8;
                break;
            }
        }
        if (request.format == ResultFormat::Csv) {
            checkSameColumns(sources);
        }
        checkOutputCanBeWritten(request);
    } catch (const UsageFailure& failure) {
        return refuse(err, failure);
    }

    std::size_t failed = 0;
    const int status = writeOutput(request, out, err, [&](std::ostream& target) {
        std::unique_ptr<ResultWriter> writer;
        if (request.format == ResultFormat::Csv) {
            writer = std::make_unique<CsvResultWriter>(target, delimiter, sources.front().columns,
                                                       byteOrderMark);
        } else {
            writer = std::make_unique<JsonResultWriter>(target);
        }
        for (const Source& source : sources) {
            failed += writeSource(source, loadDesign, *writer);
        }
        writer->finish();
    });
    if (status != allCalculated) {
        return status;
    }
    return failed == 0 ? allCalculated : someFailed;
}

int writeOutput(const CalcRequest& request, std::ostream& out, std::ostream& err,
                const std::function<void(std::ostream&)>& write) {
    try {
        if (toStandardOutput(request)) {
            write(out);
            out.flush();
            if (!out) {
                throw UsageFailure{"результаты не удалось вывести"};
            }
            return allCalculated;
        }
        checkOutputIsNoInput(request);
        files::WholeFile file(request.output);
        // A failed write ends the writing at once; commit tells why.
        file.stream().exceptions(std::ios::badbit);
        try {
            write(file.stream());
        } catch (const std::ios_base::failure&) {
        }
        file.commit();
        return allCalculated;
    } catch (const UsageFailure& failure) {
        return refuse(err, failure);
    } catch (const files::WholeFileError& error) {
        return refuse(err, UsageFailure{error.what()});
    }
}

} // namespace rudder::cli
