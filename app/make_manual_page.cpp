// Writes the program's manual page at build time, from the table of commands
// that the help prints, so that the two never tell different options.
//   rudder-make-manual-page ru|en DATE OUTPUT.1

#include "app/manual_page.h"

#include <fstream>
#include <string_view>

int main(int argc, char* argv[]) {
    if (argc != 4) {
        return 2;
    }
    const std::string_view language = argv[1];
    if (language != "ru" && language != "en") {
        return 2;
    }
    std::ofstream out(argv[3], std::ios::binary);
    rudder::cli::writeManualPage(out,
                                 language == "ru" ? rudder::cli::ManualLanguage::russian
                                                  : rudder::cli::ManualLanguage::english,
                                 argv[2]);
    out.close();
    return out ? 0 : 1;
}
