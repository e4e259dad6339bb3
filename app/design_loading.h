#pragma once

// Design files for the command line, through the window's own reader.

#include "cli/commands.h"

namespace rudder::cli {

DesignLoad loadDesignFile(const std::string& path);

// readDesignArgument with that reader.
DesignArgument readDesignArgument(const std::string& path);

} // namespace rudder::cli
