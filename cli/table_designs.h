#pragma once

// A variants table's rows one at a time, each as the design it gives (its
// title page too) or the reason it gives none, in the words --calc writes:
// for the commands that do more with a row than write its results.

#include "cli/calc_sources.h"
#include "cli/csv_reader.h"
#include "cli/variants.h"
#include "core/design.h"

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace rudder::cli {

struct TableRow {
    std::size_t line = 0; // where the record begins, from 1
    std::optional<Design> design;
    std::string error; // when there is no design
    // The reader could not give the record its cells; error names its line.
    bool unread = false;
};

class TableDesigns {
public:
    // A table as inspect() found it, which it reads once through first to
    // count its rows; throws UsageFailure where it cannot be read to its end.
    explicit TableDesigns(const Source& source);

    std::size_t count() const { return count_; }
    // The table's numbers, as its delimiter tells.
    char decimalSeparator() const { return decimalSeparator_; }

    // The next row; false after the last, and then throws UsageFailure
    // where the file failed on the way.
    bool next(TableRow& row);

private:
    void start();

    const Source& source_;
    VariantColumns columns_;
    char decimalSeparator_;
    std::optional<CsvReader> reader_;
    std::vector<std::string> cells_;
    std::size_t count_ = 0;
};

} // namespace rudder::cli
