// Start of the program built without its windows (-DRUDDER_BUILD_UI=OFF): the
// command line alone, from the same table of commands, for a machine that
// has Qt Core but no desktop. Arguments that would open the window are a
// wrong command line here.

#include "app/command_line.h"
#include "cli/commands.h"
#include "files/platform.h"
#include "files/standard_streams.h"

#include <string>
#include <vector>

int main(int argc, char* argv[]) {
    rudder::files::platform::attachToParentConsole();
    rudder::files::openClosedStandardDescriptors();
    std::vector<std::string> arguments = rudder::files::platform::commandLineArguments(argc, argv);
    std::vector<char*> utf8Argv;
    utf8Argv.reserve(arguments.size() + 1);
    for (std::string& argument : arguments) {
        utf8Argv.push_back(argument.data());
    }
    utf8Argv.push_back(nullptr);
    const int utf8Argc = static_cast<int>(arguments.size());
    if (!rudder::cli::wantsCommandLine(utf8Argc, utf8Argv.data())) {
        return rudder::cli::commandLineError(
            "программа собрана без окна, укажите команду (справка: rudder-loads --help)");
    }
    return rudder::cli::runCommandLine(utf8Argc, utf8Argv.data());
}
