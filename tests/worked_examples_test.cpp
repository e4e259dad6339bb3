/*
 * Checks calculateLoads and calculateLoadSteps against stored results for two example inputs. The
 * loads are compared twice, once as seven-digit texts that read like the displayed results and
 * once bit for bit, while the intermediate values show at which step a calculation first departs.
 * The remaining tests start from one of the examples, change a few inputs and compare with the
 * unchanged example, so a change to either example also shifts what they expect.
 */
#include "core/load_steps.h"
#include "core/number_text.h"
#include "tests/example_inputs.h"
#include "tests/example_loads.h"
#include "tests/same_loads.h"

#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <ostream>
#include <string>

namespace rudder {
namespace {

using testdata::firstExample;
using testdata::secondExample;

// Overload resolution picks the formatter from the type of the checked value. The fixed '.' keeps
// the expected texts independent of the separator the user sees.
std::string text(float v) {
    return formatSingle(v, '.');
}

// Without this overload a double would be narrowed to float before it is printed. The %.7g format
// drops trailing zeros, so whole values appear as "54600" or "1".
std::string text(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7g", v);
    return buffer;
}

// The nine results as the main window shows them, row by row.
using LoadTexts = std::array<std::array<const char*, 3>, 3>;

void expectLoads(const RudderLoads& loads, const LoadTexts& expected) {
    // This order must match the rows of the expected table, since the index i selects both.
    const LoadCase cases[] = {LoadCase::Ahead, LoadCase::Astern, LoadCase::Emergency};
    for (int i = 0; i < 3; ++i) {
        // The three checks below are the same lines in each pass, so the trace is what names the
        // failing case.
        SCOPED_TRACE(caseKey(cases[i]));
        EXPECT_EQ(text(loads[cases[i]].force), expected[i][0]);
        EXPECT_EQ(text(loads[cases[i]].arm), expected[i][1]);
        EXPECT_EQ(text(loads[cases[i]].moment), expected[i][2]);
    }
}

TEST(WorkedExample, FirstGivesItsNineLoads) {
    // In each row the moment is force times arm: 123027.6 * 0.04828799 gives 5940.756.
    expectLoads(calculateLoads(firstExample()), {{
                                                    {"123027.6", "0.04828799", "5940.756"},
                                                    {"46089.05", "-0.701712", "-32341.24"},
                                                    {"22509.94", "-0.002914891", "-65.61401"},
                                                }});
}

TEST(WorkedExample, FirstPassesThroughItsIntermediateValues) {
    const LoadSteps s = calculateLoadSteps(firstExample());
    EXPECT_EQ(text(s.cy0), "1.390988");
    EXPECT_EQ(text(s.cn), "1.54963");
    EXPECT_EQ(text(s.thrust), "54600");
    EXPECT_EQ(text(s.froude), "0.288528");
    EXPECT_EQ(text(s.wakeCorrection), "0.01859087");
    EXPECT_EQ(text(s.volume), "1260");
    EXPECT_EQ(text(s.wakeRoot), "2.323879");
    EXPECT_EQ(text(s.wake), "0.1825052");
    EXPECT_EQ(text(s.advanceSpeed), "5.722464");
    EXPECT_EQ(text(s.sigma), "1.88801");
    EXPECT_EQ(text(s.kSigma), "1.616282");
    EXPECT_EQ(text(s.kWake), "0.6682978");
    EXPECT_EQ(text(s.kClass), "1");
    EXPECT_EQ(text(s.kLength), "1");
    EXPECT_EQ(text(s.x0), "0.176");
    EXPECT_EQ(text(s.xCp), "0.282192");
    EXPECT_EQ(text(s.cnE), "0.8114123");
    // In both examples froudeE is 0.6 times froude: here 0.288528 * 0.6 = 0.1731168. The
    // correction that goes with it is zero here but not in the second example, so the two cover
    // both outcomes.
    EXPECT_EQ(text(s.froudeE), "0.1731168");
    EXPECT_EQ(text(s.wakeCorrectionE), "0");
    EXPECT_EQ(text(s.wakeE), "0.201096");
    EXPECT_EQ(text(s.sigmaE), "1.976902");
    EXPECT_EQ(text(s.kSigmaE), "1.642683");
    EXPECT_EQ(text(s.xCpE), "0.2480567");
}

TEST(WorkedExample, SecondGivesItsNineLoads) {
    expectLoads(calculateLoads(secondExample()), {{
                                                     {"285761.4", "-0.01145238", "-3272.647"},
                                                     {"152870.5", "-0.8114523", "-124047.2"},
                                                     {"50073.01", "-0.0823471", "-4123.367"},
                                                 }});
}

// Seven digits leave the last bits of a single open: the loads bit for bit.
TEST(WorkedExample, BothGiveTheirSinglesExactly) {
    // Near 123027.6 neighbouring singles lie 1/128 apart, so about a dozen of them share the same
    // seven-digit text.
    testdata::expectSameLoads(calculateLoads(firstExample()), testdata::firstExampleLoads);
    testdata::expectSameLoads(calculateLoads(secondExample()), testdata::secondExampleLoads);
}

TEST(WorkedExample, SecondPassesThroughItsIntermediateValues) {
    const LoadSteps s = calculateLoadSteps(secondExample());
    EXPECT_EQ(text(s.cn), "1.492269");
    EXPECT_EQ(text(s.froude), "0.3569608");
    EXPECT_EQ(text(s.wakeCorrection), "0.03060735");
    EXPECT_EQ(text(s.wake), "0.3216465");
    EXPECT_EQ(text(s.sigma), "0.9986588");
    EXPECT_EQ(text(s.kSigma), "1.40175");
    // Unlike the first example, this one has class and length factors other than 1.
    EXPECT_EQ(text(s.kClass), "0.95");
    EXPECT_EQ(text(s.kLength), "1.25");
    EXPECT_EQ(text(s.froudeE), "0.2141765");
    EXPECT_EQ(text(s.wakeCorrectionE), "0.00276441");
    EXPECT_EQ(text(s.wakeE), "0.3550183");
}

// The class factor applies only to classes P and L with the rudder above the
// water; everything else gives the full loads, larger by 1/0.95.
struct ClassCase {
    ShipClass shipClass;
    bool aboveWater;
    // True when the expected loads contain the factor 0.95.
    bool reduced;
};

// GoogleTest finds this by argument-dependent lookup and uses it to describe the parameter of a
// failing case.
void PrintTo(const ClassCase& c, std::ostream* os) {
    *os << "class " << static_cast<int>(c.shipClass) << (c.aboveWater ? ", above water" : "");
}

class ShipClassFactor : public ::testing::TestWithParam<ClassCase> {};

TEST_P(ShipClassFactor, ScalesForcesAndMomentsOnly) {
    RudderInput in = secondExample();
    in.shipClass = GetParam().shipClass;
    in.aboveWater = GetParam().aboveWater;
    const RudderLoads loads = calculateLoads(in);
    const RudderLoads reference = calculateLoads(secondExample());
    // The reference already contains the factor 0.95, so a reduced case must equal it and a full
    // one is larger by 1/0.95.
    const float factor = GetParam().reduced ? 1.0f : 1 / 0.95f;
    for (const LoadCase c : {LoadCase::Ahead, LoadCase::Astern, LoadCase::Emergency}) {
        SCOPED_TRACE(caseKey(c));
        // Multiplying by the factor rounds once more, so force and moment get a few units of
        // tolerance. The arm must be identical.
        EXPECT_FLOAT_EQ(loads[c].force, reference[c].force * factor);
        EXPECT_FLOAT_EQ(loads[c].moment, reference[c].moment * factor);
        EXPECT_EQ(loads[c].arm, reference[c].arm);
    }
    // A fixed number as well, because the ratios would still hold if both results drifted
    // together: 285761.4 / 0.95 = 300801.5.
    EXPECT_EQ(text(loads[LoadCase::Ahead].force), GetParam().reduced ? "285761.4" : "300801.5");
}

INSTANTIATE_TEST_SUITE_P(
    AllClasses, ShipClassFactor,
    ::testing::Values(ClassCase{ShipClass::P, true, true}, ClassCase{ShipClass::L, true, true},
                      ClassCase{ShipClass::P, false, false}, ClassCase{ShipClass::L, false, false},
                      ClassCase{ShipClass::O, true, false}, ClassCase{ShipClass::M, true, false},
                      ClassCase{ShipClass::O, false, false},
                      ClassCase{ShipClass::M, false, false}));

TEST(LengthFactor, StepsUpAtSeventyMetres) {
    const struct {
        float L;
        // 69.99999f and 70.00001f are the singles directly below and above 70, so the step is
        // pinned to 70 itself, which already gets 1.25.
        const char* kLength;
    } cases[] = {{69.99999f, "1"}, {70, "1.25"}, {70.00001f, "1.25"}, {10, "1"}};
    for (const auto& c : cases) {
        RudderInput in = firstExample();
        in.L = c.L;
        EXPECT_EQ(text(calculateLoadSteps(in).kLength), c.kLength) << "L = " << c.L;
    }
}

TEST(Astern, DoesNotDependOnThePropeller) {
    const RudderLoads reference = calculateLoads(firstExample());
    RudderInput in = firstExample();
    in.N = 123456;
    in.hv = 0.5f;
    in.hval = 0.9f;
    in.Dv = 3.7f;
    const RudderLoads changed = calculateLoads(in);
    // Compared exactly, so the changed inputs may not enter even through rounding.
    const CaseLoads& a = changed[LoadCase::Astern];
    const CaseLoads& b = reference[LoadCase::Astern];
    EXPECT_EQ(a.force, b.force);
    EXPECT_EQ(a.arm, b.arm);
    EXPECT_EQ(a.moment, b.moment);
    // ...while going ahead does.
    EXPECT_NE(changed[LoadCase::Ahead].force, reference[LoadCase::Ahead].force);
}

} // namespace
} // namespace rudder
