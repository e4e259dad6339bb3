// Start of the program built without its windows (-DRUDDER_BUILD_UI=OFF): the
// command line alone, from the same table of commands, for a machine that
// has Qt Core but no desktop. Arguments that would open the window are a
// wrong command line here.

#include "app/command_line.h"
#include "cli/commands.h"
#include "files/platform.h"
#include "files/standard_streams.h"

int main(int argc, char* argv[]) {
    rudder::files::platform::attachToParentConsole();
    rudder::files::openClosedStandardDescriptors();
    rudder::files::platform::Utf8Arguments utf8(argc, argv);
    if (!rudder::cli::wantsCommandLine(utf8.argc(), utf8.argv())) {
        return rudder::cli::commandLineError(
            "программа собрана без окна, укажите команду (справка: rudder-loads --help)");
    }
    return rudder::cli::runCommandLine(utf8.argc(), utf8.argv());
}
