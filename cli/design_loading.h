#pragma once

// Design files for the command line, through the window's own reader.

#include "calc_command.h"

namespace rudder::cli {

DesignLoad loadDesignFile(const std::string& path);

} // namespace rudder::cli
