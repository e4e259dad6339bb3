#pragma once

// The nine loads of the two worked examples, written out as numbers: each
// the shortest decimal that reads back as the single the calculation gives
// (the window writes them to seven digits, 123027,6 for 123027.62f). A test
// that compares a result with these cannot pass by asking the calculation
// what it should be.

#include "core/rudder_loads.h"

namespace rudder::testdata {

// Ahead, astern, emergency: force, arm, moment.
inline const RudderLoads firstExampleLoads = {{{
    {123027.62f, 0.048287988f, 5940.756f},
    {46089.055f, -0.701712f, -32341.244f},
    {22509.94f, -0.0029148906f, -65.61401f},
}}};

inline const RudderLoads secondExampleLoads = {{{
    {285761.4f, -0.011452377f, -3272.6472f},
    {152870.55f, -0.8114523f, -124047.164f},
    {50073.01f, -0.082347095f, -4123.367f},
}}};

} // namespace rudder::testdata
