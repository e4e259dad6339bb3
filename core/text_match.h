#pragma once

// How names and words that people type are compared: blanks around them and
// the case of Latin and Russian letters aside.

#include <string>
#include <string_view>

namespace rudder {

// Without the spaces and tabs around it.
std::string_view trimmed(std::string_view text);

// Lower case for ASCII and for the Russian alphabet in UTF-8; other bytes as
// they are.
std::string foldedCase(std::string_view text);

} // namespace rudder
