#pragma once

// Where the results of --calc and --diagram go: standard output, or a file
// replaced whole that is none of the inputs, checked before the first
// design is calculated.

#include "cli/calc_command.h"

#include <functional>
#include <ostream>

namespace rudder::cli {

// Said before the first design is calculated, rather than after the last;
// throws UsageFailure.
void checkOutputCanBeWritten(const CalcRequest& request);

// What write writes, into the request's output file (never one of its input
// files; replaced whole or not at all) or, without one, into out. Gives
// allCalculated, or usageError after a line on err.
int writeOutput(const CalcRequest& request, std::ostream& out, std::ostream& err,
                const std::function<void(std::ostream&)>& write);

} // namespace rudder::cli
