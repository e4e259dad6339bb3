#include "design.h"
#include "example_inputs.h"
#include "messages.h"
#include "same_loads.h"

#include <gtest/gtest.h>
#include <set>

namespace rudder {
namespace {

TEST(Design, RunsLikeTheWindow) {
    const RunOutcome out = runDesign(testdata::firstExampleDesign(), ',');
    ASSERT_EQ(out.check, InputCheck::Ok);
    testdata::expectSameLoads(out.loads, calculateLoads(testdata::firstExample()));
}

TEST(Design, BadTextNamesItsFieldInRussian) {
    Design d = testdata::firstExampleDesign();
    d.text(Field::Fp) = "три";
    try {
        runDesign(d, ',');
        FAIL() << "no error";
    } catch (const FieldError& e) {
        EXPECT_EQ(e.field(), Field::Fp);
        EXPECT_EQ(fieldErrorMessage(e.field(), e.fault()),
                  "Поле «Площадь пера руля»: текст не является числом.");
    }
}

TEST(Design, EveryFieldHasItsOwnKey) {
    std::set<std::string_view> keys;
    for (const Field f : recordOrder) {
        EXPECT_EQ(fieldFromKey(fieldKey(f)), f);
        keys.insert(fieldKey(f));
        EXPECT_FALSE(fieldCaption(f).empty());
    }
    EXPECT_EQ(keys.size(), recordOrder.size());
    EXPECT_EQ(fieldFromKey("txtV"), std::nullopt);
}

TEST(Design, ToolTipsGiveUnitAndTheCheckedRange) {
    EXPECT_EQ(fieldToolTip(Field::V, ','), "Скорость судна, м/с");
    EXPECT_EQ(fieldToolTip(Field::hval, ','), "КПД валопровода, %");
    EXPECT_EQ(fieldToolTip(Field::K, ','), "Коэффициент компенсации");
    EXPECT_EQ(fieldToolTip(Field::J, ','),
              "Относительное удлинение руля; принимается от 0,85 до 3");
    EXPECT_EQ(fieldToolTip(Field::xi, '.'),
              "Отстояние сечения от передней кромки профиля в % от длины руля; "
              "принимается от 0.25 до 0.3");
}

} // namespace
} // namespace rudder
