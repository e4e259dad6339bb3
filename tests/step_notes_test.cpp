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
#include <vector>

namespace rudder {
namespace {

using testdata::Interval;
using testdata::NumbersLine;

// Maps a step number, counted from 1, to its stored quantity. The order of the array is the link
// between note and calculation: a step added to or moved in the note needs the same change here,
// or later steps are compared with the wrong values.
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
    // The number must lie from 1 to 41, the length of the array.
    return values[number - 1];
}

class NoteOfExample : public ::testing::TestWithParam<testdata::NamedExample> {
protected:
    // Members are initialized in the order they are declared: steps needs input, and note needs
    // both.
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
        // The window's text of the step, or that value to the fewer digits
        // its numbers bear out; the stored value, not another's.
        const double stored = storedValue(steps, step.number);
        const std::string result = plainText(step.result);
        const std::optional<testdata::PrintedNumber> printed =
            testdata::readPrinted(result, 0, ',');
        ASSERT_TRUE(printed) << result;
        const std::string window = written[std::size_t(step.number - 1)];
        if (result.size() == window.size()) {
            EXPECT_EQ(result.substr(0, formatSingle(float(stored), ',').size()),
                      formatSingle(float(stored), ','));
        }
        EXPECT_LE(std::abs(printed->value - stored), printed->unit * 0.5 + std::abs(stored) * 1e-7)
            << result;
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
        // Wider where an operand has fewer digits than the window's seven.
        const double slack = std::abs(stored) * 1e-5;
        EXPECT_LE(read.low - slack, stored);
        EXPECT_GE(read.high + slack, stored);
        // Narrow enough to tell a wrong formula even where a difference
        // cancels digits; where none cancel, the bounds hold six digits.
        EXPECT_LE(read.high - read.low, std::abs(stored) * 1e-3);
    }
    EXPECT_GE(computed, 36);
}

// GoogleTest builds test names from this string, so example names must be unique and made of
// letters, digits and underscores.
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
    // The centre of pressure with the digits its formula bears out, for the
    // difference with K that cancels its leading ones.
    EXPECT_EQ(plainText(note[39].numbers), "(0,24805674 − 0,25) · 1,5");
    EXPECT_EQ(note[0].where, "где 5,7 — наклон кривой подъемной силы руля, 1/рад [1]");
    EXPECT_EQ(note[3].where, "где 9,81 — ускорение свободного падения, м/с²");
}

// The branches the chain takes are said, with the number that decided them.
TEST(NoteSteps, SayWhichRuleChoseAValue) {
    const RudderInput first = testdata::firstExample();
    const std::vector<NoteStep> a = noteSteps(first, calculateLoadSteps(first), ',');
    EXPECT_EQ(a[4].rule, "Fr = 0,288528 ≥ 0,2, поэтому поправка вводится [1]");
    EXPECT_EQ(a[31].rule, "Frзап = 0,1731168 < 0,2, поэтому поправка не вводится [1]");
    EXPECT_TRUE(a[31].numbers.empty());
    EXPECT_EQ(a[13].rule, "L = 60 м < 70 м, поэтому сила не увеличивается [1]");
    EXPECT_EQ(a[7].rule,
              "руль бортовой; у борта попутный поток слабее, чем в ДП, поэтому δ берется "
              "во второй степени, а 0,16 делится на 2 [1]");

    const RudderInput second = testdata::secondExample();
    const std::vector<NoteStep> b = noteSteps(second, calculateLoadSteps(second), '.');
    EXPECT_EQ(b[12].rule, "класс Р, руль выступает над водой, поэтому сила уменьшается [3]");
    EXPECT_EQ(plainText(b[12].result), "0.95");
    EXPECT_EQ(b[13].rule, "L = 80 м ≥ 70 м, поэтому сила увеличивается в 1.25 раза [1]");
    EXPECT_EQ(plainText(b[7].formula), "δ^1 · (0.16 / 1) · R∇ + 0.11 − Δψ");
    EXPECT_EQ(b[7].rule, "руль в ДП; в ДП попутный поток сильнее, чем у борта, поэтому δ берется "
                         "в первой степени, а 0.16 делится на 1 [1]");
}

// A reader who works every formula out with a calculator from the numbers
// it prints gets the result it prints, to one unit of its last digit: for
// the worked examples, and where K lies near a centre of pressure, so that
// the arm's difference cancels most digits (K = 0,2481 on the emergency
// drive, 0,2822 ahead, 0,2480567 at the printed centre itself).
struct CalculatorCase {
    const char* name;
    RudderInput (*example)();
    float k; // 0: the example's own
    friend void PrintTo(const CalculatorCase& c, std::ostream* out) { *out << c.name; }
};

class ByCalculator : public ::testing::TestWithParam<CalculatorCase> {};

// The printed numbers of a step, worked out as a calculator would, give its
// printed result to its last digit.
void expectRedoneByHand(const std::string& title, const std::string& numbers,
                        const std::string& result, char separator) {
    SCOPED_TRACE(title + ": " + numbers + " = " + result);
    NumbersLine line(numbers, separator);
    const std::optional<Interval> worked = line.exactly().value();
    EXPECT_TRUE(worked) << line.fault();
    const std::optional<testdata::PrintedNumber> printed =
        testdata::readPrinted(result, 0, separator);
    EXPECT_TRUE(printed);
    if (worked && printed) {
        EXPECT_LE(std::abs(worked->low - printed->value), printed->unit * (1 + 1e-9));
    }
}

// A line's text as the note sets it, minus signs and powers of ten as a
// reader sees them.
std::string printedText(const DisplayLine& line, char separator) {
    std::string out;
    for (const TextRun& run : line) {
        for (const TextRun& piece :
             run.kind == TextRun::Kind::Plain ? typeset(run.text, separator) : DisplayLine{run}) {
            out += piece.kind == TextRun::Kind::Superscript ? "^{" + piece.text + "}" : piece.text;
        }
    }
    return out;
}

// Every formula of a note, worked out from its printed text, against the
// result printed; the number of formulas with numbers.
int checkByCalculator(const RudderInput& input, char separator) {
    const std::vector<NoteStep> note = noteSteps(input, calculateLoadSteps(input), separator);
    int computed = 0;
    for (const NoteStep& step : note) {
        if (step.numbers.empty()) {
            continue;
        }
        ++computed;
        expectRedoneByHand(step.title, printedText(step.numbers, separator),
                           printedText(step.result, separator), separator);
    }
    return computed;
}

// Over the whole range of K a student may type, to four decimals.
TEST(ByCalculator, EveryKWorksOut) {
    for (const auto& example : testdata::bothExamples) {
        RudderInput input = example.input();
        for (int k = 1500; k <= 3500; k += 7) {
            input.K = static_cast<float>(k / 10000.0);
            SCOPED_TRACE(std::string(example.name) + " K = " + std::to_string(k));
            EXPECT_GE(checkByCalculator(input, ','), 36);
            if (::testing::Test::HasFailure()) {
                return;
            }
        }
    }
}

TEST_P(ByCalculator, EveryFormulaGivesItsPrintedResult) {
    RudderInput input = GetParam().example();
    if (GetParam().k != 0) {
        input.K = GetParam().k;
    }
    for (const char separator : {',', '.'}) {
        EXPECT_GE(checkByCalculator(input, separator), 36);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Notes, ByCalculator,
    ::testing::Values(CalculatorCase{"First", testdata::firstExample, 0},
                      CalculatorCase{"Second", testdata::secondExample, 0},
                      CalculatorCase{"EmergencyArmCancels", testdata::firstExample, 0.2481f},
                      CalculatorCase{"AheadArmCancels", testdata::firstExample, 0.2822f},
                      CalculatorCase{"AtThePrintedCentre", testdata::firstExample, 0.2480567f},
                      CalculatorCase{"SecondNearItsCentre", testdata::secondExample, 0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

// The note's numbers as a printed document sets them.
TEST(Typesetting, SetsMinusPowersGroupsAndUnits) {
    const auto set = [](std::string_view text) {
        std::string out;
        for (const TextRun& run : typeset(text, ',')) {
            out += run.kind == TextRun::Kind::Superscript ? "^{" + run.text + "}" : run.text;
        }
        return out;
    };
    EXPECT_EQ(set("= -0,704562 м"), "= \u22120,704562\u00A0м");
    EXPECT_EQ(set("(-6,488711E-05) · 22509,94"), "(\u22126,488711×10^{\u22125}) · 22\u202F509,94");
    EXPECT_EQ(set("1,5E+07 Н·м"), "1,5×10^{7}\u00A0Н·м");
    EXPECT_EQ(set("600000 Вт, 6291,385 Н·м"), "600\u202F000\u00A0Вт, 6291,385\u00A0Н·м");
    // A hyphen in a name is no minus; a word after a number is no unit.
    EXPECT_EQ(set("СОЛАС-74, правило II-1/29"), "СОЛАС-74, правило II-1/29");
    EXPECT_EQ(set("28 с, 2 смены, 5 Нм"), "28\u00A0с, 2 смены, 5 Нм");
}

} // namespace
} // namespace rudder
