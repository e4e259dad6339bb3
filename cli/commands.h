#pragma once

// The commands of the command line, each given the arguments after its
// option; each returns the exit status.

#include "command_line.h"

#include <string>

namespace rudder::cli {

int runCalcCommand(const Invocation& call);
int runReportCommand(const Invocation& call);

// A one-line message on standard error; the status of a wrong command line.
int commandLineError(const std::string& message);

} // namespace rudder::cli
