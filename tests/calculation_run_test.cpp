#include "calculation_run.h"
#include "design.h"
#include "example_inputs.h"
#include "same_loads.h"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace rudder {
namespace {

// The main window as the calculation sees it, holding the first example as
// typed, and a record of which fields were read, in order.
class FakeWindow : public InputSource {
public:
    Design design = testdata::firstExampleDesign();
    std::vector<Field> reads;

    // By move: assigning a literal to a string trips a false -Wrestrict in GCC 12.
    void set(Field field, std::string text) { design.text(field) = std::move(text); }

    std::string text(Field field) override {
        reads.push_back(field);
        return design.text(field);
    }
    RudderPlacement placement() override { return design.placement; }
    ShipClass shipClass() override { return design.shipClass; }
    bool aboveWater() override { return design.aboveWater; }
};

std::vector<Field> readsUpTo(Field last) {
    std::vector<Field> order;
    for (const Field f : readingOrder) {
        order.push_back(f);
        if (f == last) {
            break;
        }
    }
    return order;
}

TEST(CalculationRun, TypedExampleGivesTheSameLoadsAsTheRecord) {
    FakeWindow window;
    const RunOutcome out = runCalculation(window, ',');
    ASSERT_EQ(out.check, InputCheck::Ok);
    testdata::expectSameLoads(out.loads, calculateLoads(testdata::firstExample()));
    EXPECT_EQ(window.reads, readsUpTo(Field::br));
}

TEST(CalculationRun, SectionPositionOutOfRangeStopsBeforeKAndBr) {
    FakeWindow window;
    window.set(Field::xi, "0,31");
    window.set(Field::K, "not a number");
    window.set(Field::J, "5"); // out of range too, but X̄ is tested first
    EXPECT_EQ(runCalculation(window, ',').check, InputCheck::XiOutOfRange);
    EXPECT_EQ(window.reads, readsUpTo(Field::xi));
}

TEST(CalculationRun, AspectRatioIsTestedAfterKAndBr) {
    FakeWindow window;
    window.set(Field::J, "0,8");
    EXPECT_EQ(runCalculation(window, ',').check, InputCheck::LambdaOutOfRange);
    EXPECT_EQ(window.reads, readsUpTo(Field::br));

    window.set(Field::K, "");
    EXPECT_THROW(runCalculation(window, ','), FieldError);
}

struct BadField {
    Field field;
    const char* text;
    ConversionFault fault;
};

class CalculationRunFieldError : public ::testing::TestWithParam<BadField> {};

TEST_P(CalculationRunFieldError, NamesTheFieldAndReadsNoFurther) {
    FakeWindow window;
    window.set(GetParam().field, GetParam().text);
    try {
        runCalculation(window, ',');
        FAIL() << "accepted";
    } catch (const FieldError& e) {
        EXPECT_EQ(e.field(), GetParam().field);
        EXPECT_EQ(e.fault(), GetParam().fault);
    }
    EXPECT_EQ(window.reads, readsUpTo(GetParam().field));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, CalculationRunFieldError,
    ::testing::Values(BadField{Field::J, "", ConversionFault::NotANumber},
                      BadField{Field::V, "", ConversionFault::NotANumber},
                      BadField{Field::hv, "1e41", ConversionFault::OutOfRange},
                      BadField{Field::Dv, "1e39", ConversionFault::OutOfRange},
                      BadField{Field::xi, "0,28 0,29", ConversionFault::NotANumber},
                      BadField{Field::br, "abc", ConversionFault::NotANumber}));

TEST(CalculationRun, LambdaMinusTwoIsADivisionByZeroNotARangeMessage) {
    FakeWindow window;
    window.set(Field::J, "-2");
    try {
        runCalculation(window, ',');
        FAIL() << "no fault";
    } catch (const CalculationError& e) {
        EXPECT_EQ(e.fault(), ArithmeticFault::DivisionByZero);
        EXPECT_EQ(e.quantity(), Quantity::cy0);
    }
}

} // namespace
} // namespace rudder
