#include "ui/variants/variants_table.h"

#include "cli/calc_command.h"
#include "cli/calc_rows.h"
#include "cli/calc_sources.h"
#include "cli/csv_reader.h"
#include "cli/result_writers.h"
#include "files/command_failure.h"
#include "files/whole_file.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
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
    const fs::file_status status = fs::status(path, error);
    if (status.type() == fs::file_type::fifo) {
        throw cli::UsageFailure{files::quoted(path)
                                + " — не файл на диске, а канал; сохраните таблицу в файл и "
                                  "откройте его"};
    }
    if (status.type() == fs::file_type::regular) {
        const std::uintmax_t size = fs::file_size(path, error);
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

VariantsTable readVariantsTable(const std::string& path, const std::function<bool()>& goOn) {
    checkFitsTheWindow(path);
    cli::Source source = cli::inspect(path);
    if (source.design) {
        throw cli::UsageFailure{"файл " + files::quoted(path)
                                + " — не таблица вариантов, а данные одного руля; такой файл "
                                  "открывают в главном окне («Файл → Открыть…»)"};
    }
    VariantsTable table;
    table.path = path;
    table.columns = source.columns;
    table.delimiter = source.delimiter;
    table.byteOrderMark = source.encoding != cli::CsvReader::Encoding::Utf8;

    std::istream& in = *source.in;
    in.clear();
    in.seekg(0);
    cli::CsvReader reader(in, source.text);
    std::vector<std::string> cells;
    reader.next(cells); // the header, seen already
    while (reader.next(cells)) {
        VariantRow& row = table.rows.emplace_back();
        row.line = reader.line();
        row.unread = reader.tooLong() || reader.unclosedQuote();
        row.unclosedQuote = reader.unclosedQuote();
        if (!row.unread) {
            row.raw = reader.raw();
        }
        row.cells = std::move(cells);
        cells = {};
        if (table.rows.size() % rowsBetweenAsks == 0 && !goOn()) {
            return table;
        }
    }
    if (in.bad()) {
        throw cli::UsageFailure{"файл " + files::quoted(path) + " не удалось дочитать"};
    }
    return table;
}

void calculateRows(VariantsTable& table, std::size_t from, std::size_t to) {
    const cli::VariantColumns columns(table.columns);
    to = std::min(to, table.rows.size());
    for (std::size_t i = from; i < to; ++i) {
        VariantRow& row = table.rows[i];
        if (row.unread) {
            row.outcome = {};
            row.outcome.error = cli::unreadRowMessage(table.path, row.line, row.unclosedQuote);
        } else {
            row.outcome = columns.evaluate(row.cells, table.decimalSeparator());
        }
    }
}

void writeResults(const VariantsTable& table, std::ostream& out) {
    // A single table has the results file's delimiter, so its records are
    // copied as they stand, as the batch copies them.
    cli::CsvResultWriter writer(out, table.delimiter, table.columns, table.byteOrderMark);
    for (const VariantRow& row : table.rows) {
        writer.write(table.columns, row.cells, row.unread ? std::string_view() : row.raw,
                     row.outcome);
    }
    writer.finish();
}

void saveResults(const VariantsTable& table, const std::string& path) {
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
