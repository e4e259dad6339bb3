/*
 * Feeds the load calculation inputs that break one arithmetic step and checks that the error names
 * both the kind of fault and the quantity being worked out. Each case changes a fresh copy of the
 * first worked example, and the fixture runs it through whichever calculation a test hands over:
 * the loads alone or the whole diagram. One table of cases thus holds both to the same faults. Two
 * separate tests cover the base coefficient on its own and zero inputs that must give zero loads.
 */
#include "core/load_diagram.h"
#include "core/load_steps.h"
#include "tests/example_inputs.h"

#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace rudder {
namespace {

using testdata::firstExample;

struct FaultCase {
    const char* name;
    // Applied to a copy of the first example, so a case states only what differs from good input.
    std::function<void(RudderInput&)> change;
    ArithmeticFault fault;
    Quantity quantity;
};

// Lets a failing case be reported by its name; googletest would otherwise print the bytes of the
// struct.
void PrintTo(const FaultCase& c, std::ostream* os) {
    *os << c.name;
}

class CalculationFault : public ::testing::TestWithParam<FaultCase> {
protected:
    // Runs the changed first example through run and expects the case's fault.
    void expectTheFault(const std::function<void(const RudderInput&)>& run) {
        RudderInput in = firstExample();
        GetParam().change(in);
        try {
            run(in);
            // FAIL records the failure and returns, so the handler below does not see it. An
            // exception of another type passes through and fails the test as well.
            FAIL() << "no fault";
        } catch (const CalculationError& e) {
            EXPECT_EQ(e.fault(), GetParam().fault) << e.what();
            EXPECT_EQ(e.quantity(), GetParam().quantity) << e.what();
        }
    }
};

TEST_P(CalculationFault, NamesTheFaultAndTheStep) {
    expectTheFault([](const RudderInput& in) { calculateLoads(in); });
}

// The diagram runs the main calculation first: whatever stops it stops the
// diagram, with the same fault at the same step (and so the same message).
TEST_P(CalculationFault, StopsTheDiagramAlike) {
    expectTheFault([](const RudderInput& in) { calculateLoadDiagram(in); });
}

using F = ArithmeticFault;
using Q = Quantity;
// The largest finite float: scaling it up any further overflows.
const float huge = std::numeric_limits<float>::max();

// The expected quantity is the first step that fails. A negative L would spoil the volume too, as
// a negative T does, but froude is reached before wakeRoot. Zero V gives division by zero with
// power left, and an invalid operation when N is zero too, being 0/0.
INSTANTIATE_TEST_SUITE_P(
    Inputs, CalculationFault,
    ::testing::Values(
        FaultCase{"LambdaMinusTwo", [](RudderInput& in) { in.J = -2; }, F::DivisionByZero, Q::cy0},
        FaultCase{"SpeedZero", [](RudderInput& in) { in.V = 0; }, F::DivisionByZero, Q::thrust},
        FaultCase{"SpeedAndPowerZero", [](RudderInput& in) { in.V = 0, in.N = 0; },
                  F::InvalidOperation, Q::thrust},
        FaultCase{"LengthZero", [](RudderInput& in) { in.L = 0; }, F::DivisionByZero, Q::froude},
        FaultCase{"LengthNegative", [](RudderInput& in) { in.L = -60; }, F::NegativeRoot,
                  Q::froude},
        FaultCase{"VolumeNegative", [](RudderInput& in) { in.T = -3; }, F::NegativeRoot,
                  Q::wakeRoot},
        FaultCase{"HeightZero", [](RudderInput& in) { in.H = 0; }, F::DivisionByZero, Q::wakeRoot},
        FaultCase{"HeightNegative", [](RudderInput& in) { in.H = -2; }, F::NegativeRoot,
                  Q::wakeRoot},
        FaultCase{"DiameterZero", [](RudderInput& in) { in.Dv = 0; }, F::DivisionByZero, Q::sigma},
        // A slow centre-plane rudder with volume 1 and H 1 has wakeRoot 1 and
        // wake = z·0.16 + 0.11, which is 1 for z = 5.5625.
        FaultCase{"WakeOne",
                  [](RudderInput& in) {
                      in.placement = RudderPlacement::CentrePlane;
                      // L is the reciprocal of z, and B and T are 1, so L·B·T·z is the volume of
                      // 1. Then 5.5625·0.16 = 0.89, and 0.11 more makes the wake 1.
                      in.V = 0.01f, in.z = 5.5625f, in.L = 1 / 5.5625f;
                      in.B = 1, in.T = 1, in.H = 1;
                  },
                  F::DivisionByZero, Q::sigma},
        FaultCase{"PowerNegative", [](RudderInput& in) { in.N = -6e6f; }, F::NegativeRoot,
                  Q::kSigma},
        FaultCase{"ForceTooLarge", [](RudderInput& in) { in.Fp = huge; }, F::Overflow,
                  Q::forceAhead},
        FaultCase{"ThrustTooLarge", [](RudderInput& in) { in.N = huge, in.V = 1e-30f; },
                  F::Overflow, Q::thrust},
        FaultCase{"NotANumber",
                  [](RudderInput& in) { in.K = std::numeric_limits<float>::quiet_NaN(); },
                  F::InvalidOperation, Q::armAhead}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CalculationFault, BaseCoefficientFaultsAloneForLambdaMinusTwo) {
    EXPECT_THROW(baseCoefficient(-2), CalculationError);
    // Compared exactly: the coefficient asked for alone must be the very float that the full steps
    // record.
    EXPECT_EQ(baseCoefficient(firstExample().J), calculateLoadSteps(firstExample()).cy0);
    // 1,390988 in the first example's steps
    EXPECT_EQ(baseCoefficient(1.33f), 1.3909883f);
}

TEST(CalculationFault, ZeroAreaOrLengthGiveZeroLoadsNotFaults) {
    RudderInput in = firstExample();
    // Area and length may be zero because they only scale the results. An arm taken as moment over
    // force would be 0/0 here and fault.
    in.Fp = 0;
    in.br = 0;
    const RudderLoads loads = calculateLoads(in);
    for (const LoadCase c : {LoadCase::Ahead, LoadCase::Astern, LoadCase::Emergency}) {
        SCOPED_TRACE(caseKey(c));
        EXPECT_EQ(loads[c].force, 0);
        EXPECT_EQ(loads[c].arm, 0);
        EXPECT_EQ(loads[c].moment, 0);
    }
}

} // namespace
} // namespace rudder
