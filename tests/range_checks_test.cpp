/*
 * Pins the accepted ranges of xi and J at their edges, to the last bit of a single. Table rows go
 * as decimal-comma text through parseSingle into a RudderInput and checkInput, which gives one
 * verdict for the pair; the closing test calls the two separate checks directly and expects the
 * same bounds.
 */
#include "core/number_text.h"
#include "core/rudder_input.h"

#include <cmath>
#include <gtest/gtest.h>
#include <ostream>

namespace rudder {
namespace {

struct RangeCase {
    const char* xi;
    const char* J;
    InputCheck expected;
};

// Googletest finds this by argument-dependent lookup, so it must stay in RangeCase's namespace.
void PrintTo(const RangeCase& c, std::ostream* os) {
    *os << "xi " << c.xi << ", J " << c.J;
}

class RangeCheck : public ::testing::TestWithParam<RangeCase> {};

// The values as typed, so that the bounds meet the singles the window reads.
TEST_P(RangeCheck, BoundsAreInclusiveInSinglePrecision) {
    RudderInput in;
    in.xi = parseSingle(GetParam().xi, ',');
    in.J = parseSingle(GetParam().J, ',');
    EXPECT_EQ(checkInput(in), GetParam().expected) << GetParam().xi << " " << GetParam().J;
}

// Refused values must still differ from the bound once rounded: singles near 3 lie about
// 0,00000024 apart, so "3,0000002" becomes the next one up, not 3.
INSTANTIATE_TEST_SUITE_P(
    Bounds, RangeCheck,
    ::testing::Values(RangeCase{"0,25", "1,33", InputCheck::Ok},
                      RangeCase{"0,3", "1,33", InputCheck::Ok},
                      RangeCase{"0,30", "1,33", InputCheck::Ok},
                      RangeCase{"0,2499999", "1,33", InputCheck::XiOutOfRange},
                      RangeCase{"0,3000001", "1,33", InputCheck::XiOutOfRange},
                      RangeCase{"0,28", "0,85", InputCheck::Ok},
                      RangeCase{"0,28", "3", InputCheck::Ok},
                      RangeCase{"0,28", "0,8499999", InputCheck::LambdaOutOfRange},
                      RangeCase{"0,28", "3,0000002", InputCheck::LambdaOutOfRange},
                      // Both out of range: the section position is named first.
                      RangeCase{"0,5", "5", InputCheck::XiOutOfRange},
                      RangeCase{"-0,28", "-1,33", InputCheck::XiOutOfRange}));

TEST(RangeCheck, TestsApartAgreeWithTheWhole) {
    // 0.3f is about 0.300000012, so comparing it with a double 0.3 would refuse the bound itself.
    EXPECT_EQ(checkSectionPosition(0.3f), InputCheck::Ok);
    EXPECT_EQ(checkSectionPosition(std::nextafter(0.3f, 1.0f)), InputCheck::XiOutOfRange);
    EXPECT_EQ(checkAspectRatio(0.85f), InputCheck::Ok);
    EXPECT_EQ(checkAspectRatio(std::nextafter(0.85f, 0.0f)), InputCheck::LambdaOutOfRange);
    // NaN compares false with everything, so a check asking only "below or above?" would accept
    // it.
    EXPECT_EQ(checkSectionPosition(NAN), InputCheck::XiOutOfRange);
    EXPECT_EQ(checkAspectRatio(NAN), InputCheck::LambdaOutOfRange);
}

} // namespace
} // namespace rudder
