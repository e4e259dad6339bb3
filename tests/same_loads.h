#pragma once

// The nine loads of two calculations, compared bit for bit (EXPECT_EQ on
// floats is exact), each case and quantity reported on its own.

#include "core/rudder_loads.h"

#include <gtest/gtest.h>

namespace rudder::testdata {

inline void expectSameLoads(const RudderLoads& got, const RudderLoads& expected) {
    for (const LoadCase c : {LoadCase::Ahead, LoadCase::Astern, LoadCase::Emergency}) {
        SCOPED_TRACE(caseKey(c));
        EXPECT_EQ(got[c].force, expected[c].force);
        EXPECT_EQ(got[c].arm, expected[c].arm);
        EXPECT_EQ(got[c].moment, expected[c].moment);
    }
}

} // namespace rudder::testdata
