// Any bytes as a variants table: every record read, calculated and written
// both ways, with no crash and no sanitizer report; the records' lines only
// go forward; and a results file read back gives the cells it was given,
// also those of a row whose quote was left open, and those that would open a
// formula with their leading apostrophe; a header that would be taken gives
// each key of a results row once, and no empty row is a record.

#include "cli/csv_reader.h"
#include "cli/result_writers.h"
#include "cli/variants.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <sstream>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace rudder::cli;
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    CsvReader reader(in);
    std::vector<std::string> header;
    if (!reader.next(header) || reader.tooLong() || reader.unclosedQuote()) {
        return 0;
    }
    const VariantColumns columns(header);
    const char separator = reader.delimiter() == ';' ? ',' : '.';
    // A header that --calc takes gives every key of a results row once.
    if (columns.fault().empty()) {
        std::set<std::string_view> keys(resultColumns.begin(), resultColumns.end());
        keys.insert(warningColumn);
        keys.insert(errorColumn);
        keys.insert(header.begin(), header.end());
        if (keys.size() != header.size() + resultColumns.size() + 2) {
            std::abort();
        }
    }

    std::ostringstream csv;
    std::ostringstream json;
    // Marked as --calc marks it, so that it reads back in the same encoding.
    CsvResultWriter csvWriter(csv, reader.delimiter(), header,
                              reader.encoding() != CsvReader::Encoding::Utf8);
    JsonResultWriter jsonWriter(json);
    std::vector<std::vector<std::string>> written;
    std::vector<std::string> row;
    std::size_t line = reader.line();
    while (reader.next(row)) {
        if (reader.line() <= line) {
            std::abort();
        }
        line = reader.line();
        if (reader.tooLong()) {
            continue;
        }
        // An empty row, as a spreadsheet saves it, is no record.
        const std::string_view raw = reader.raw();
        if (!reader.unclosedQuote() && std::all_of(raw.begin(), raw.end(), [&reader](char c) {
                return c == reader.delimiter();
            })) {
            std::abort();
        }
        const VariantOutcome outcome = reader.unclosedQuote()
                                           ? VariantOutcome{std::nullopt, "open quote", {}}
                                           : columns.evaluate(row, separator);
        if (outcome.loads.has_value() == !outcome.error.empty()) {
            std::abort(); // loads or a reason, never both or neither
        }
        csvWriter.write(header, row, {}, outcome);
        jsonWriter.write(header, row, {}, outcome);
        row.resize(header.size());
        // A cell a spreadsheet would run comes back with its guard.
        for (std::string& cell : row) {
            if (opensFormula(cell, separator)) {
                cell.insert(0, 1, '\'');
            }
        }
        written.push_back(row);
    }
    csvWriter.finish();
    jsonWriter.finish();

    // The results file holds each row's cells, padded to the header, then
    // the nine results, the warning and the error.
    const std::size_t resultsWidth = header.size() + resultColumns.size() + 2;
    std::istringstream back(csv.str());
    CsvReader again(back);
    std::vector<std::string> cells;
    if (!again.next(cells) || cells.size() != resultsWidth) {
        std::abort();
    }
    for (const std::vector<std::string>& expected : written) {
        if (!again.next(cells) || cells.size() != resultsWidth
            || !std::equal(expected.begin(), expected.end(), cells.begin())) {
            std::abort();
        }
    }
    if (again.next(cells)) {
        std::abort();
    }
    return 0;
}
