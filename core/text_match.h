#pragma once

// How names and words that people type are compared: blanks around them and
// the case of Latin and Russian letters aside.

#include <cstddef>
#include <string>
#include <string_view>

namespace rudder {

// The length of the space that text starts with, or 0: a space or a tab, or
// any other space of Unicode (no-break, thin, em ...) in UTF-8.
std::size_t spaceAt(std::string_view text);

// Without the spaces around it, of every kind that spaceAt knows.
std::string_view trimmed(std::string_view text);

// Lower case for ASCII and for the Russian alphabet in UTF-8; other bytes as
// they are.
std::string foldedCase(std::string_view text);

} // namespace rudder
