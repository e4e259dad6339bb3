/*
 * Runs the calculation from typed texts and compares its loads with those of the same example held
 * as numbers, then checks the words a user meets: field errors, tooltips, keys and choice
 * spellings. The example design supplies good texts for the fields, so a test can spoil one and
 * know which must be blamed. The choice tests go both ways, from table to list and from spelling
 * back to value.
 */
#include "core/calculation_run.h"
#include "core/messages.h"
#include "core/text_match.h"
#include "tests/example_inputs.h"
#include "tests/example_loads.h"
#include "tests/same_loads.h"

#include <gtest/gtest.h>
#include <set>

namespace rudder {
namespace {

TEST(Design, RunsLikeTheWindow) {
    const RunOutcome out = runCalculation(testdata::firstExampleDesign(), ',');
    // An ASSERT stops the test here, so the loads are read only after the check has passed.
    ASSERT_EQ(out.check, InputCheck::Ok);
    // This side starts from singles already in the record, so a difference points at the reading
    // of the texts. The written numbers below also catch a change that shifts both runs alike.
    testdata::expectSameLoads(out.loads(), calculateLoads(testdata::firstExample()));
    testdata::expectSameLoads(out.loads(), testdata::firstExampleLoads);
}

TEST(Design, BadTextNamesItsFieldInRussian) {
    Design d = testdata::firstExampleDesign();
    d.text(Field::Fp) = "три";
    try {
        runCalculation(d, ',');
        // FAIL returns from the test, so a run that throws nothing cannot pass by skipping the
        // handler.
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
    // The set drops duplicates, so two fields sharing a key would leave it smaller than
    // recordOrder.
    EXPECT_EQ(keys.size(), recordOrder.size());
    EXPECT_EQ(fieldFromKey("txtV"), std::nullopt);
}

TEST(Design, ToolTipsGiveUnitTheTypedFormAndTheCheckedRange) {
    struct Case {
        Field field;
        char separator;
        const char* tip;
    };
    const Case cases[] = {
        {Field::V, ',', "Скорость судна, м/с"},
        {Field::K, ',', "Коэффициент компенсации"},
        // The user writes 98; the record keeps 0,98.
        {Field::hval, ',', "КПД валопровода, %; вводится в процентах: 98, а не 0,98"},
        {Field::hv, '.', "КПД гребного винта, %; вводится в процентах: 98, а не 0.98"},
        // The limits with the range message's two decimals.
        {Field::J, ',', "Относительное удлинение руля; принимается от 0,85 до 3,00"},
        // Its caption says per cent, but a fraction is typed.
        {Field::xi, ',',
         "Отстояние сечения от передней кромки профиля в % от длины руля; вводится доля длины "
         "руля, например 0,28, а не 28; принимается от 0,25 до 0,30"},
        {Field::xi, '.',
         "Отстояние сечения от передней кромки профиля в % от длины руля; вводится доля длины "
         "руля, например 0.28, а не 28; принимается от 0.25 до 0.30"},
    };
    for (const Case& c : cases) {
        // xi is in the table twice, so the trace gives the separator as well as the key.
        SCOPED_TRACE(std::string(fieldKey(c.field)) + " with '" + c.separator + "'");
        EXPECT_EQ(fieldToolTip(c.field, c.separator), c.tip);
    }
}

// The lists that help texts and messages show, made from the choice tables.
TEST(Choices, ListTheirSpellings) {
    EXPECT_EQ(acceptedSpellings(placementChoice), "side, бортовой, centre-plane, center-plane, ДП");
    // A closing note stands for the aliases here, while the other two lists spell them out.
    EXPECT_EQ(acceptedSpellings(shipClassChoice), "O, M, P, L — латинскими или русскими буквами");
    EXPECT_EQ(acceptedSpellings(aboveWaterChoice), "true, 1, да, false, 0, нет");
    EXPECT_EQ(fileWords(placementChoice), "«side» или «centre-plane»");
    EXPECT_EQ(fileWords(shipClassChoice), "«O», «M», «P» или «L» (латинскими буквами)");
}

TEST(Choices, EverySpellingReadsBackAsItsValue) {
    for (const auto& s : shipClassChoice.spellings) {
        for (const std::string_view text : {s.word, s.aliases[0]}) {
            EXPECT_EQ(choiceFromText(shipClassChoice, text), s.value) << text;
            EXPECT_EQ(choiceFromText(shipClassChoice, foldedCase(text)), s.value) << text;
        }
        EXPECT_EQ(choiceFromWord(shipClassChoice, s.word), s.value);
    }
    // The design file takes its own words only.
    EXPECT_EQ(choiceFromWord(shipClassChoice, "О"), std::nullopt);
    // ДП is among the accepted spellings above, yet as a file word it gives no value.
    EXPECT_EQ(choiceFromWord(placementChoice, "ДП"), std::nullopt);
}

} // namespace
} // namespace rudder
