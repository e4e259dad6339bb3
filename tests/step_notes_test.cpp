#include "core/load_steps.h"
#include "core/number_text.h"
#include "core/step_notes.h"
#include "tests/example_inputs.h"
#include "tests/example_steps.h"
#include "tests/numbers_line.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace rudder {
namespace {

using testdata::Interval;
using testdata::NumbersLine;

double storedValue(const LoadSteps& s, int number) {
    // The stored quantities in the note's order; the loads stand among them.
    const double values[] = {
        s.cy0,
        s.cn,
        s.thrust,
        s.froude,
        s.wakeCorrection,
        s.volume,
        s.wakeRoot,
        s.wake,
        s.advanceSpeed,
        s.sigma,
        s.kSigma,
        s.kWake,
        s.kClass,
        s.kLength,
        s.loads[LoadCase::Ahead].force,
        s.x0,
        s.xCp,
        s.loads[LoadCase::Ahead].arm,
        s.loads[LoadCase::Ahead].moment,
        s.halfWake,
        s.kWakeAstern,
        s.speedAstern,
        s.loads[LoadCase::Astern].force,
        s.loads[LoadCase::Astern].arm,
        s.loads[LoadCase::Astern].moment,
        s.cy0E,
        s.cnE,
        s.speedEmergency,
        s.powerEmergency,
        s.thrustE,
        s.froudeE,
        s.wakeCorrectionE,
        s.wakeE,
        s.advanceSpeedE,
        s.sigmaE,
        s.kSigmaE,
        s.kWakeE,
        s.loads[LoadCase::Emergency].force,
        s.xCpE,
        s.loads[LoadCase::Emergency].arm,
        s.loads[LoadCase::Emergency].moment,
    };
    return values[number - 1];
}

class NoteOfExample : public ::testing::TestWithParam<testdata::NamedExample> {
protected:
    RudderInput input = GetParam().input();
    LoadSteps steps = calculateLoadSteps(input);
    std::vector<NoteStep> note = noteSteps(input, steps, ',');
};

// Every formula, read back from the numbers it shows, gives the value the
// calculation stored, to the rounding of those numbers: six or seven digits,
// fewer where a difference cancels some of them.
TEST_P(NoteOfExample, EveryFormulaWithItsNumbersGivesTheStoredValue) {
    ASSERT_EQ(note.size(), 41U);
    const auto& written = std::string_view(GetParam().name) == "First"
                              ? testdata::firstExampleStepResults
                              : testdata::secondExampleStepResults;
    int computed = 0;
    for (const NoteStep& step : note) {
        SCOPED_TRACE(std::to_string(step.number) + " " + step.title + ": "
                     + plainText(step.numbers));
        EXPECT_EQ(plainText(step.result), written[std::size_t(step.number - 1)]);
        // And that is the value the chain stored for the step, not another's.
        const double stored = storedValue(steps, step.number);
        EXPECT_EQ(plainText(step.result).substr(0, formatSingle(float(stored), ',').size()),
                  formatSingle(float(stored), ','));
        if (step.numbers.empty()) {
            EXPECT_FALSE(step.rule.empty());
            continue;
        }
        ++computed;
        NumbersLine line(step.numbers);
        const std::optional<Interval> value = line.value();
        if (!value) {
            ADD_FAILURE() << line.fault();
            continue;
        }
        const Interval read = *value;
        const double slack = std::abs(stored) * 1e-6;
        EXPECT_LE(read.low - slack, stored);
        EXPECT_GE(read.high + slack, stored);
        // Narrow enough to tell a wrong formula even where a difference
        // cancels digits; where none cancel, the bounds hold six digits.
        EXPECT_LE(read.high - read.low, std::abs(stored) * 1e-3);
    }
    EXPECT_GE(computed, 36);
}

INSTANTIATE_TEST_SUITE_P(Examples, NoteOfExample, ::testing::ValuesIn(testdata::bothExamples),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NoteSteps, WriteTheFormulaInSymbolsAndWithNumbers) {
    const RudderInput input = testdata::firstExample();
    const std::vector<NoteStep> note = noteSteps(input, calculateLoadSteps(input), ',');
    EXPECT_EQ(plainText(note[0].symbol), "Cy0");
    EXPECT_EQ(plainText(note[0].formula), "λ · 5,7 · α / (λ + 2)");
    EXPECT_EQ(plainText(note[0].numbers), "1,33 · 5,7 · 0,611 / (1,33 + 2)");
    EXPECT_EQ(plainText(note[0].result), "1,390988");
    EXPECT_EQ(plainText(note[7].formula), "δ^2 · (0,16 / 2) · R∇ + 0,11 − Δψ");
    EXPECT_EQ(note[7].formula[1], (TextRun{TextRun::Kind::Superscript, "2"}));
    EXPECT_EQ(plainText(note[14].result), "123027,6 Н");
    EXPECT_EQ(plainText(note[39].numbers), "(0,2480567 − 0,25) · 1,5");
}

// The branches the chain takes are said, with the number that decided them.
TEST(NoteSteps, SayWhichRuleChoseAValue) {
    const RudderInput first = testdata::firstExample();
    const std::vector<NoteStep> a = noteSteps(first, calculateLoadSteps(first), ',');
    EXPECT_EQ(a[4].rule, "Fr = 0,288528 ≥ 0,2: поправка вводится");
    EXPECT_EQ(a[31].rule, "Frзап = 0,1731168 < 0,2: поправка не вводится");
    EXPECT_TRUE(a[31].numbers.empty());
    EXPECT_EQ(a[13].rule, "L = 60 м < 70 м");
    EXPECT_EQ(a[7].rule,
              "руль бортовой: у борта попутный поток слабее, чем в ДП, поэтому δ берется "
              "во второй степени, а 0,16 делится на 2");

    const RudderInput second = testdata::secondExample();
    const std::vector<NoteStep> b = noteSteps(second, calculateLoadSteps(second), '.');
    EXPECT_EQ(b[12].rule, "класс Р, руль выступает над водой: сила уменьшается");
    EXPECT_EQ(plainText(b[12].result), "0.95");
    EXPECT_EQ(b[13].rule, "L = 80 м ≥ 70 м");
    EXPECT_EQ(plainText(b[7].formula), "δ^1 · (0.16 / 1) · R∇ + 0.11 − Δψ");
    EXPECT_EQ(b[7].rule, "руль в ДП: в ДП попутный поток сильнее, чем у борта, поэтому δ берется "
                         "в первой степени, а 0.16 делится на 1");
}

} // namespace
} // namespace rudder
