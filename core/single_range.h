#pragma once

// Internal to the core: where rounding a double to single overflows.

#include <cmath>

namespace rudder::detail {

// Doubles from here on round to infinity: the largest single plus half its
// last place (a tie rounds to the even neighbour, which is 2^128).
inline constexpr double singleOverflowBound = 0x1.ffffffp+127;

// True when x rounds to a finite single. Testing before the conversion keeps
// it free of undefined behaviour.
inline bool fitsSingle(double x) {
    return std::fabs(x) < singleOverflowBound;
}

} // namespace rudder::detail
