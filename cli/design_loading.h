#pragma once

// Design files for the command line, through the window's own reader.

#include "calc_command.h"

namespace rudder::cli {

DesignLoad loadDesignFile(const std::string& path);

// The design file that a command names: its design, or none after a line on
// standard error, with the status to end with (2 not found, 1 not read).
struct DesignArgument {
    std::optional<Design> design;
    int status = allCalculated;
};
DesignArgument readDesignArgument(const std::string& path);

} // namespace rudder::cli
