/*
 * Checks the conversions between text and numbers in both directions: parsing to single and
 * double, percentages, formatting with a given separator, swapping the separator, and writing
 * fixed decimals. The two parse tables are crossed with both decimal separators, and their tests
 * reuse each text in its comma and its point spelling. A refused text is turned from an exception
 * into a ConversionFault value, so that expected reasons can stand in tables like expected
 * numbers. Singles that were parsed from the accept table are compared by bit pattern, which is
 * stricter than comparing them as floats.
 */
#include "core/number_text.h"

#include <algorithm>
#include <bit>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <utility>
#include <vector>

namespace rudder {
namespace {

using Limits = std::numeric_limits<float>;

// The tables below are written for a comma locale. In a point locale the same
// text with its commas turned into points must read the same, and the text
// as written, if it holds a comma, must be refused: there the comma groups
// thousands to the user, and "600,000" read as 600 would be a thousandfold
// error in a load.
std::string withPoints(std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    return text;
}

bool hasComma(std::string_view text) {
    return text.find(',') != std::string_view::npos;
}

// The fault of parseSingle, or nullopt when it converts.
std::optional<ConversionFault> singleFault(const std::string& text, char separator) {
    // Only ConversionError is caught, so an exception of another type leaves the helper and fails
    // the calling test instead of passing for a refusal. The parsed value is dropped; callers that
    // need it parse again.
    try {
        parseSingle(text, separator);
        return std::nullopt;
    } catch (const ConversionError& e) {
        return e.fault();
    }
}

// Here NaN is the fault for text that is no number, not a floating-point value; the short names
// keep the tables to one line a case.
constexpr auto NaN = ConversionFault::NotANumber;
constexpr auto Range = ConversionFault::OutOfRange;

// The two parse tables run in both locales. A test is named, and its
// parameter printed, by the locale's separator and the case's label, never
// by the text itself, whose tabs and Cyrillic would land in the name raw.
template <typename Case> std::string caseName(const std::tuple<char, Case>& param) {
    // The separator is spelled as a word because googletest allows only letters, digits and
    // underscores in parameter names: ',' with the label "integer" gives "comma_integer". For the
    // same reason a new label needs to be a plain word, and unique within its table, since
    // duplicate test names are refused.
    const auto& [separator, c] = param;
    return std::string(separator == ',' ? "comma" : "point") + "_" + c.label;
}

template <typename Case>
std::string testName(const ::testing::TestParamInfo<std::tuple<char, Case>>& info) {
    return caseName(info.param);
}

struct ParseCase {
    const char* label;
    const char* text;
    float expected;
};

// Found through the namespace of ParseCase, which is a template argument of the tuple, so it has
// to stay in the same namespace as that type.
void PrintTo(const std::tuple<char, ParseCase>& param, std::ostream* os) {
    *os << caseName(param);
}

class ParseSingleAccepts : public ::testing::TestWithParam<std::tuple<char, ParseCase>> {};

// Comparing bits tells -0 from 0, which EXPECT_EQ on floats would treat as equal; the cases "-0"
// and "-1e-99999" depend on it.
void expectSameSingle(const std::string& text, char separator, float expected) {
    const float got = parseSingle(text, separator);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(got), std::bit_cast<std::uint32_t>(expected))
        << '"' << text << "\" with '" << separator << "' gave " << got;
}

// The point spelling has to be read under both separators, the comma spelling only under the
// comma. "1,5" is thus tried as "1.5" in both locales, then as written: 1.5 in the comma locale,
// NotANumber in the point locale.
TEST_P(ParseSingleAccepts, GivesTheNearestSingle) {
    const auto [separator, c] = GetParam();
    expectSameSingle(withPoints(c.text), separator, c.expected);
    if (separator == ',') {
        // A text without a comma, such as "7", is already covered by the first check in the point
        // locale, so nothing is left to refuse.
        expectSameSingle(c.text, separator, c.expected);
    } else if (hasComma(c.text)) {
        EXPECT_EQ(singleFault(c.text, separator), NaN) << '"' << c.text << '"';
    }
}

// Too small a magnitude is not a fault: 1e-50 becomes 0, and -1e-99999 keeps its sign as -0. At
// the top, the limit is the midpoint above the largest single, about 3,40282356780e38:
// 3,4028235677e38 lies just below it and rounds down, while 3,40282357e38 in the reject table lies
// above it and is out of range.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseSingleAccepts,
    ::testing::Combine(
        ::testing::Values(',', '.'),
        ::testing::Values(
            ParseCase{"commaFraction", "1,5", 1.5f}, ParseCase{"pointFraction", "1.5", 1.5f},
            ParseCase{"threeTenths", "0,3", 0.3f}, ParseCase{"integer", "7", 7.0f},
            ParseCase{"plusSign", "+7", 7.0f}, ParseCase{"negative", "-0,25", -0.25f},
            ParseCase{"blanksAround", "  12,5  ", 12.5f}, ParseCase{"noIntegerDigits", ",5", 0.5f},
            ParseCase{"noFractionDigits", "5,", 5.0f},
            // The comma locale's decimal comma, not a group.
            ParseCase{"decimalCommaBeforeZeros", "600,000", 600.0f},
            ParseCase{"capitalExponent", "6E5", 600000.0f},
            ParseCase{"signedExponent", "6e+5", 600000.0f},
            ParseCase{"negativeExponent", "1,5e-3", 0.0015f},
            ParseCase{"negativeZero", "-0", -0.0f},
            ParseCase{"leadingZeros", "0000000000000000000000000000001", 1.0f},
            // Rounded once from the decimal, not through a double: this text
            // lies just above the midpoint of 1 and the next single, but its
            // nearest double is the midpoint itself, which would round down to 1.
            ParseCase{"justAboveAMidpoint", "1,00000005960464477539062500000000001",
                      std::nextafter(1.0f, 2.0f)},
            ParseCase{"largestSingle", "3,4028235e38", Limits::max()},
            ParseCase{"roundsDownToTheLargest", "3,4028235677e38", Limits::max()},
            ParseCase{"subnormal", "1e-40", 1e-40f}, ParseCase{"roundsToZero", "1e-50", 0.0f},
            ParseCase{"hugeNegativeExponent", "-1e-99999", -0.0f})),
    testName<ParseCase>);

// The fault is the one expected where the separator is accepted; the test itself replaces it for
// comma texts in the point locale.
struct RejectCase {
    const char* label;
    const char* text;
    ConversionFault fault;
};

void PrintTo(const std::tuple<char, RejectCase>& param, std::ostream* os) {
    *os << caseName(param);
}

class ParseSingleRejects : public ::testing::TestWithParam<std::tuple<char, RejectCase>> {};

TEST_P(ParseSingleRejects, WithTheReason) {
    const auto [separator, c] = GetParam();
    EXPECT_EQ(singleFault(withPoints(c.text), separator), c.fault)
        << '"' << withPoints(c.text) << "\" with '" << separator << '\'';
    // Form is judged before size: "3,40282357e38" is OutOfRange in the comma locale, but
    // NotANumber in the point locale, where the comma already rules it out. "1e39" has no comma
    // and stays OutOfRange in both.
    const ConversionFault asWritten = separator == '.' && hasComma(c.text) ? NaN : c.fault;
    EXPECT_EQ(singleFault(c.text, separator), asWritten)
        << '"' << c.text << "\" with '" << separator << '\'';
}

// "inf", "nan" and "0x10" are spellings the C library's strtof would read as numbers, so they pin
// down that the accepted grammar is narrower. "1e99999999999" has an exponent too large for a
// 32-bit integer and must still be reported as out of range, not as malformed.
INSTANTIATE_TEST_SUITE_P(
    Texts, ParseSingleRejects,
    ::testing::Combine(
        ::testing::Values(',', '.'),
        ::testing::Values(
            RejectCase{"empty", "", NaN}, RejectCase{"onlyBlanks", "   ", NaN},
            RejectCase{"letters", "abc", NaN}, RejectCase{"twoCommas", "1,2,3", NaN},
            RejectCase{"commaAndPoint", "1,2.3", NaN}, RejectCase{"blankInside", "1 000", NaN},
            RejectCase{"inf", "inf", NaN}, RejectCase{"negativeInfinity", "-infinity", NaN},
            RejectCase{"nan", "nan", NaN}, RejectCase{"hexadecimal", "0x10", NaN},
            RejectCase{"plusAlone", "+", NaN}, RejectCase{"minusAlone", "-", NaN},
            RejectCase{"separatorAlone", ",", NaN}, RejectCase{"exponentWithoutDigits", "1e", NaN},
            RejectCase{"exponentSignWithoutDigits", "1e+", NaN},
            RejectCase{"exponentWithoutMantissa", "e5", NaN}, RejectCase{"twoSigns", "++1", NaN},
            RejectCase{"trailingSign", "1-", NaN}, RejectCase{"leadingTab", "\t7", NaN},
            RejectCase{"tabInside", "7\t600000", NaN}, RejectCase{"unitAfter", "7 м", NaN},
            RejectCase{"aboveTheLargest", "1e39", Range},
            RejectCase{"belowTheLowest", "-1e39", Range},
            RejectCase{"roundsBeyondTheLargest", "3,40282357e38", Range},
            RejectCase{"hugeExponent", "1e99999999999", Range})),
    testName<RejectCase>);

TEST(ParseDouble, ReadsTheFullPrecisionAndItsOwnRange) {
    EXPECT_EQ(parseDouble("0,1", ','), 0.1);
    EXPECT_EQ(parseDouble("0.1", ','), 0.1);
    EXPECT_EQ(parseDouble("0.1", '.'), 0.1);
    // 1e39 is beyond a single but fits a double; 1e309 is beyond a double as well. As with
    // singles, a value too small to represent, 1e-400, gives 0 and no error.
    EXPECT_EQ(parseDouble("1e39", ','), 1e39);
    EXPECT_THROW(parseDouble("1e309", ','), ConversionError);
    EXPECT_THROW(parseDouble("1,5,", ','), ConversionError);
    EXPECT_EQ(parseDouble("1e-400", ','), 0.0);
}

TEST(ParseDouble, RefusesTheCommaWhereThePointIsTheSeparator) {
    try {
        parseDouble("600,000", '.');
        // FAIL records a failure and returns, so it cannot land in the handler below. The handler
        // checks the reason too, which EXPECT_THROW alone would not.
        FAIL() << "\"600,000\" was accepted";
    } catch (const ConversionError& e) {
        EXPECT_EQ(e.fault(), NaN);
    }
}

TEST(ParseSingle, ReadsALongTextOfDigits) {
    // The value is just above 1, far closer to it than to the next single, so 10003 characters
    // must come out as exactly 1.
    const std::string digits = "1," + std::string(10000, '0') + "1";
    EXPECT_EQ(parseSingle(digits, ','), 1.0f);
}

// However many digits spell it, a number is as large as its value: leading
// zeros, trailing zeros and an exponent that makes up for them, each a
// million long, read as their short form reads.
TEST(ParseSingle, JudgesALongSpellingByItsValue) {
    const std::string millionZeros(1'000'000, '0');
    const std::string twoMillionZeros(2'000'000, '0');
    struct Long {
        const char* label;
        std::string text;
        std::string shortForm;
    };
    // The exponents cancel the zeros. In the first case the digit 1 stands at decimal place
    // 1000001, so e1000097 leaves 10^(1000097 − 1000001) = 1e96. In
    // "integerZerosThenANegativeExponent" 2000000 − 1999960 leaves 1e40. Both are too large for a
    // single but fit a double, so the two parsers must differ on them.
    const std::vector<Long> cases = {
        {"fractionZerosThenALargeExponent", "0," + millionZeros + "1e1000097", "1e96"},
        {"fractionZerosJustInRange", "0," + millionZeros + "1e1000039", "1e38"},
        {"fractionZerosThenASmallValue", "-0," + millionZeros + "25e999999", "-0,025"},
        {"integerZerosThenANegativeExponent", "1" + twoMillionZeros + "e-1999960", "1e40"},
        {"integerZerosBackToOne", "1" + twoMillionZeros + "e-2000000", "1"},
        {"integerZerosStillTooSmall", "1" + twoMillionZeros + "e-2000050", "1e-50"},
        {"leadingZerosBeforeTheSeparator", millionZeros + "12,5", "12,5"},
        {"exponentBeyondEveryCount", "0," + millionZeros + "1e99999999999999999999", "1e999"},
        {"zeroWithAHugeExponent", millionZeros + "e99999999999", "0"},
    };
    for (const Long& c : cases) {
        SCOPED_TRACE(c.label);
        for (const char separator : {',', '.'}) {
            const std::string text = separator == ',' ? c.text : withPoints(c.text);
            const std::string shortForm = separator == ',' ? c.shortForm : withPoints(c.shortForm);
            // The expected outcome comes from parsing the short form, so this test shows only that
            // both spellings agree; a refusal must match in its reason too, and two successes
            // compare as two empty optionals.
            const std::optional<ConversionFault> fault = singleFault(shortForm, separator);
            EXPECT_EQ(singleFault(text, separator), fault) << separator;
            if (!fault) {
                expectSameSingle(text, separator, parseSingle(shortForm, separator));
            }
            // For doubles a refusal becomes an empty optional, so the check covers whether both
            // forms are refused and their value, but not the reason.
            const auto asDouble = [separator](const std::string& t) -> std::optional<double> {
                try {
                    return parseDouble(t, separator);
                } catch (const ConversionError&) {
                    return std::nullopt;
                }
            };
            EXPECT_EQ(asDouble(text), asDouble(shortForm)) << separator;
        }
    }
}

TEST(Percent, SixtyFiveRoundTripsThroughTheFraction) {
    const float fraction = parsePercent("65", ',');
    EXPECT_EQ(fraction, 0.65f);
    EXPECT_EQ(formatSingle(fraction, ','), "0,65");
    // The single nearest 0,65 is about 0,64999998. A hundred times that is about 64,999998, and
    // singles near 65 are some 0,0000076 apart, so the result rounds back to exactly 65.
    EXPECT_EQ(fractionToPercent(fraction), 65.0f);
    EXPECT_EQ(formatSingle(fractionToPercent(fraction), ','), "65");
}

TEST(Percent, DividesInDoubleAndRoundsOnce) {
    // 1e38 per cent and its fraction both fit a single, so does the echo.
    EXPECT_EQ(parsePercent("1e38", ','), 1e36f);
    // The fraction of 1e39 per cent would fit, but not its echo in per cent.
    EXPECT_THROW(parsePercent("1e39", ','), ConversionError);
    // Here the fraction itself, 1e39, is already too large for a single.
    EXPECT_THROW(parsePercent("1e41", ','), ConversionError);
    EXPECT_THROW(parsePercent("abc", ','), ConversionError);
}

TEST(Percent, ReadsTheSeparatorsOfTheLocale) {
    EXPECT_EQ(parsePercent("97,5", ','), 0.975f);
    EXPECT_EQ(parsePercent("97.5", ','), 0.975f);
    EXPECT_EQ(parsePercent("97.5", '.'), 0.975f);
    EXPECT_THROW(parsePercent("97,5", '.'), ConversionError);
}

// These cases carry no label, so the tests are named by index; the expected text is printed as the
// parameter instead.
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

// Seven digits is the limit for plain notation: 1234567 is written out, while 12345678 is rounded
// to 1,234568E+07. At the small end 0,0001 is still plain and 0,00005 becomes 5E-05, with at least
// two exponent digits. Negative zero loses its sign.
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

// This holds for numbers with a short decimal form, not for each single: the largest one is
// written 3,402823E+38, which reads back as a smaller value.
TEST(FormatSingle, ShortNumbersParseBackToTheSameSingle) {
    for (const char separator : {',', '.'}) {
        for (const float v : {0.1f, 0.28f, 1.33f, 600000.0f, 7.5e-6f, 3.0e20f, -2.5f}) {
            EXPECT_EQ(parseSingle(formatSingle(v, separator), separator), v) << v;
        }
    }
}

TEST(WithDecimalSeparator, ChangesOnlyTheSeparatorOfANumber) {
    // The text is judged by the rules of the separator `from`, under which it was typed, and then
    // written for `to`.
    struct Case {
        const char* text;
        char from;
        char to;
        const char* expected;
    };
    // Blanks, sign and exponent stay as typed, as in " -2,5E+3 ". A number too large for a double,
    // "1e999", is also handed back unchanged. "600,000" typed under the point is no number there,
    // so its comma is not touched whichever separator is asked for.
    const Case cases[] = {
        {"1,5", ',', '.', "1.5"},
        {"1.5", ',', '.', "1.5"},
        {" -2,5E+3 ", ',', '.', " -2.5E+3 "},
        {"7", ',', '.', "7"},
        {"1e999", ',', '.', "1e999"},
        {",5", ',', '.', ".5"},
        {"1.5", '.', ',', "1,5"},
        {"1,5e-3", '.', ',', "1,5e-3"},
        // Not numbers where they were typed: kept as they are.
        {"1,5,", ',', '.', "1,5,"},
        {"1,5 м", ',', '.', "1,5 м"},
        {"", ',', '.', ""},
        {"три", ',', '.', "три"},
        {"1 000,5", ',', '.', "1 000,5"},
        {"1.2.3", ',', '.', "1.2.3"},
        {"600,000", '.', '.', "600,000"},
        {"600,000", '.', ',', "600,000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(withDecimalSeparator(c.text, c.from, c.to), c.expected)
            << '"' << c.text << "\" from '" << c.from << "' to '" << c.to << "'";
    }
}

// Numbers written out in full keep their point whatever locale the process
// has set for the C library: a window's process sets the user's, whose
// separator may be a comma.
TEST(FixedText, KeepsThePointUnderAnyLocale) {
    // Called with a null pointer, setlocale only reports the current setting. The result is copied
    // into a string because a later call may overwrite the storage it points to.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    // A null result means that the locale is not installed, and the setting is then left as it
    // was.
    const bool russian = std::setlocale(LC_NUMERIC, "ru_RU.UTF-8") != nullptr;
    // The trimmed form drops zeros only after the point, and the point with them if nothing
    // follows: 600000 with two decimals is "600000.00" and then "600000", its own zeros kept.
    const struct Case {
        double value;
        int decimals;
        const char* fixed;
        const char* trimmed;
    } cases[] = {
        {134.299, 1, "134.3", "134.3"},
        {600000, 2, "600000.00", "600000"},
        {0.0512, 4, "0.0512", "0.0512"},
        {-2.5, 3, "-2.500", "-2.5"},
        {1.25e-7, 9, "0.000000125", "0.000000125"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(fixedDecimals(c.value, c.decimals), c.fixed) << c.value;
        EXPECT_EQ(fixedText(c.value, c.decimals), c.trimmed) << c.value;
    }
    // The locale belongs to the whole process, so it is put back before the skip below, which
    // returns from the test. The checks above use EXPECT rather than ASSERT, so a failed one does
    // not jump over this line.
    std::setlocale(LC_NUMERIC, previous.c_str());
    if (!russian) {
        GTEST_SKIP() << "no Russian locale here to try the comma with";
    }
}

} // namespace
} // namespace rudder
