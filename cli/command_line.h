#pragma once

// The program without its window: when the first argument is an option, the
// arguments name one command, which runs to its end and gives the exit
// status (0 every design calculated, 1 some not, 2 a wrong command line or a
// missing file). A plain file name is no option: it opens the window.

#include <string>
#include <vector>

namespace rudder::cli {

bool wantsCommandLine(int argc, char* argv[]);

int runCommandLine(int argc, char* argv[]);

// The arguments after the command's own option, and the whole command line
// for the commands that need Qt's application object.
struct Invocation {
    int argc;
    char** argv;
    std::vector<std::string> arguments;
};

} // namespace rudder::cli
