#pragma once

// A variants table as the window holds it: every record read and calculated
// by the batch's own reader and rows, kept whole so that the grid can show
// any row and the results can be saved as --calc writes them for the same
// file. Plain C++: the window runs it on a thread of its own.

#include "cli/answer_check.h"
#include "cli/variants.h"
#include "core/design.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace rudder::ui {

// One record of the table: its cells as read and what calculating them gave.
struct VariantRow {
    std::vector<std::string> cells;
    std::string raw;      // the record as it stands in the file, for the results file
    std::size_t line = 0; // where it begins in the file, from 1
    // The reader could not give its cells: a record over the reader's
    // length, or a quote the end of the file left open.
    bool unread = false;
    bool unclosedQuote = false;
    cli::VariantOutcome outcome;
    // In a table of answers: the row's verdict as --check writes it, and
    // each answer cell's own (empty beside a cell that holds no answer).
    cli::AnswerVerdict verdict;
    std::vector<cli::AnswerVerdict> cellVerdicts;

    bool calculated() const { return outcome.loads.has_value(); }
};

struct VariantsTable {
    std::string path;
    std::vector<std::string> columns; // the header as read
    char delimiter = ',';
    // A table that came marked, or in the Russian code page, has its
    // results marked, as the batch writes them, so that Excel shows Cyrillic.
    bool byteOrderMark = false;
    std::vector<VariantRow> rows;
    // The designs it was made from, where the window made it
    // (makeVariantsTable) rather than read it; path is empty then.
    std::vector<Design> made;
    // A table of students' answers (readAnswersTable): the answer each
    // column holds, as VariantColumns::answerIndex tells, and the tolerance
    // they were checked with.
    std::vector<int> answerIndex;
    double tolerance = cli::defaultTolerance;

    bool answers() const { return !answerIndex.empty(); }

    // The numbers' separator in the table and its results: a comma beside
    // semicolons, else a point.
    char decimalSeparator() const { return delimiter == ';' ? ',' : '.'; }
    std::size_t calculatedRows() const;
};

// The largest table the window holds whole; the batch, which streams, takes
// any.
inline constexpr std::uintmax_t mostTableBytes = std::uintmax_t{256} << 20;

// The table's header and records, read as --calc reads them, none calculated
// yet. Throws cli::UsageFailure in the batch's own words; also for a design
// file (which is no table), a pipe, and a table over mostTableBytes. goOn is asked now and then;
// once it says no, the reading stops and gives what it has.
VariantsTable readVariantsTable(const std::string& path, const std::function<bool()>& goOn);

// N variants made for the seed as --make-variants makes them, as read back
// from the table it writes; none calculated yet.
VariantsTable makeVariantsTable(std::size_t n, std::uint64_t seed);

// The made variants' table, byte for byte as --make-variants writes it,
// replaced whole or not at all; throws files::WholeFileError.
void saveVariantsTable(const VariantsTable& table, const std::string& path);

// A table of answers, read as --check reads it; UsageFailure in its words,
// also where no column holds an answer.
VariantsTable readAnswersTable(const std::string& path, double tolerance,
                               const std::function<bool()>& goOn);

// The checked table as --check writes it for the same file and tolerance;
// UsageFailure with the command's message where it cannot.
void saveCheckedTable(const VariantsTable& table, const std::string& path);

// Calculates the rows [from, to) as --calc --stock calculates them; the
// answers of a table of answers checked as --check checks them.
void calculateRows(VariantsTable& table, std::size_t from, std::size_t to);

// The results file --calc --stock writes for this table, into out; throws
// cli::OutputRefused or the stream's own exception where it refuses.
void writeResults(const VariantsTable& table, std::ostream& out);

// The same into path, replaced whole or not at all, never over the table
// itself (cli::UsageFailure, in the batch's words); throws
// files::WholeFileError where it cannot be written.
void saveResults(const VariantsTable& table, const std::string& path);

} // namespace rudder::ui
