#pragma once

// The rows of results of one input of --calc: a design's one row, or a
// table's rows, calculated on the reading thread or, with several jobs,
// cut into blocks of whole records that threads calculate side by side and
// the writer takes in their order.

#include "cli/calc_command.h"
#include "cli/calc_sources.h"
#include "cli/result_writers.h"

#include <cstddef>
#include <string>

namespace rudder::cli {

// Why the reader could not give a record its cells: one runaway record
// (CsvReader::tooLong) or a quote the end of the file left open.
std::string unreadRowMessage(const std::string& path, std::size_t line, bool unclosedQuote);

// Writes every design of one source; counts those without results.
std::size_t writeSource(const Source& source, const DesignLoader& loadDesign, ResultWriter& writer,
                        unsigned jobs, const BlockSizes& sizes);

} // namespace rudder::cli
