#include "core/load_diagram.h"
#include "core/load_steps.h"
#include "tests/example_inputs.h"
#include "tests/example_loads.h"

#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <gtest/gtest.h>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace rudder {
namespace {

using testdata::firstExample;
using testdata::secondExample;

std::uint32_t bits(float v) {
    return std::bit_cast<std::uint32_t>(v);
}

void expectSameBits(const CaseLoads& got, const CaseLoads& want) {
    EXPECT_EQ(bits(got.force), bits(want.force)) << got.force << " vs " << want.force;
    EXPECT_EQ(bits(got.arm), bits(want.arm)) << got.arm << " vs " << want.arm;
    EXPECT_EQ(bits(got.moment), bits(want.moment)) << got.moment << " vs " << want.moment;
}

float radians(int degrees) {
    return static_cast<float>(degrees * std::numbers::pi / 180);
}

TEST(DiagramAngles, WholeDegreesBelowTheDesignAngleThenTheDesignAngle) {
    const std::vector<float> ahead = diagramAngles(LoadCase::Ahead);
    ASSERT_EQ(ahead.size(), 37U);
    EXPECT_EQ(diagramAngles(LoadCase::Astern), ahead);
    const std::vector<float> emergency = diagramAngles(LoadCase::Emergency);
    ASSERT_EQ(emergency.size(), 21U);
    for (int d = 0; d <= 35; ++d) {
        SCOPED_TRACE(testing::Message() << "ahead at " << d << "°");
        EXPECT_EQ(ahead[static_cast<std::size_t>(d)], radians(d));
    }
    for (int d = 0; d <= 19; ++d) {
        SCOPED_TRACE(testing::Message() << "emergency at " << d << "°");
        EXPECT_EQ(emergency[static_cast<std::size_t>(d)], radians(d));
    }
    EXPECT_EQ(ahead.back(), 0.611f);
    EXPECT_EQ(emergency.back(), 0.349f);
    EXPECT_LT(ahead[35], ahead.back()); // 35° is 0.6109 rad
    EXPECT_LT(emergency[19], emergency.back());
}

class DiagramOfExample : public ::testing::TestWithParam<testdata::NamedExample> {};

TEST_P(DiagramOfExample, EndsWithTheMainCalculationsResults) {
    const RudderInput in = GetParam().input();
    const RudderLoads loads = calculateLoads(in);
    const LoadDiagram diagram = calculateLoadDiagram(in);
    for (const LoadCase c : loadCases) {
        SCOPED_TRACE(caseKey(c));
        expectSameBits(diagram[c].points.back().loads, loads[c]);
    }
}

TEST_P(DiagramOfExample, EachPointIsTheChainAtItsAngle) {
    const RudderInput in = GetParam().input();
    const LoadDiagram diagram = calculateLoadDiagram(in);
    for (const LoadCase c : loadCases) {
        const std::vector<float> angles = diagramAngles(c);
        ASSERT_EQ(diagram[c].points.size(), angles.size());
        for (std::size_t i = 0; i < angles.size(); ++i) {
            SCOPED_TRACE(testing::Message() << caseKey(c) << " at " << i);
            const DiagramPoint& p = diagram[c].points[i];
            EXPECT_EQ(p.angle, angles[i]);
            const RudderAngles at = c == LoadCase::Emergency
                                        ? RudderAngles{designAngles.ahead, p.angle}
                                        : RudderAngles{p.angle, designAngles.emergency};
            expectSameBits(p.loads, calculateLoads(in, at)[c]);
        }
    }
}

// At 0 the coefficient and the force vanish, and the centre of pressure is x0.
TEST_P(DiagramOfExample, AtZeroTheArmComesFromX0) {
    const RudderInput in = GetParam().input();
    const LoadSteps s = calculateLoadSteps(in, {0.0f, 0.0f});
    EXPECT_EQ(s.cy0, 0.0f);
    EXPECT_EQ(s.cnE, 0.0f);
    EXPECT_EQ(bits(s.xCp), bits(s.x0));
    EXPECT_EQ(bits(s.xCpE), bits(s.x0));

    const double x0 = s.x0, K = in.K, br = in.br;
    const LoadDiagram diagram = calculateLoadDiagram(in);
    for (const LoadCase c : loadCases) {
        SCOPED_TRACE(caseKey(c));
        EXPECT_EQ(diagram[c].points.front().loads.force, 0.0f);
        EXPECT_EQ(diagram[c].points.front().loads.moment, 0.0f);
    }
    const CaseLoads& ahead = diagram[LoadCase::Ahead].points.front().loads;
    const CaseLoads& astern = diagram[LoadCase::Astern].points.front().loads;
    const CaseLoads& emergency = diagram[LoadCase::Emergency].points.front().loads;
    EXPECT_EQ(bits(ahead.arm), bits(static_cast<float>((x0 - K) * br)));
    EXPECT_EQ(bits(astern.arm), bits(static_cast<float>((x0 + K - 1) * br)));
    EXPECT_EQ(bits(emergency.arm), bits(static_cast<float>((x0 - K) * br)));
}

// Away from 0 the arm tends to the same limit: the limit is the curve's own.
TEST_P(DiagramOfExample, TheZeroLimitContinuesTheCurve) {
    const RudderInput in = GetParam().input();
    const float atZero = calculateLoads(in, {0.0f, 0.0f})[LoadCase::Ahead].arm;
    const float nearZero = calculateLoads(in, {1e-6f, 1e-6f})[LoadCase::Ahead].arm;
    EXPECT_NEAR(nearZero, atZero, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Examples, DiagramOfExample, ::testing::ValuesIn(testdata::bothExamples),
                         [](const auto& info) { return std::string(info.param.name); });

// The same points as numbers written out, so that the diagram and the chain
// cannot agree on a wrong value: the design points are the examples' loads;
// at 0 the arms are (x0 − K)·br and (x0 + K − 1)·br, with x0 0,176 and 0,184;
// at 10° the first example's emergency drive has its largest moment.
TEST(DiagramOfTheExamples, HoldsTheirNumbers) {
    struct Case {
        const char* name;
        RudderInput (*input)();
        const RudderLoads& atDesign;
        float aheadArmAtZero;
        float asternArmAtZero;
    };
    const Case cases[] = {
        {"first", firstExample, testdata::firstExampleLoads, -0.111f, -0.861f},
        {"second", secondExample, testdata::secondExampleLoads, -0.23200005f, -1.0320001f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LoadDiagram diagram = calculateLoadDiagram(c.input());
        for (const LoadCase lc : loadCases) {
            SCOPED_TRACE(caseKey(lc));
            expectSameBits(diagram[lc].points.back().loads, c.atDesign[lc]);
        }
        EXPECT_EQ(diagram[LoadCase::Ahead].points.front().loads.arm, c.aheadArmAtZero);
        EXPECT_EQ(diagram[LoadCase::Astern].points.front().loads.arm, c.asternArmAtZero);
        EXPECT_EQ(diagram[LoadCase::Emergency].points.front().loads.arm, c.aheadArmAtZero);
    }
    const LoadDiagram first = calculateLoadDiagram(firstExample());
    const DiagramPoint& atTen = first[LoadCase::Emergency].points[10];
    EXPECT_EQ(atTen.angle, 0.17453292f);
    expectSameBits(atTen.loads, {11052.112f, -0.054233886f, -599.399f});
}

// Designs and what their moment curves do: how many sign changes, where the
// largest moment lies (as an index into the points; 36 and 20 are the design
// angles).
struct DesignCase {
    const char* name;
    std::function<RudderInput()> design;
    std::array<std::vector<std::string>, 3> balances; // in degrees as formatDegrees writes them
    std::array<std::size_t, 3> largest;
};

void PrintTo(const DesignCase& c, std::ostream* os) {
    *os << c.name;
}

RudderInput firstWithK(float K) {
    RudderInput in = firstExample();
    in.K = K;
    return in;
}

class DiagramOfDesign : public ::testing::TestWithParam<DesignCase> {};

TEST_P(DiagramOfDesign, FindsTheBalanceAnglesAndTheLargestMoment) {
    const LoadDiagram diagram = calculateLoadDiagram(GetParam().design());
    for (std::size_t c = 0; c < 3; ++c) {
        SCOPED_TRACE(caseKey(loadCases[c]));
        const CaseDiagram& d = diagram.cases[c];
        std::vector<std::string> found;
        for (const float b : d.balanceAngles) {
            found.push_back(formatDegrees(b, ','));
        }
        EXPECT_EQ(found, GetParam().balances[c]);
        EXPECT_EQ(d.largestMoment, GetParam().largest[c]);
        for (const DiagramPoint& p : d.points) {
            EXPECT_LE(std::fabs(p.loads.moment), std::fabs(d.largest().loads.moment));
        }
        // Each balance angle lies between two points whose moments differ in sign.
        for (const float b : d.balanceAngles) {
            std::size_t i = 1;
            while (d.points[i].angle < b) {
                ++i;
            }
            EXPECT_LT(d.points[i - 1].loads.moment * d.points[i].loads.moment, 0.0f);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Designs, DiagramOfDesign,
    ::testing::Values(
        // Ahead the arm passes through 0; on the emergency drive the largest
        // moment is at 10°, not at the design angle.
        DesignCase{"FirstExample", firstExample, {{{"20,623"}, {}, {}}}, {36, 36, 10}},
        // No sign change at all; the largest moment ahead is at 16°.
        DesignCase{"SecondExample", secondExample, {{{}, {}, {}}}, {16, 36, 16}},
        // The arm ahead and on the emergency drive changes sign early.
        DesignCase{"SmallBalance",
                   [] { return firstWithK(0.2f); },
                   {{{"6,26"}, {}, {"6,26"}}},
                   {36, 36, 20}},
        // Astern instead, and its largest moment stays at the design angle.
        DesignCase{
            "LargeBalance", [] { return firstWithK(0.8f); }, {{{}, {"6,26"}, {}}}, {36, 36, 20}},
        // The largest moment astern is at 19°.
        DesignCase{"AsternPeak", [] { return firstWithK(0.7f); }, {{{}, {}, {}}}, {36, 19, 20}},
        // The balance at x0 itself: the arm is 0 at 0°, which is no change.
        DesignCase{"BalanceAtX0", [] { return firstWithK(0.176f); }, {{{}, {}, {}}}, {36, 36, 20}}),
    [](const auto& info) { return std::string(info.param.name); });

std::vector<DiagramPoint> series(const std::vector<std::pair<float, float>>& angleAndMoment) {
    std::vector<DiagramPoint> points;
    points.reserve(angleAndMoment.size());
    for (const auto& [angle, moment] : angleAndMoment) {
        points.push_back({angle, {1, 1, moment}});
    }
    return points;
}

TEST(BalanceAngles, ChangesAreInterpolatedLinearlyEachOfThem) {
    // A made-up series: the chain's own moments change sign once at most.
    const std::vector<DiagramPoint> points =
        series({{0, 0}, {1, -3}, {2, 1}, {3, 2}, {4, 4}, {5, -4}});
    EXPECT_EQ(findBalanceAngles(points), (std::vector<float>{1.75f, 4.5f}));
}

TEST(BalanceAngles, AnExactZeroBetweenOppositeSignsIsTheBalanceAngle) {
    EXPECT_EQ(findBalanceAngles(series({{0, 0}, {1, -2}, {2, 0}, {3, 5}})),
              (std::vector<float>{2}));
    // A zero that the sign does not cross is none.
    EXPECT_TRUE(findBalanceAngles(series({{0, 0}, {1, -2}, {2, 0}, {3, -5}})).empty());
}

TEST(BalanceAngles, ZeroMomentsAloneAndNegativeZeroAreNoChange) {
    EXPECT_TRUE(findBalanceAngles(series({{0, 0}, {1, 0}, {2, -0.0f}})).empty());
    EXPECT_TRUE(findBalanceAngles(series({{0, -0.0f}, {1, 2}, {2, 3}})).empty());
}

TEST(LargestMoment, IsTheFirstOfTheLargestMagnitudes) {
    EXPECT_EQ(largestMomentIndex(series({{0, 0}, {1, -5}, {2, 5}, {3, 4}})), 1U);
    EXPECT_EQ(largestMomentIndex(series({{0, 0}, {1, 0}})), 0U);
}

TEST(FormatDegrees, UpToThreeDecimalsInTheLocalesSeparator) {
    EXPECT_EQ(formatDegrees(0.611f, ','), "35,008");
    EXPECT_EQ(formatDegrees(0.349f, '.'), "19.996");
    EXPECT_EQ(formatDegrees(radians(12), ','), "12");
    EXPECT_EQ(formatDegrees(0.0f, ','), "0");
    EXPECT_EQ(formatDegrees(-1e-9f, ','), "0");
}

} // namespace
} // namespace rudder
