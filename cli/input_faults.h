#pragma once

// Why an input file named on the command line cannot be read. Every command
// that reads a file tells the same fault in the same words and ends with the
// same status, whichever command it is.

#include <fstream>
#include <optional>
#include <string>

namespace rudder::cli {

// Opens path into in, or gives one line naming the file and its fault:
// missing, a folder, no regular file (a pipe could block and a device never
// end), or refused by the system.
std::optional<std::string> openInputFile(const std::string& path, std::ifstream& in);

} // namespace rudder::cli
