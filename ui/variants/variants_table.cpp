/*
 * Holds a variants table in memory from reading to saving. Tables from a file and tables made from
 * a seed both pass through readRecords, so their rows look alike afterwards. calculateRows then
 * fills in the outcomes in place, a range at a time, and for a table of answers the verdicts too;
 * writeResults puts out whatever the rows hold by then. Nothing here locks, so a caller that
 * calculates on another thread must keep readers off the table meanwhile.
 */
#include "ui/variants/variants_table.h"

#include "cli/calc_command.h"
#include "cli/calc_rows.h"
#include "cli/calc_sources.h"
#include "cli/check_command.h"
#include "cli/csv_reader.h"
#include "cli/result_writers.h"
#include "cli/variant_maker.h"
#include "files/command_failure.h"
#include "files/whole_file.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <sstream>
#include <system_error>

namespace rudder::ui {

namespace {

// How many records are read between two questions whether to go on.
constexpr std::size_t rowsBetweenAsks = 1024;

namespace fs = std::filesystem;

// What the batch would take but the window must not: a pipe, whose opening
// waits for a writer that may never come (and the window, closed, for it);
// a table so large that holding it whole would fill memory.
void checkFitsTheWindow(const std::string& path) {
    std::error_code error;
    // Asking for the status does not open the file, so a pipe cannot block here. A path whose
    // status cannot be had matches neither type below and is left to the code that opens it.
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::fifo) {
        throw cli::UsageFailure{files::quoted(path)
                                + " — не файл на диске, а канал; сохраните таблицу в файл и "
                                  "откройте его"};
    }
    if (status.type() == fs::file_type::regular) {
        const std::uintmax_t size = fs::file_size(path, error);
        // The limit itself is still allowed. The shift turns bytes back into the MiB of the
        // message: 268435456 >> 20 is 256.
        if (!error && size > mostTableBytes) {
            throw cli::UsageFailure{"таблица " + files::quoted(path) + " больше "
                                    + std::to_string(mostTableBytes >> 20)
                                    + " МиБ; такую считайте командой rudder-loads --calc"};
        }
    }
}

} // namespace

std::size_t VariantsTable::calculatedRows() const {
    return static_cast<std::size_t>(std::count_if(
        rows.begin(), rows.end(), [](const VariantRow& r) { return r.calculated(); }));
}

namespace {

// The records after the header into table, as the batch's reader gives them.
void readRecords(VariantsTable& table, cli::CsvReader& reader, const std::function<bool()>& goOn) {
    std::vector<std::string> cells;
    while (reader.next(cells)) {
        // The reference holds only until the next emplace_back, which may move the rows, so each
        // record is finished before another is added.
        VariantRow& row = table.rows.emplace_back();
        row.line = reader.line();
        // An unread record keeps its line but no raw text; calculateRows gives it an error instead
        // of evaluating its cells.
        row.unread = reader.tooLong() || reader.unclosedQuote();
        row.unclosedQuote = reader.unclosedQuote();
        if (!row.unread) {
            row.raw = reader.raw();
        }
        row.cells = std::move(cells);
        // A moved-from vector has no promised content, so the reader is given a fresh one.
        cells = {};
        // Asked after records 1024, 2048 and so on; a shorter table is read through without
        // asking. Stopping here leaves only complete rows.
        if (table.rows.size() % rowsBetweenAsks == 0 && !goOn()) {
            return;
        }
    }
}

VariantsTable readSource(cli::Source& source, const std::function<bool()>& goOn) {
    VariantsTable table;
    table.path = source.path;
    table.columns = source.columns;
    table.delimiter = source.delimiter;
    table.byteOrderMark = source.encoding != cli::CsvReader::Encoding::Utf8;
    std::istream& in = *source.in;
    // The stream has been read before and may have failed at its end. The flags are cleared first
    // because seekg does nothing on a failed stream.
    in.clear();
    in.seekg(0);
    cli::CsvReader reader(in, source.text);
    std::vector<std::string> header;
    // The header has to be taken off the reader, or it would come back as the first row.
    reader.next(header); // seen already
    readRecords(table, reader, goOn);
    // Reaching the end sets other flags than bad, so this tells a read error from a table that
    // simply ended.
    if (in.bad()) {
        throw cli::UsageFailure{"файл " + files::quoted(source.path) + " не удалось дочитать"};
    }
    return table;
}

// The dialect --make-variants writes in when given none, worked out as it
// works it out.
cli::CsvDialect madeDialect() {
    // makeVariantsTable and saveVariantsTable both take the dialect from here, so the saved file
    // has the same text the window's rows were read from.
    return cli::resultDialect(cli::CalcRequest{}, ';');
}

} // namespace

VariantsTable readVariantsTable(const std::string& path, const std::function<bool()>& goOn) {
    checkFitsTheWindow(path);
    cli::Source source = cli::inspect(path);
    if (source.design) {
        throw cli::UsageFailure{"файл " + files::quoted(path)
                                + " — не таблица вариантов, а данные одного руля; такой файл "
                                  "открывают в главном окне («Файл → Открыть…»)"};
    }
    return readSource(source, goOn);
}

VariantsTable readAnswersTable(const std::string& path, double tolerance,
                               const std::function<bool()>& goOn) {
    checkFitsTheWindow(path);
    cli::Source source = cli::readAnswersSource(path);
    VariantsTable table = readSource(source, goOn);
    // Filling answerIndex is what makes this a table of answers, since answers() only asks whether
    // it is empty. calculateRows relies on that and on the tolerance set below.
    table.answerIndex =
        cli::VariantColumns(table.columns, cli::VariantColumns::Answers{}).answerIndex();
    table.tolerance = tolerance;
    return table;
}

VariantsTable makeVariantsTable(std::size_t n, std::uint64_t seed) {
    std::vector<Design> designs = cli::makeVariants(n, seed);
    std::ostringstream text;
    // The designs are written out as text and read back, so that cells, raw records, line numbers
    // and delimiter come about as they do for a file.
    cli::writeVariantsTable(text, designs, madeDialect());
    std::istringstream in(text.str());
    cli::CsvReader reader(in, cli::TextEncoding::Utf8);
    VariantsTable table;
    std::vector<std::string> header;
    reader.next(header);
    table.columns = header;
    table.delimiter = reader.delimiter();
    table.byteOrderMark = reader.encoding() != cli::CsvReader::Encoding::Utf8;
    readRecords(table, reader, [] { return true; });
    // Moved only now that the text has been written from them; saveVariantsTable needs the designs
    // themselves.
    table.made = std::move(designs);
    return table;
}

void saveVariantsTable(const VariantsTable& table, const std::string& path) {
    files::WholeFile file(path);
    file.stream().exceptions(std::ios::badbit);
    try {
        // Writes made and not rows, so it suits only a table from makeVariantsTable; for one read
        // from a file, made is empty.
        cli::writeVariantsTable(file.stream(), table.made, madeDialect());
    } catch (const std::ios_base::failure&) {
    }
    file.commit();
}

void saveCheckedTable(const VariantsTable& table, const std::string& path) {
    cli::CheckRequest request;
    // The check runs afresh on the file at table.path, not on the rows in memory, so a file
    // changed since it was read is saved as it stands now.
    request.table.files = {table.path};
    request.table.output = path;
    request.tolerance = table.tolerance;
    std::ostringstream out;
    std::ostringstream err;
    const int status = cli::runCheck(request, out, err);
    if (status > 1) {
        std::string message = err.str();
        // The command's message is cut down to its sentence: "rudder-loads: no such file.\n" would
        // become "no such file".
        const std::string prefix = "rudder-loads: ";
        if (message.starts_with(prefix)) {
            message.erase(0, prefix.size());
        }
        while (!message.empty() && (message.back() == '\n' || message.back() == '.')) {
            message.pop_back();
        }
        throw cli::UsageFailure{message};
    }
}

void calculateRows(VariantsTable& table, std::size_t from, std::size_t to) {
    const cli::VariantColumns columns =
        table.answers() ? cli::VariantColumns(table.columns, cli::VariantColumns::Answers{})
                        : cli::VariantColumns(table.columns);
    const char separator = table.decimalSeparator();
    // A caller may go past the end with its last range: of 2500 rows, [2000, 3000) calculates 2000
    // to 2499. A range that starts past the end does nothing.
    to = std::min(to, table.rows.size());
    // A copy of answerIndex with every answer switched off; the loop below switches on one at a
    // time.
    std::vector<int> single(table.answerIndex.size(), -1);
    for (std::size_t i = from; i < to; ++i) {
        VariantRow& row = table.rows[i];
        if (row.unread) {
            // Cleared first, so that a second calculation keeps nothing of an earlier outcome.
            row.outcome = {};
            row.outcome.error = cli::unreadRowMessage(table.path, row.line, row.unclosedQuote);
        } else {
            row.outcome = columns.evaluate(row.cells, separator);
            cli::addStock(row.outcome);
        }
        if (!table.answers()) {
            continue;
        }
        // Needs the outcome just worked out, so it must come after the evaluation.
        row.verdict = cli::checkAnswers(table.answerIndex, row.cells, row.outcome, table.tolerance,
                                        separator, separator);
        // Each answer alone, by the same check, to tell which cells are off.
        row.cellVerdicts.assign(table.answerIndex.size(), {});
        for (std::size_t c = 0; c < table.answerIndex.size(); ++c) {
            // Skipped cells keep the default verdict set above: columns that hold no answer, rows
            // without loads, and missing or empty cells.
            if (table.answerIndex[c] < 0 || !row.outcome.loads || c >= row.cells.size()
                || row.cells[c].empty()) {
                continue;
            }
            // With answerIndex {-1, 3, 5} and c = 1, single is {-1, 3, -1}, so the verdict speaks
            // of that cell alone. It is set back to -1 afterwards, or the check for c = 2 would
            // count this answer again.
            single[c] = table.answerIndex[c];
            row.cellVerdicts[c] = cli::checkAnswers(single, row.cells, row.outcome, table.tolerance,
                                                    separator, separator);
            single[c] = -1;
        }
    }
}

void writeResults(const VariantsTable& table, std::ostream& out) {
    // A single table has the results file's delimiter, so its records are
    // copied as they stand, as the batch copies them.
    const char separator = table.decimalSeparator();
    cli::CsvResultWriter writer(out, {table.delimiter, separator, separator}, table.columns,
                                table.byteOrderMark, true);
    // Outcomes are written as they are found, so the rows must be calculated beforehand. An unread
    // row goes out with an empty raw record and its error.
    for (const VariantRow& row : table.rows) {
        writer.write(table.columns, row.cells, row.unread ? std::string_view() : row.raw,
                     row.outcome);
    }
    writer.finish();
}

void saveResults(const VariantsTable& table, const std::string& path) {
    // Compared before the output is opened, since committing would put the results in place of the
    // table they came from.
    if (const std::optional<std::string> same = files::sameFileReason(path, {table.path})) {
        throw cli::UsageFailure{*same};
    }
    files::WholeFile file(path);
    // A failed write ends the writing at once; commit tells why.
    file.stream().exceptions(std::ios::badbit);
    try {
        writeResults(table, file.stream());
    } catch (const std::ios_base::failure&) {
    } catch (const cli::OutputRefused&) {
    }
    file.commit();
}

} // namespace rudder::ui
