#include "number_text.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <string>

namespace rudder {
namespace {

using Limits = std::numeric_limits<float>;

struct ParseCase {
    const char* text;
    float expected;
};

void PrintTo(const ParseCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ParseSingleAccepts : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseSingleAccepts, GivesTheNearestSingle) {
    const float got = parseSingle(GetParam().text, ',');
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(GetParam().expected))
        << '"' << GetParam().text << "\" gave " << got;
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseSingleAccepts,
    ::testing::Values(
        ParseCase{"1,5", 1.5f}, ParseCase{"1.5", 1.5f}, ParseCase{"0,3", 0.3f},
        ParseCase{"7", 7.0f}, ParseCase{"+7", 7.0f}, ParseCase{"-0,25", -0.25f},
        ParseCase{"  12,5  ", 12.5f}, ParseCase{",5", 0.5f}, ParseCase{"5,", 5.0f},
        ParseCase{"6E5", 600000.0f}, ParseCase{"6e+5", 600000.0f}, ParseCase{"1,5e-3", 0.0015f},
        ParseCase{"-0", -0.0f}, ParseCase{"0000000000000000000000000000001", 1.0f},
        // Rounded once from the decimal, not through a double: this text lies
        // just above the midpoint of 1 and the next single, but its nearest
        // double is the midpoint itself, which would round down to 1.
        ParseCase{"1,00000005960464477539062500000000001", std::nextafter(1.0f, 2.0f)},
        ParseCase{"3,4028235e38", Limits::max()}, ParseCase{"3,4028235677e38", Limits::max()},
        ParseCase{"1e-40", 1e-40f}, // subnormal
        ParseCase{"1e-50", 0.0f},   // rounds to zero
        ParseCase{"-1e-99999", -0.0f}));

struct RejectCase {
    const char* text;
    ConversionFault fault;
};

void PrintTo(const RejectCase& c, std::ostream* os) {
    *os << '"' << c.text << '"';
}

class ParseSingleRejects : public ::testing::TestWithParam<RejectCase> {};

TEST_P(ParseSingleRejects, WithTheReason) {
    const auto [text, fault] = GetParam();
    try {
        parseSingle(text, ',');
        FAIL() << '"' << text << "\" was accepted";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.fault(), fault) << '"' << text << '"';
    }
}

constexpr auto NaN = ConversionFault::NotANumber;
constexpr auto Range = ConversionFault::OutOfRange;

INSTANTIATE_TEST_SUITE_P(
    Texts, ParseSingleRejects,
    ::testing::Values(RejectCase{"", NaN}, RejectCase{"   ", NaN}, RejectCase{"abc", NaN},
                      RejectCase{"1,2,3", NaN}, RejectCase{"1,2.3", NaN}, RejectCase{"1 000", NaN},
                      RejectCase{"inf", NaN}, RejectCase{"-infinity", NaN}, RejectCase{"nan", NaN},
                      RejectCase{"0x10", NaN}, RejectCase{"+", NaN}, RejectCase{"-", NaN},
                      RejectCase{",", NaN}, RejectCase{"1e", NaN}, RejectCase{"1e+", NaN},
                      RejectCase{"e5", NaN}, RejectCase{"++1", NaN}, RejectCase{"1-", NaN},
                      RejectCase{"\t7", NaN}, RejectCase{"7\t600000", NaN}, RejectCase{"7 м", NaN},
                      RejectCase{"1e39", Range}, RejectCase{"-1e39", Range},
                      RejectCase{"3,40282357e38", Range}, RejectCase{"1e99999999999", Range}));

TEST(ParseDouble, ReadsTheFullPrecisionAndItsOwnRange) {
    EXPECT_EQ(parseDouble("0,1", ','), 0.1);
    EXPECT_EQ(parseDouble("1e39", ','), 1e39);
    EXPECT_THROW(parseDouble("1e309", ','), ConversionError);
    EXPECT_THROW(parseDouble("1,5,", ','), ConversionError);
    EXPECT_EQ(parseDouble("1e-400", ','), 0.0);
}

TEST(ParseSingle, ReadsALongTextOfDigits) {
    const std::string digits = "1," + std::string(10000, '0') + "1";
    EXPECT_EQ(parseSingle(digits, ','), 1.0f);
}

TEST(Percent, SixtyFiveRoundTripsThroughTheFraction) {
    const float fraction = parsePercent("65", ',');
    EXPECT_EQ(fraction, 0.65f);
    EXPECT_EQ(formatSingle(fraction, ','), "0,65");
    EXPECT_EQ(fractionToPercent(fraction), 65.0f);
    EXPECT_EQ(formatSingle(fractionToPercent(fraction), ','), "65");
}

TEST(Percent, DividesInDoubleAndRoundsOnce) {
    // 1e38 per cent and its fraction both fit a single, so does the echo.
    EXPECT_EQ(parsePercent("1e38", ','), 1e36f);
    // The fraction of 1e39 per cent would fit, but not its echo in per cent.
    EXPECT_THROW(parsePercent("1e39", ','), ConversionError);
    EXPECT_THROW(parsePercent("1e41", ','), ConversionError);
    EXPECT_THROW(parsePercent("abc", ','), ConversionError);
}

struct FormatCase {
    float value;
    const char* expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) {
    *os << c.expected;
}

class FormatSingle : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatSingle, WritesAtMostSevenDigits) {
    EXPECT_EQ(formatSingle(GetParam().value, ','), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, FormatSingle,
    ::testing::Values(FormatCase{123027.6f, "123027,6"}, FormatCase{-0.002914891f, "-0,002914891"},
                      FormatCase{0.65f, "0,65"}, FormatCase{65.0f, "65"}, FormatCase{0.0f, "0"},
                      FormatCase{-0.0f, "0"}, FormatCase{1.5f, "1,5"},
                      FormatCase{1234567.0f, "1234567"}, FormatCase{12345678.0f, "1,234568E+07"},
                      FormatCase{0.0001f, "0,0001"}, FormatCase{0.00005f, "5E-05"},
                      FormatCase{-32341.24f, "-32341,24"}, FormatCase{1e38f, "1E+38"},
                      FormatCase{Limits::max(), "3,402823E+38"},
                      FormatCase{Limits::denorm_min(), "1,401298E-45"}, FormatCase{0.3f, "0,3"},
                      FormatCase{100.0f, "100"}));

TEST(FormatSingle, UsesTheSeparatorItIsGiven) {
    EXPECT_EQ(formatSingle(-0.702f, '.'), "-0.702");
    EXPECT_EQ(formatSingle(1.5e-7f, '.'), "1.5E-07");
}

TEST(FormatSingle, ShortNumbersParseBackToTheSameSingle) {
    for (const float v : {0.1f, 0.28f, 1.33f, 600000.0f, 7.5e-6f, 3.0e20f, -2.5f}) {
        EXPECT_EQ(parseSingle(formatSingle(v, ','), ','), v) << v;
    }
}

} // namespace
} // namespace rudder
