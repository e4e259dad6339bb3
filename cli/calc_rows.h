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

// Why the reader could not give a record on that line its cells: a quote
// left open to the end of the file, or a record too long to keep.
std::string unreadRowMessage(const std::string& path, std::size_t line, bool unclosedQuote);

// Writes every design of one source; counts those without results.
std::size_t writeSource(const Source& source, const DesignLoader& loadDesign, ResultWriter& writer,
                        unsigned jobs, const BlockSizes& sizes);

} // namespace rudder::cli
