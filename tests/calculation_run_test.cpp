/*
 * Runs the calculation from fields as typed and pins the order in which it finds something wrong.
 * Unreadable text is thrown as a FieldError and an arithmetic fault as a CalculationError, while a
 * value out of range comes back in the outcome's check. The tests spoil one or several fields of
 * the first worked example and see which complaint wins. A change in the order of reading or
 * checking therefore fails here, even if good input still gives the right loads.
 */
#include "core/calculation_run.h"
#include "tests/example_inputs.h"
#include "tests/example_loads.h"
#include "tests/same_loads.h"

#include <array>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace rudder {
namespace {

// The order in which «Вычислить» reads its fields, written out here on its
// own: the X̄ test waits for the first thirteen, K and br wait for it.
constexpr std::array<Field, 15> readingOrder = {
    Field::J, Field::N, Field::hv, Field::hval, Field::V,  Field::L, Field::B,  Field::T,
    Field::z, Field::H, Field::Dv, Field::Fp,   Field::xi, Field::K, Field::br,
};

// The first example as typed, with some fields changed.
Design typed(std::initializer_list<std::pair<Field, std::string>> changes) {
    // A copy of the good design, so that whatever a test sees comes from the fields it changed.
    Design design = testdata::firstExampleDesign();
    for (const auto& [field, text] : changes) {
        design.text(field) = text;
    }
    return design;
}

TEST(CalculationRun, TypedExampleGivesTheSameLoadsAsTheRecord) {
    const RunOutcome out = runCalculation(testdata::firstExampleDesign(), ',');
    // Checked before the loads are asked for, as they belong to an outcome that passed.
    ASSERT_EQ(out.check, InputCheck::Ok);
    // The first comparison shows that reading the text loses nothing against the numeric record;
    // the second holds the result to stored loads, which do not depend on the calculation.
    testdata::expectSameLoads(out.loads(), calculateLoads(testdata::firstExample()));
    testdata::expectSameLoads(out.loads(), testdata::firstExampleLoads);
}

// With every field bad, the error names the field read first; with that one
// mended, the next; and so on through the whole order.
TEST(CalculationRun, TheFirstBadFieldInTheReadingOrderIsTheOneNamed) {
    // Starts from a default design, not the example, so a number field left out of readingOrder is
    // not quietly filled with a good value.
    Design design;
    for (const Field f : readingOrder) {
        design.text(f) = "нет";
    }
    const Design good = testdata::firstExampleDesign();
    for (const Field expected : readingOrder) {
        SCOPED_TRACE(std::string(fieldKey(expected)));
        try {
            runCalculation(design, ',');
            FAIL() << "accepted";
        } catch (const FieldError& e) {
            EXPECT_EQ(e.field(), expected);
        }
        // Mending the field lets the next round get one further. X̄ gets the example's value,
        // which is in range, and so K and br are reached.
        design.text(expected) = good.text(expected);
    }
    EXPECT_EQ(runCalculation(design, ',').check, InputCheck::Ok);
}

TEST(CalculationRun, SectionPositionOutOfRangeWinsOverBadKAndBr) {
    // K and br are both unreadable, yet a check is returned and nothing is thrown: X̄ is judged
    // before they are read.
    const Design design = typed({{Field::xi, "0,31"}, {Field::K, "нет"}, {Field::br, ""}});
    EXPECT_EQ(runCalculation(design, ',').check, InputCheck::XiOutOfRange);
}

TEST(CalculationRun, AspectRatioIsTestedAfterKAndBr) {
    EXPECT_EQ(runCalculation(typed({{Field::J, "0,8"}}), ',').check, InputCheck::LambdaOutOfRange);
    // J out of range too, but X̄ is tested first.
    EXPECT_EQ(runCalculation(typed({{Field::J, "5"}, {Field::xi, "0,31"}}), ',').check,
              InputCheck::XiOutOfRange);
    try {
        // The same 0,8 as above, but with K empty: the error for K comes first, so the aspect
        // ratio is judged only after K is read.
        runCalculation(typed({{Field::J, "0,8"}, {Field::K, ""}}), ',');
        FAIL() << "accepted";
    } catch (const FieldError& e) {
        EXPECT_EQ(e.field(), Field::K);
    }
}

struct BadField {
    Field field;
    const char* text;
    ConversionFault fault;
    friend void PrintTo(const BadField& b, std::ostream* out) {
        *out << fieldKey(b.field) << " = \"" << b.text << '"';
    }
};

class CalculationRunFieldError : public ::testing::TestWithParam<BadField> {};

TEST_P(CalculationRunFieldError, NamesTheFieldAndItsFault) {
    try {
        runCalculation(typed({{GetParam().field, GetParam().text}}), ',');
        FAIL() << "accepted";
    } catch (const FieldError& e) {
        EXPECT_EQ(e.field(), GetParam().field);
        EXPECT_EQ(e.fault(), GetParam().fault);
    }
}

// 1e39 and 1e41 are well-formed numbers beyond the largest float, about 3.4e38, hence OutOfRange.
// "0,28 0,29" begins with a good number, but what follows it makes the whole text NotANumber.
INSTANTIATE_TEST_SUITE_P(Fields, CalculationRunFieldError,
                         ::testing::Values(BadField{Field::J, "", ConversionFault::NotANumber},
                                           BadField{Field::V, "", ConversionFault::NotANumber},
                                           BadField{Field::hv, "1e41", ConversionFault::OutOfRange},
                                           BadField{Field::Dv, "1e39", ConversionFault::OutOfRange},
                                           BadField{Field::xi, "0,28 0,29",
                                                    ConversionFault::NotANumber},
                                           BadField{Field::br, "abc", ConversionFault::NotANumber}),
                         [](const ::testing::TestParamInfo<BadField>& info) {
                             // The key becomes part of the test's name, which must be unique, so a
                             // field can stand in the list only once.
                             return std::string(fieldKey(info.param.field));
                         });

TEST(CalculationRun, LambdaMinusTwoIsADivisionByZeroNotARangeMessage) {
    try {
        // Text that reads well but stops the arithmetic at cy0: the fault is thrown, and no
        // LambdaOutOfRange is returned in its place.
        runCalculation(typed({{Field::J, "-2"}}), ',');
        FAIL() << "no fault";
    } catch (const CalculationError& e) {
        EXPECT_EQ(e.fault(), ArithmeticFault::DivisionByZero);
        EXPECT_EQ(e.quantity(), Quantity::cy0);
    }
}

} // namespace
} // namespace rudder
