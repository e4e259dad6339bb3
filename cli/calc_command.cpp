/*
 * Carries a request from its file names to an exit status. runCalc looks at the inputs first,
 * settles the CSV dialect and checks the output, and only then has writeOutput call back to run
 * the sources in order through a single writer. A UsageFailure before or during writing ends in
 * status 2, while designs without results are counted and turn a finished run's status into 1.
 */
#include "cli/calc_command.h"

#include "cli/calc_output.h"
#include "cli/calc_rows.h"
#include "cli/calc_sources.h"
#include "cli/result_writers.h"
#include "files/command_failure.h"
#include "files/input_file.h"
#include "files/platform.h"

#include <algorithm>
#include <memory>
#include <thread>

namespace rudder::cli {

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

// The order has to stay that of designColumns, path first and the three choices last, since values
// and columns are matched by position.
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
    return files::platform::processorsAvailable();
}

// For semicolon input, cellsDecimal is ','. Asking for a comma delimiter then makes the output's
// separator '.', while asking for a tab leaves it ','. Comma input with just a decimal comma asked
// for comes to ',' twice and is refused.
CsvDialect resultDialect(const CalcRequest& request, char inputDelimiter) {
    CsvDialect dialect;
    dialect.cellsDecimal = decimalAfter(inputDelimiter);
    dialect.delimiter = request.delimiter != 0 ? request.delimiter : inputDelimiter;
    if (request.decimalSeparator != 0) {
        dialect.decimalSeparator = request.decimalSeparator;
    } else if (request.delimiter == ',' || request.delimiter == ';') {
        dialect.decimalSeparator = decimalAfter(request.delimiter);
    } else {
        dialect.decimalSeparator = dialect.cellsDecimal;
    }
    if (dialect.delimiter == dialect.decimalSeparator) {
        throw UsageFailure{std::string("разделитель ячеек и десятичный разделитель оба «")
                           + dialect.delimiter
                           + "»: задайте другой (--delimiter ; или tab, --decimal .)"};
    }
    return dialect;
}

int runCalc(const CalcRequest& request, const DesignLoader& loadDesign, std::ostream& out,
            std::ostream& err) {
    std::vector<Source> sources;
    char delimiter = ',';
    // A table from a spreadsheet that marks its UTF-8, or writes the Russian
    // code page, goes back to it marked, so that Excel shows Cyrillic.
    bool byteOrderMark = false;
    CsvDialect dialect;
    try {
        sources.reserve(request.files.size());
        const std::size_t keptOpen = files::inputsKeptOpen();
        for (const std::string& file : request.files) {
            sources.push_back(inspect(file));
            // With room for two, a third regular table is closed right after its header, before
            // the next file is opened.
            if (sources.size() > keptOpen) {
                closeUntilItsTurn(sources.back());
            }
        }
        // The first table named decides for the whole output; designs alone leave the comma and no
        // mark.
        for (const Source& s : sources) {
            if (!s.design) {
                delimiter = s.delimiter;
                byteOrderMark = s.encoding != CsvReader::Encoding::Utf8;
                break;
            }
        }
        if (request.format == ResultFormat::Csv) {
            checkSameColumns(sources);
            dialect = resultDialect(request, delimiter);
        }
        checkOutputCanBeWritten(request);
    } catch (const CommandFailure& failure) {
        return files::report(failure, err);
    }

    std::size_t failed = 0;
    // A failure thrown in this callback, such as a table changed since its header was read, is
    // caught and reported by writeOutput.
    const int status = writeOutput(request, out, err, [&](std::ostream& target) {
        std::unique_ptr<ResultWriter> writer;
        if (request.format == ResultFormat::Csv) {
            writer = std::make_unique<CsvResultWriter>(target, dialect, sources.front().columns,
                                                       byteOrderMark, request.stock);
        } else {
            writer = std::make_unique<JsonResultWriter>(target, request.stock);
        }
        for (Source& source : sources) {
            openInItsTurn(source);
            failed += writeSource(source, loadDesign, *writer, request.jobs, request.blocks);
            closeAfterItsTurn(source);
        }
        writer->finish();
    });
    // A run cut short returns its own status, because the count may cover just part of the
    // designs.
    if (status != allCalculated) {
        return status;
    }
    return failed == 0 ? allCalculated : someFailed;
}

} // namespace rudder::cli
