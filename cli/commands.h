#pragma once

// The batch commands, each given the arguments after its option and the
// reader of design files; each returns the exit status. The program's table
// of commands, above this folder, names them.

#include "cli/calc_command.h"
#include "core/load_diagram.h"
#include "core/stock_sizing.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rudder::cli {

int runCalcCommand(const std::vector<std::string>& arguments, const DesignLoader& loadDesign);

// What --diagram asks of a picture (an output named .png, .svg or .pdf):
// the program's windows draw it, so the caller that has them hands in the
// drawing, which gives the file's bytes or throws UsageFailure. Without one,
// a picture is refused.
struct DiagramPictureRequest {
    std::string format; // "png", "svg" or "pdf"
    const std::string& design;
    const LoadDiagram& diagram;
    const StockSizing& stock;
};
using DiagramPicturer = std::function<std::string(const DiagramPictureRequest&)>;

int runDiagramCommand(const std::vector<std::string>& arguments, const DesignLoader& loadDesign,
                      const DiagramPicturer& picture = {});

// The files and the --format and --output options of --calc and --diagram;
// a wrong option gives its status, after its message.
std::optional<int> readFileArguments(const std::vector<std::string>& args, CalcRequest& request);

// --delimiter and --decimal that cannot go together, or with JSON: the
// status, after its message.
std::optional<int> checkDialectArguments(const CalcRequest& request);

int runCheckCommand(const std::vector<std::string>& arguments);
int runMakeVariantsCommand(const std::vector<std::string>& arguments);

// The design file that a command names: its design, or none after one line
// on standard error, with the status to end with. A file that cannot be read
// is a wrong command line (usageError), as --calc has it; a file read but
// refused is a design without results (someFailed), as --calc counts it.
struct DesignArgument {
    std::optional<Design> design;
    int status = allCalculated;
};
DesignArgument readDesignArgument(const std::string& path, const DesignLoader& loadDesign);

// A design read that gave no results: its name and why, on standard error;
// the status of a design without results.
int designNotCalculated(const std::string& path, const std::string& why);

// A one-line message on standard error; the status of a wrong command line.
int commandLineError(const std::string& message);
// The same for an option that no command has.
int unknownOption(std::string_view option);

} // namespace rudder::cli
