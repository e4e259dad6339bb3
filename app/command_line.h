#pragma once

// The program without its window: when the first argument is one of the
// program's own options, the arguments name one command, which runs to its
// end and gives the exit status (0 every design calculated, 1 some not, 2 a
// wrong command line, an input that cannot be read, or an output that may
// not be written or whose write failed). Anything else
// first, a design's name or an option of Qt's (-style, -session), opens the
// window.

#include "cli/commands.h"

#include <span>
#include <string>
#include <string_view>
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

// One command of the program: its options, its lines of the help and of the
// manual pages, and its runner.
struct Command {
    std::string_view option;
    std::string_view shortOption; // empty for most
    std::string_view synopsis;
    std::string_view purpose;
    // For the English manual page; the help itself speaks Russian only.
    std::string_view englishSynopsis;
    std::string_view englishPurpose;
    int (*run)(const Invocation&);
};

// The program's name and purpose, the first line of the help and the name
// line of the manual pages.
inline constexpr std::string_view programTitle = "Расчет рулей";
inline constexpr std::string_view programPurpose =
    "гидродинамические нагрузки на профилированный руль судна";
inline constexpr std::string_view englishPurpose =
    "water forces and stock moments of a ship's rudder";

// Without one of the commands below, the window.
inline constexpr Command windowUsage{
    {},         {},
    "[ПРОЕКТ]", "открыть окно программы (с проектом из файла)",
    "[DESIGN]", "open the program's window (with the design from the file)",
    nullptr};

// Each command is one row; the help, the manual pages and the dispatch all
// read this table.
std::span<const Command> commandTable();

int runReportCommand(const Invocation& call);
// The pictures of --diagram, drawn in Qt's application made for them.
DiagramPicturer diagramPicturer(char* program);
int runNoteCommand(const Invocation& call);

} // namespace rudder::cli
