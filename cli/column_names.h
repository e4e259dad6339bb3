#pragma once

// The names of a table's header as a person means them, so that a known
// column's name misspelt, or typed with Russian letters that look Latin, is
// told rather than carried along with its column read as missing.

#include <cstddef>
#include <string>
#include <string_view>

namespace rudder::cli {

// A name reduced to what a person means by it: case aside, and without the
// marks and spaces people put between its words ("Ship_Class", "above
// water"), Russian letters that look Latin read as Latin; in code points,
// so that one Cyrillic letter is one letter.
std::u32string skeleton(std::string_view name);

// One letter off: one changed, added or dropped, or two neighbours swapped.
bool oneLetterOff(std::u32string_view a, std::u32string_view b);

// Short names are told apart by one letter ("hv", "H"); longer ones are
// not, by a slip of the hand.
inline constexpr std::size_t slipLength = 5;

} // namespace rudder::cli
