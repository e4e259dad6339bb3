/*
 * Reads a variants table twice from its start, once to count the rows and once to hand them out as
 * designs, with a fresh CsvReader for each pass.
 */
#include "cli/table_designs.h"

#include "cli/calc_command.h"
#include "cli/calc_rows.h"

namespace rudder::cli {

TableDesigns::TableDesigns(const Source& source)
    : source_(source), columns_(source.columns),
      decimalSeparator_(source.delimiter == ';' ? ',' : '.') {
    start();
    while (reader_->next(cells_)) {
        ++count_;
    }
    start();
}

// From the table's start, past its header.
void TableDesigns::start() {
    std::istream& in = *source_.in;
    // Tested before clear, which would wipe out the sign of a failed read.
    if (in.bad()) {
        throw UsageFailure{"файл " + files::quoted(source_.path) + " не удалось дочитать"};
    }
    // The counting pass ends with the fail bit set, and seekg would not move until it is cleared.
    in.clear();
    in.seekg(0);
    reader_.emplace(in, source_.text);
    reader_->next(cells_); // the header, seen already
}

bool TableDesigns::next(TableRow& row) {
    if (!reader_->next(cells_)) {
        if (source_.in->bad()) {
            throw UsageFailure{"файл " + files::quoted(source_.path) + " не удалось дочитать"};
        }
        return false;
    }
    row.line = reader_->line();
    row.error.clear();
    row.unread = reader_->tooLong() || reader_->unclosedQuote();
    if (row.unread) {
        // The caller may reuse row, so the design of an earlier row must go.
        row.design.reset();
        row.error = unreadRowMessage(source_.path, row.line, reader_->unclosedQuote());
        return true;
    }
    row.design = columns_.rowDesign(cells_, decimalSeparator_, row.error);
    return true;
}

} // namespace rudder::cli
