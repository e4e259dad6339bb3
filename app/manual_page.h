#pragma once

// The manual page in roff, from the same table of commands as the help: in
// Russian with the help's notes, or in English with the commands alone.

#include <iosfwd>
#include <string_view>

namespace rudder::cli {

enum class ManualLanguage { russian, english };
void writeManualPage(std::ostream& out, ManualLanguage language, std::string_view date);

} // namespace rudder::cli
