/*
 * Writes a failed command's message to the error stream as one prefixed line and hands back its
 * exit status.
 */
#include "files/command_failure.h"

namespace rudder::files {

std::string quoted(const std::string& text) {
    return "«" + text + "»";
}

void reportLine(std::string_view line, std::ostream& err) {
    err << "rudder-loads: " << line << '\n';
}

int report(const CommandFailure& failure, std::ostream& err) {
    reportLine(failure.message, err);
    return failure.status;
}

} // namespace rudder::files
