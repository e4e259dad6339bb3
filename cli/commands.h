#pragma once

// The commands of the command line, each given the arguments after its
// option; each returns the exit status.

#include "calc_command.h"
#include "command_line.h"

#include <optional>
#include <string>
#include <vector>

namespace rudder::cli {

int runCalcCommand(const Invocation& call);
int runReportCommand(const Invocation& call);
int runDiagramCommand(const Invocation& call);

// The files and the --format and --output options of --calc and --diagram;
// a wrong option gives its status, after its message.
std::optional<int> readFileArguments(const std::vector<std::string>& args, CalcRequest& request);

// A one-line message on standard error; the status of a wrong command line.
int commandLineError(const std::string& message);

} // namespace rudder::cli
