#pragma once

// Names as a person means them, so that a known name misspelt, or typed with
// Russian letters that look Latin, is told rather than passed by as some
// other name: a table's column read as missing, a design's key ignored.

#include <cstddef>
#include <string>
#include <string_view>

namespace rudder {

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

// Whether a name, by its skeleton, is meant as the known one: the same, or a
// slip away from a known name long enough to tell a slip from another name.
inline bool meantAs(std::u32string_view known, std::u32string_view name) {
    return known == name || (known.size() >= slipLength && oneLetterOff(known, name));
}

} // namespace rudder
