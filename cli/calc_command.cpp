#include "cli/calc_command.h"

#include "cli/csv_reader.h"
#include "cli/ordered_pipeline.h"
#include "cli/record_blocks.h"
#include "cli/result_writers.h"
#include "cli/variants.h"
#include "files/command_failure.h"
#include "files/input_file.h"
#include "files/standard_streams.h"
#include "files/whole_file.h"

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sched.h>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>

namespace rudder::cli {

namespace {

namespace fs = std::filesystem;

// A pipe or standard input is read once and held in memory, where it can be
// judged whole and read again from its start; past this size it is refused
// rather than let fill memory (a table that large belongs in a file).
constexpr std::size_t maxStreamBytes = std::size_t{64} << 20;

// What the first look at a file found. The file stays open from its header
// to its last row, so that a file replaced meanwhile is never read under
// another file's columns; only where there are more tables than descriptors
// to hold them are the later ones closed after their header and opened
// again in their turn, and then refused if another file has taken the name.
struct Source {
    std::string path;
    bool design = false;
    std::vector<std::string> columns;
    char delimiter = ',';
    CsvReader::Encoding encoding = CsvReader::Encoding::Utf8;
    TextEncoding text = TextEncoding::Utf8;
    std::unique_ptr<files::InputFile> file;
    std::unique_ptr<std::istringstream> held; // a stream's bytes
    std::istream* in = nullptr;
    files::FileStamp stamp; // of a table closed after its header
};

// Threads past the processors only take turns with each other, and one
// reading thread cuts blocks for a few dozen at most; each thread more would
// only keep its blocks in memory.
constexpr unsigned mostThreads = 32;

// A failure that ends the run with status 2, before or while writing.
struct UsageFailure : CommandFailure {
    explicit UsageFailure(std::string message) : CommandFailure{std::move(message), usageError} {}
};

std::string quoted(const std::string& path) {
    return "«" + path + "»";
}

// Only a text can be a table. Where the start is not one, the design reader
// is the one to say what the file is: a design in UTF-16, an image renamed.
bool looksLikeDesign(std::istream& in) {
    std::string start(std::size_t{64} * 1024, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    start.resize(static_cast<std::size_t>(in.gcount()));
    in.clear();
    in.seekg(0);
    if (start.compare(0, 2, "\xFF\xFE") == 0 || start.compare(0, 2, "\xFE\xFF") == 0
        || start.find('\0') != std::string::npos) {
        return true;
    }
    const std::size_t from = start.compare(0, 3, "\xEF\xBB\xBF") == 0 ? 3 : 0;
    const std::size_t first = start.find_first_not_of(" \t\r\n", from);
    return first != std::string::npos && start[first] == '{';
}

// The input as a stream that can seek: a file as it is, a pipe held whole.
std::istream& openInput(Source& source) {
    const std::string& path = source.path;
    try {
        source.file = std::make_unique<files::InputFile>(path);
    } catch (const files::InputFileError& e) {
        throw UsageFailure{e.what()};
    }
    std::istream& in = source.file->stream();
    if (source.file->seekable()) {
        return *(source.in = &in);
    }
    std::string bytes;
    std::string piece(std::size_t{64} * 1024, '\0');
    while (in.read(piece.data(), static_cast<std::streamsize>(piece.size())) || in.gcount() > 0) {
        bytes.append(piece, 0, static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > maxStreamBytes) {
            throw UsageFailure{"из " + quoted(path) + " пришло больше "
                               + std::to_string(maxStreamBytes >> 20)
                               + " МиБ; сохраните таблицу в файл и назовите его"};
        }
    }
    if (in.bad()) {
        throw UsageFailure{"файл " + quoted(path) + " не удалось дочитать"};
    }
    source.held = std::make_unique<std::istringstream>(std::move(bytes));
    return *(source.in = source.held.get());
}

Source inspect(const std::string& path) {
    Source source;
    source.path = path;
    std::istream& in = openInput(source);
    source.design = looksLikeDesign(in);
    if (source.design) {
        // The design reader opens it again by its name: nothing to hold,
        // and nothing it could open where the design came through a pipe.
        if (source.file->kind() != files::InputKind::Regular) {
            throw UsageFailure{files::designNotInAFile(path).what()};
        }
        source.file.reset();
        source.held.reset();
        source.in = nullptr;
        source.columns = designColumns();
        return source;
    }
    const EncodingJudge judge = judgeEncoding(in);
    source.text = judge.verdict();
    if (source.text == TextEncoding::Neither) {
        throw UsageFailure{"строка " + std::to_string(judge.firstLineNotUtf8()) + " файла "
                           + quoted(path)
                           + " не в кодировке UTF-8, а весь файл не читается и как "
                             "Windows-1251"};
    }
    CsvReader reader(in, source.text);
    if (!reader.next(source.columns) || reader.tooLong()) {
        throw UsageFailure{"в файле " + quoted(path) + " нет строки заголовка"};
    }
    if (reader.unclosedQuote()) {
        throw UsageFailure{"в заголовке файла " + quoted(path) + " (строка "
                           + std::to_string(reader.line()) + ") не закрыта кавычка"};
    }
    const VariantColumns columns(source.columns);
    if (!columns.fault().empty()) {
        throw UsageFailure{"в заголовке файла " + quoted(path) + " (строка "
                           + std::to_string(reader.line()) + ") " + columns.fault()};
    }
    if (!columns.namesAnyInput()) {
        throw UsageFailure{"в заголовке файла " + quoted(path)
                           + " нет ни одного столбца исходных данных (V, N, L … xi)"};
    }
    source.delimiter = reader.delimiter();
    source.encoding = reader.encoding();
    return source;
}

// A table beyond the descriptors the program may hold: its header is all
// that was needed of it for now.
void closeUntilItsTurn(Source& source) {
    if (source.design || !source.file || source.file->kind() != files::InputKind::Regular) {
        return;
    }
    source.stamp = files::fileStamp(source.path);
    source.file.reset();
    source.in = nullptr;
}

void openInItsTurn(Source& source) {
    if (source.design || source.in != nullptr) {
        return;
    }
    try {
        source.file = std::make_unique<files::InputFile>(source.path);
    } catch (const files::InputFileError& e) {
        throw UsageFailure{e.what()};
    }
    if (const std::string& path = source.path; files::fileStamp(path) != source.stamp) {
        throw UsageFailure{"файл " + quoted(path) + " изменился, пока считались таблицы перед ним"};
    }
    source.in = &source.file->stream();
}

// A table written is closed at once, and its held bytes let go.
void closeAfterItsTurn(Source& source) {
    source.in = nullptr;
    source.held.reset();
    source.file.reset();
}

// Why the reader could not give a record its cells.
std::string unreadRowMessage(const std::string& path, std::size_t line, bool unclosedQuote) {
    const std::string place = std::to_string(line) + " файла " + quoted(path);
    if (unclosedQuote) {
        return "В строке " + place + " кавычка не закрыта до конца файла; строка не прочитана.";
    }
    return "Строка " + place + " длиннее " + std::to_string(CsvReader::maxRecordBytes >> 20)
           + " МиБ (незакрытая кавычка?) и не прочитана.";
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
        if (files::standardDescriptorWasClosed(1)) {
            throw UsageFailure{"стандартный вывод закрыт"};
        }
        return;
    }
    if (const std::optional<std::string> reason = files::unwritableReason(request.output)) {
        throw UsageFailure{files::WholeFileError(request.output, *reason).what()};
    }
}

void checkOutputIsNoInput(const CalcRequest& request) {
    if (const std::optional<std::string> same = files::sameFileReason(
            toStandardOutput(request) ? std::string("-") : request.output, request.files)) {
        throw UsageFailure{*same};
    }
}

// One record of a table as its line of results: what every thread does
// with the records it is given. Touches nothing but out.
struct RowMaker {
    const Source& source;
    const VariantColumns& columns;
    const ResultWriter& writer;
    char decimalSeparator;
    // The cells are copied as they stand where the output has their
    // delimiter.
    bool sameDelimiter;

    // Whether the record gave results.
    bool make(std::string& out, const std::vector<std::string>& cells, std::size_t line,
              bool tooLong, bool unclosedQuote, std::string_view raw) const {
        VariantOutcome outcome;
        const bool unread = tooLong || unclosedQuote;
        if (unread) {
            outcome.error = unreadRowMessage(source.path, line, unclosedQuote);
        } else {
            outcome = columns.evaluate(cells, decimalSeparator);
        }
        writer.formatRow(out, source.columns, cells,
                         sameDelimiter && !unread ? raw : std::string_view(), outcome);
        return outcome.loads.has_value();
    }
};

// A stretch of the table on its way through the threads: its records, and
// the lines of results they made, one after another.
struct TableBlock {
    RecordBlock records;
    std::vector<std::string> cells;
    std::string text;
    std::vector<std::size_t> rowEnds; // in text
    std::size_t failed = 0;

    void make(const RowMaker& rows, TextEncoding encoding, char delimiter) {
        text.clear();
        rowEnds.clear();
        failed = 0;
        const auto row = [&](const std::vector<std::string>& cells, std::size_t line, bool tooLong,
                             bool unclosedQuote, std::string_view raw) {
            failed += rows.make(text, cells, line, tooLong, unclosedQuote, raw) ? 0 : 1;
            rowEnds.push_back(text.size());
        };
        if (records.read) {
            row(records.fields, records.line, records.tooLong, records.unclosedQuote, records.raw);
            return;
        }
        CsvReader reader(std::move(records.bytes), encoding, delimiter, records.firstLine);
        while (reader.next(cells)) {
            row(cells, reader.line(), reader.tooLong(), reader.unclosedQuote(), reader.raw());
        }
        records.bytes = reader.takeBytes();
    }

    void handOn(ResultWriter& writer) const { writer.writeRows(text, rowEnds); }
};

// Writes every design of one source; counts those without results.
std::size_t writeSource(const Source& source, const DesignLoader& loadDesign, ResultWriter& writer,
                        unsigned jobs, const BlockSizes& sizes) {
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

    std::istream& in = *source.in;
    in.clear();
    in.seekg(0);
    CsvReader reader(in, source.text);
    const char delimiter = reader.delimiter();
    std::vector<std::string> row;
    reader.next(row); // the header, seen already
    const VariantColumns columns(source.columns);
    const auto* csv = dynamic_cast<const CsvResultWriter*>(&writer);
    const RowMaker rows{source, columns, writer, delimiter == ';' ? ',' : '.',
                        csv && csv->delimiter() == delimiter};
    std::size_t failed = 0;
    if (jobs <= 1) {
        std::string text;
        while (reader.next(row)) {
            text.clear();
            failed += rows.make(text, row, reader.line(), reader.tooLong(), reader.unclosedQuote(),
                                reader.raw())
                          ? 0
                          : 1;
            writer.writeRow(text);
        }
    } else if (!reader.atEnd()) {
        // The rows are independent: this thread cuts the table into blocks
        // of whole records, which are read and calculated side by side and
        // written in turn.
        const std::size_t line = reader.nextLine();
        RecordBlocks blocks(in, source.text, delimiter, afterLines(in, 0, line - 1), line, sizes);
        OrderedPipeline<TableBlock> pipeline(
            std::min({jobs, availableProcessors(), mostThreads}), 1,
            [&](TableBlock& b) { b.make(rows, source.text, delimiter); },
            [&](TableBlock& b) {
                failed += b.failed;
                b.handOn(writer);
            });
        for (;;) {
            // A block that went through before: its storage taken up again.
            // Where the output has failed, this throws, and reading stops.
            TableBlock& b = pipeline.next();
            if (!blocks.next(b.records)) {
                break; // an empty block, which makes no rows
            }
        }
        pipeline.finish();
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

unsigned availableProcessors() {
    cpu_set_t set;
    CPU_ZERO(&set);
    if (sched_getaffinity(0, sizeof set, &set) == 0) {
        return static_cast<unsigned>(std::max(1, CPU_COUNT(&set)));
    }
    return std::max(1U, std::thread::hardware_concurrency());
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
        const std::size_t keptOpen = files::inputsKeptOpen();
        for (const std::string& file : request.files) {
            sources.push_back(inspect(file));
            if (sources.size() > keptOpen) {
                closeUntilItsTurn(sources.back());
            }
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
    } catch (const CommandFailure& failure) {
        return files::report(failure, err);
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
        for (Source& source : sources) {
            openInItsTurn(source);
            failed += writeSource(source, loadDesign, *writer, request.jobs, request.blocks);
            closeAfterItsTurn(source);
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
        checkOutputCanBeWritten(request);
        checkOutputIsNoInput(request);
        if (toStandardOutput(request)) {
            try {
                // A write that failed on the way leaves its errno: the
                // stream writes nothing more once it is bad.
                errno = 0;
                write(out);
                if (!out.bad()) {
                    out.flush();
                }
                if (out.bad()) {
                    throw OutputRefused{errno};
                }
            } catch (const OutputRefused& refused) {
                if (refused.error == 0) {
                    throw UsageFailure{"результаты не удалось вывести"};
                }
                throw UsageFailure{files::standardOutputError(refused.error).what()};
            }
            return allCalculated;
        }
        files::WholeFile file(request.output);
        // A failed write ends the writing at once; commit tells why.
        file.stream().exceptions(std::ios::badbit);
        try {
            write(file.stream());
        } catch (const std::ios_base::failure&) {
        } catch (const OutputRefused&) {
        }
        file.commit();
        return allCalculated;
    } catch (const CommandFailure& failure) {
        return files::report(failure, err);
    } catch (const files::WholeFileError& error) {
        return files::report(UsageFailure(error.what()), err);
    }
}

} // namespace rudder::cli
