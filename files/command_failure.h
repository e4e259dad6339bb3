#pragma once

// What ends a command of the command line: one line of Russian for the user
// and the exit status it ends with. Every line the program writes to its
// standard error goes out through reportLine, which alone puts the
// program's name and a colon before it.

#include "files/standard_streams.h"

#include <ostream>
#include <string>
#include <string_view>

namespace rudder {

struct CommandFailure {
    std::string message; // without the program's name
    int status;
};

namespace files {

// «name», as every message quotes a file's name or a text of the user's.
std::string quoted(const std::string& text);

// The program's name, the line and a line break, on err.
void reportLine(std::string_view line, std::ostream& err = standardError());

// The failure's line on err; gives its status, for the command to end with.
int report(const CommandFailure& failure, std::ostream& err = standardError());

} // namespace files

} // namespace rudder
