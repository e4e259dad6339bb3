// The inputs that are calculated but told as a likely slip: which field each
// one marks, what its reason says, and where the line between sound and
// slip lies.

#include "core/plausibility.h"
#include "tests/example_inputs.h"

#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

using namespace rudder;
using namespace rudder::testdata;

namespace {

const std::string nbsp = "\u00A0";

struct SlipCase {
    const char* name;
    void (*change)(RudderInput&);
    std::vector<Field> marked; // in the order told
    std::string reasons;       // warningLine, with a decimal comma
    friend void PrintTo(const SlipCase& c, std::ostream* out) { *out << c.name; }
};

const SlipCase slipCases[] = {
    {"SoundFirstExample", [](RudderInput&) {}, {}, ""},
    {"ShaftEfficiencyAsAFraction",
     [](RudderInput& in) { in.hval = 0.0098f; },
     {Field::hval},
     "КПД валопровода 0,98" + nbsp + "% — похоже на долю; КПД вводится в процентах"},
    {"PropellerEfficiencyOfOnePerCent",
     [](RudderInput& in) { in.hv = 0.01f; },
     {Field::hv},
     "КПД гребного винта 1" + nbsp + "% — похоже на долю; КПД вводится в процентах"},
    // Just above one per cent, or none at all, is no fraction typed.
    {"EfficiencyJustAboveOnePerCent", [](RudderInput& in) { in.hv = 0.011f; }, {}, ""},
    {"EfficiencyOfZero", [](RudderInput& in) { in.hval = 0; }, {}, ""},
    {"DraughtAboveBreadth",
     [](RudderInput& in) { in.B = 2.5f; },
     {Field::T},
     "осадка 3" + nbsp + "м больше ширины судна 2,5" + nbsp + "м"},
    {"DraughtEqualToBreadth", [](RudderInput& in) { in.B = 3; }, {}, ""},
    {"PropellerAboveDraught",
     [](RudderInput& in) { in.Dv = 3.2f; },
     {Field::Dv},
     "диаметр гребного винта 3,2" + nbsp + "м больше осадки 3" + nbsp + "м"},
    {"AreaElevenPerCentOver",
     [](RudderInput& in) { in.Fp = 3.33f; },
     {Field::Fp},
     "площадь пера 3,33" + nbsp + "м² отличается от h·b = 3" + nbsp + "м² на 11" + nbsp + "%"},
    {"AreaNinePerCentUnder", [](RudderInput& in) { in.Fp = 2.73f; }, {}, ""},
    // The area of another rudder: beyond per cent.
    {"AreaFarBeyond",
     [](RudderInput& in) { in.Fp = 300; },
     {Field::Fp},
     "площадь пера 300" + nbsp + "м² отличается от h·b = 3" + nbsp + "м² более чем в 10 раз"},
    {"AspectRatioOfAnotherBlade",
     [](RudderInput& in) { in.J = 1.6f; },
     {Field::J},
     "удлинение 1,6 отличается от h/b = 1,333333 на 20" + nbsp + "%"},
    {"RudderAboveDraught",
     [](RudderInput& in) {
         in.H = 3.3f;
         in.J = 2.2f;
         in.Fp = 4.95f;
     },
     {Field::H},
     "высота руля 3,3" + nbsp + "м больше осадки 3" + nbsp + "м"},
    // Each slip told, in the fixed order, whatever the fields' order.
    {"SeveralSlips",
     [](RudderInput& in) {
         in.J = 2;
         in.hv = 0.0065f;
         in.T = 12;
     },
     {Field::hv, Field::T, Field::J},
     "КПД гребного винта 0,65" + nbsp + "% — похоже на долю; КПД вводится в процентах; осадка 12"
         + nbsp + "м больше ширины судна 10" + nbsp
         + "м; удлинение 2 отличается от h/b = 1,333333 на 50" + nbsp + "%"},
    // A blade with no length has no h/b to compare; its area is still far
    // from h·b = 0, which is no area either: neither is told.
    {"NoLength", [](RudderInput& in) { in.br = 0; }, {}, ""},
    // Inputs whose h·b and h/b are beyond a single still get a reason
    // without a number that cannot be written.
    {"ProductBeyondASingle",
     [](RudderInput& in) {
         in.H = 1e30f;
         in.br = 1e30f;
         in.T = 2e30f;
         in.B = 3e30f;
         in.Dv = 1;
         in.J = 1;
     },
     {Field::Fp},
     "площадь пера 3" + nbsp + "м² отличается от h·b на 100" + nbsp + "%"},
};

class Slips : public testing::TestWithParam<SlipCase> {};

TEST_P(Slips, MarkTheirFieldsWithTheirReasons) {
    const SlipCase& c = GetParam();
    RudderInput in = firstExample();
    c.change(in);
    const std::vector<InputWarning> warnings = plausibilityWarnings(in, ',');
    std::vector<Field> marked;
    for (const InputWarning& w : warnings) {
        marked.push_back(w.field);
        EXPECT_FALSE(w.reason.empty());
        EXPECT_NE(w.reason.back(), '.');
    }
    EXPECT_EQ(marked, c.marked);
    EXPECT_EQ(warningLine(warnings), c.reasons);
}

INSTANTIATE_TEST_SUITE_P(Plausibility, Slips, testing::ValuesIn(slipCases),
                         [](const testing::TestParamInfo<SlipCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Plausibility, BothWorkedExamplesAreSound) {
    EXPECT_TRUE(plausibilityWarnings(firstExample(), ',').empty());
    EXPECT_TRUE(plausibilityWarnings(secondExample(), ',').empty());
}

TEST(Plausibility, RemarkIsASentenceOnlyForASlip) {
    EXPECT_EQ(warningRemark({}), "");
    EXPECT_EQ(warningRemark({{Field::T, "a"}, {Field::J, "b"}}), "Замечание: a; b.");
}

TEST(Plausibility, NumbersTakeTheSeparatorAsked) {
    RudderInput in = secondExample();
    in.Dv = 4.5f;
    const std::vector<InputWarning> warnings = plausibilityWarnings(in, '.');
    ASSERT_EQ(warnings.size(), 1U);
    EXPECT_EQ(warnings[0].reason,
              "диаметр гребного винта 4.5" + nbsp + "м больше осадки 4" + nbsp + "м");
}

} // namespace
