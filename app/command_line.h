#pragma once

// The program without its window: when the first argument is one of the
// program's own options, the arguments name one command, which runs to its
// end and gives the exit status (0 every design calculated, 1 some not, 2 a
// wrong command line, an input that cannot be read, or an output that may
// not be written or whose write failed). Anything else
// first, a design's name or an option of Qt's (-style, -session), opens the
// window.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace rudder::cli {

bool wantsCommandLine(int argc, char* argv[]);

int runCommandLine(int argc, char* argv[]);

// The manual page in roff, from the same table of commands as the help: in
// Russian with the help's notes, or in English with the commands alone.
enum class ManualLanguage { russian, english };
void writeManualPage(std::ostream& out, ManualLanguage language, std::string_view date);

// The arguments after the command's own option, and the whole command line
// for the commands that need Qt's application object.
struct Invocation {
    int argc;
    char** argv;
    std::vector<std::string> arguments;
};

int runReportCommand(const Invocation& call);
int runNoteCommand(const Invocation& call);

} // namespace rudder::cli
