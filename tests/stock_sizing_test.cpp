#include "core/design.h"
#include "core/messages.h"
#include "core/number_text.h"
#include "core/stock_sizing.h"
#include "tests/example_inputs.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace rudder {
namespace {

// The first worked example. Its largest moments over the grid:
//   ahead      5940,756 Н·м at the design angle;
//   astern   −32341,24  Н·м at the design angle, the largest of the two;
//   emergency −599,399  Н·м at 10°.
// By hand, for [τ] = 68 Н/мм²:
//   d = ∛(16 · 32 341 240 Н·мм / (π · 68)) = ∛(2 422 287) = 134,30 мм;
//   main gear: ω = 65° / 28 с = 0,0405166 рад/с, P = 5940,756 · ω = 240,70 Вт;
//   auxiliary: ω = 30° / 60 с = 0,00872665 рад/с, P = 599,399 · ω = 5,2307 Вт.
// Only the diameter depends on [τ], as its cube root: 118,10 мм for 100, 111,92 мм
// for 117,5.
struct Case {
    float allowable;
    double diameter;
    friend void PrintTo(const Case& c, std::ostream* out) { *out << "[τ] = " << c.allowable; }
};

class StockOfTheFirstExample : public ::testing::TestWithParam<Case> {};

TEST_P(StockOfTheFirstExample, MatchesTheFiguresWorkedByHand) {
    const StockSizing s =
        sizeStock(calculateLoadDiagram(testdata::firstExample()), GetParam().allowable);
    EXPECT_EQ(s.largest.loadCase, LoadCase::Astern);
    EXPECT_DOUBLE_EQ(s.largest.moment, 32341.244f); // the single the window shows as -32341,24
    EXPECT_EQ(s.largest.angle, designAngles.ahead);
    EXPECT_NEAR(s.diameter, GetParam().diameter, 0.01);
    EXPECT_DOUBLE_EQ(s.ahead.moment, 5940.756f);
    EXPECT_NEAR(s.mainGearPower, 240.70, 0.01);
    EXPECT_EQ(s.emergency.loadCase, LoadCase::Emergency);
    EXPECT_NEAR(degrees(s.emergency.angle), 10, 1e-4);
    EXPECT_NEAR(s.auxiliaryGearPower, 5.2307, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(AllowableStresses, StockOfTheFirstExample,
                         ::testing::Values(Case{68, 134.30}, Case{100, 118.10},
                                           Case{117.5f, 111.92}));

// For the [τ] a design starts with, 68, the diameter is about 4,2 · ∛M with
// M in Н·м.
TEST(StockSizing, TheRuleOfThumbHolds) {
    const Field allowable = Field::allowableShearStress;
    const StockSizing s = sizeStock(calculateLoadDiagram(testdata::secondExample()),
                                    readFieldValue(allowable, Design().text(allowable), '.'));
    EXPECT_NEAR(s.diameter / std::cbrt(s.largest.moment), 4.215, 0.001);
}

// Each figure with its formula and numbers, as the window and the note show it.
TEST(StockSizing, WritesEachFigureWithItsNumbers) {
    const std::vector<std::string> lines =
        stockLines(sizeStock(calculateLoadDiagram(testdata::firstExample()), 68), ',');
    ASSERT_EQ(lines.size(), 5U);
    EXPECT_EQ(lines[0], "Допускаемое напряжение кручения [τ] = 68 Н/мм².");
    // The gear's torque rating is the largest |M| ahead and astern, in кН·м.
    EXPECT_EQ(lines[1], "Расчетный момент рулевой машины (наибольший |M| переднего и заднего хода) "
                        "M = 32,34 кН·м (задний ход, 35,008°).");
    EXPECT_EQ(lines[2].substr(0, lines[2].find(" (M в")),
              "Диаметр баллера по кручению: d = ∛(16 · M · 10⁶ / (π · [τ])) = "
              "∛(16 · 32,34 · 10⁶ / (π · 68)) = 134,3 мм");
    EXPECT_NE(lines[2].find("только на кручение"), std::string::npos);
    // The power at the stock, the gear's efficiency left out, in кВт; the
    // printed numbers multiply out to it.
    EXPECT_NE(lines[3].find("35° + 30° = 65° за 28 с, ω = 2,3214 °/с = 0,040517 рад/с; мощность "
                            "на баллере (без КПД привода) P = M · ω = 5,941 · 0,040517 = "
                            "0,2407 кВт"),
              std::string::npos)
        << lines[3];
    EXPECT_NEAR(5.941 * 0.040517, 0.2407, 0.0001);
    EXPECT_NE(lines[4].find("15° + 15° = 30° за 60 с"), std::string::npos) << lines[4];
    EXPECT_EQ(lines[3].find('['), std::string::npos); // the window cites no list
    const std::vector<std::string> cited =
        stockLines(sizeStock(calculateLoadDiagram(testdata::firstExample()), 68), ',', true);
    EXPECT_NE(cited[3].find("28 с [2]"), std::string::npos) << cited[3];
    EXPECT_NE(cited[2].find("кручению [4]"), std::string::npos) << cited[2];
    EXPECT_NE(lines[4].find("ω = 0,5 °/с"), std::string::npos) << lines[4];
}

// [τ] is read as every field is, as the single nearest ("68,1" is
// 68.0999985, which the window writes 68,1 again), with the same separators
// and refusals, and only positive numbers pass.
struct Reading {
    const char* name;
    const char* text;
    char separator;
    std::optional<float> value;
    const char* says; // a part of the message where there is no value
    friend void PrintTo(const Reading& r, std::ostream* out) {
        *out << '"' << r.text << "\" with '" << r.separator << '\'';
    }
};

class ReadingTheAllowableStress : public ::testing::TestWithParam<Reading> {};

TEST_P(ReadingTheAllowableStress, TakesPositiveNumbersOnly) {
    const Reading& r = GetParam();
    const FieldReading read = readField(Field::allowableShearStress, r.text, r.separator);
    EXPECT_EQ(read.value, r.value);
    if (r.value) {
        EXPECT_EQ(read.error, "");
    } else {
        EXPECT_NE(read.error.find("«Допускаемое напряжение кручения [τ]»"), std::string::npos);
        EXPECT_NE(read.error.find(r.says), std::string::npos) << read.error;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ReadingTheAllowableStress,
    ::testing::Values(Reading{"comma", "68,1", ',', 68.1f, ""},
                      Reading{"pointInACommaLocale", "68.1", ',', 68.1f, ""},
                      Reading{"pointLocale", " 117.5 ", '.', 117.5f, ""},
                      Reading{"subnormalAsASingle", "1e-40", ',', 1e-40f, ""},
                      Reading{"commaInAPointLocale", "68,1", '.', std::nullopt, "не является"},
                      Reading{"zero", "0", ',', std::nullopt, "больше нуля"},
                      Reading{"negative", "-5", ',', std::nullopt, "больше нуля"},
                      Reading{"words", "много", ',', std::nullopt, "не является"},
                      Reading{"beyondASingle", "1e39", ',', std::nullopt, "вне допустимого"},
                      Reading{"roundsToZeroAsASingle", "1e-50", ',', std::nullopt, "больше нуля"}),
    [](const ::testing::TestParamInfo<Reading>& info) { return std::string(info.param.name); });

} // namespace
} // namespace rudder

namespace rudder {
namespace {

// The stock's figures work out by calculator from the numbers they print:
// the diameter from M in кН·м and [τ], each power from M and ω, to one unit
// of the last digit printed; for the examples and stresses from small to large.
TEST(StockSizing, EachFigureWorksOutFromItsPrintedNumbers) {
    const auto after = [](const std::string& line, const std::string& mark) {
        return line.substr(line.find(mark) + mark.size());
    };
    const auto read = [](const std::string& text) { return parseDouble(text, ','); };
    for (const auto& example : testdata::bothExamples) {
        for (const float stress : {12.5f, 68.0f, 117.5f, 390.0f}) {
            SCOPED_TRACE(std::string(example.name) + " " + std::to_string(stress));
            const std::vector<std::string> lines =
                stockLines(sizeStock(calculateLoadDiagram(example.input()), stress), ',');
            // ∛(16 · M · 10⁶ / (π · [τ])) = d мм
            const std::string numbers = after(lines[2], ") = ∛(16 · ");
            const double m = read(numbers.substr(0, numbers.find(' ')));
            const double tau =
                read(after(numbers, "(π · ").substr(0, after(numbers, "(π · ").find(')')));
            const double d =
                read(after(numbers, ")) = ").substr(0, after(numbers, ")) = ").find(' ')));
            EXPECT_LE(std::abs(std::cbrt(16 * m * 1e6 / (3.141592653589793 * tau)) - d), 0.1 + 1e-9)
                << lines[2];
            for (const std::size_t gear : {3U, 4U}) {
                // P = M · ω = a · b = c кВт
                const std::string product = after(lines[gear], "P = M · ω = ");
                const double a = read(product.substr(0, product.find(' ')));
                const std::string rest = after(product, " · ");
                const double b = read(rest.substr(0, rest.find(' ')));
                const std::string powerText =
                    after(rest, " = ").substr(0, after(rest, " = ").find(' '));
                const double p = read(powerText);
                const std::size_t digits = powerText.size() - powerText.find_first_not_of("0,");
                const double unit = std::pow(10.0, std::floor(std::log10(p)) - double(digits) + 1);
                EXPECT_LE(std::abs(a * b - p), unit * (1 + 1e-9)) << lines[gear];
            }
        }
    }
}

} // namespace
} // namespace rudder
