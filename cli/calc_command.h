#pragma once

// --calc: designs and variants tables in, one results file out, without a
// window. Every file is checked before anything is written, so that a wrong
// name costs nothing; then the designs are read, calculated and written one at
// a time, and memory stays the same however long the tables are.

#include "cli/record_blocks.h"
#include "core/design.h"
#include "files/command_failure.h"

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace rudder::cli {

enum class ResultFormat { Csv, Json };

struct CalcRequest {
    std::vector<std::string> files;
    ResultFormat format = ResultFormat::Csv;
    std::string output; // empty or "-": standard output
    // Threads that calculate a table's rows; 1 calculates them on the
    // reading thread itself.
    unsigned jobs = 1;
    // How the table is cut for several threads; small ones in tests.
    BlockSizes blocks;
    // The stock and the steering gear after the nine results.
    bool stock = false;
    // A CSV results table's delimiter (';', ',' or '\t') and decimal
    // separator (',' or '.'); 0 for the input's own.
    char delimiter = 0;
    char decimalSeparator = 0;
};

// The delimiter and the decimal separator of the results: those asked for,
// else the input's, a decimal point after a comma and a decimal comma after
// a semicolon; throws UsageFailure where the two would be the same.
struct CsvDialect;
CsvDialect resultDialect(const CalcRequest& request, char inputDelimiter);

// The processors this process may run on.
unsigned availableProcessors();

// A design file read, or the Russian reason it was refused.
struct DesignLoad {
    std::optional<Design> design;
    std::string error;
};
using DesignLoader = std::function<DesignLoad(const std::string& path)>;

// The columns a design file gives: file (its path), the fifteen input keys,
// placement, shipClass, aboveWater; with its values in the file's words.
std::vector<std::string> designColumns();
std::vector<std::string> designValues(const std::string& path, const Design& design);

// Exit statuses of the command line.
inline constexpr int allCalculated = 0;
inline constexpr int someFailed = 1;
inline constexpr int usageError = 2;

// A failure that ends the run with status 2, before or while writing.
struct UsageFailure : CommandFailure {
    explicit UsageFailure(std::string message) : CommandFailure{std::move(message), usageError} {}
};

// A file whose first character (after a byte order mark and blanks) is '{',
// or that is no text at all (UTF-16, an image), is a design file, for the
// design reader to read or refuse; any other is a variants table. "-" is
// standard input. Messages for status 2 go to err as one line each.
int runCalc(const CalcRequest& request, const DesignLoader& loadDesign, std::ostream& out,
            std::ostream& err);

} // namespace rudder::cli
