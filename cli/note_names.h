#pragma once

// The file names of the notes written for a table's rows: read from the
// row's title page, safe on any system the folder may be copied to, and
// never the same for two rows of one run.

#include "core/title_page.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

namespace rudder::cli {

// A text as part of a file name: no path separator, no control character,
// none of the characters Windows refuses (< > : " / \ | ? *) — each becomes
// '_' —, no invisible marks that turn the text around; no dots or spaces at
// either end, so that ".." or ". ." is nothing; at most 100 bytes.
std::string safeNamePart(std::string_view text);

// "17-Ершова": the variant and the student's surname (the first word of
// the column), either alone where the other is empty, or empty where both
// are. A name Windows keeps for a device (CON, NUL, COM1 …) gets a '_'.
std::string noteStem(const TitlePage& page);

class NoteNames {
public:
    // The name, without its extension, for the note of the row on that line:
    // its stem; where another note of this run has it (in either case, as
    // some file systems compare names) or `refused` refuses it, the stem
    // and "-строка-N"; then with "-2", "-3" … after that. A row without a
    // stem is "строка-N".
    std::string claim(const std::string& stem, std::size_t line,
                      const std::function<bool(const std::string&)>& refused = {});

private:
    std::unordered_set<std::string> taken_; // in folded case
};

} // namespace rudder::cli
