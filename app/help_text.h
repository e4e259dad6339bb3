#pragma once

// The help's texts beside its table of commands: the paragraphs about the
// tables, the units and the results, and the exit status, which the manual
// page tells as well.

#include <string>
#include <string_view>
#include <vector>

namespace rudder::cli {

// The paragraphs of the help after the commands, before the exit status.
std::vector<std::string> helpNotes();

// What each exit status means, in Russian and in English.
extern const std::string_view exitStatus;
extern const std::string_view englishExitStatus;

// The text on standard output, in lines of at most 79 characters.
void printWrapped(std::string_view text);

} // namespace rudder::cli
