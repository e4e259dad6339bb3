#include "core/number_fast.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <gtest/gtest.h>
#include <random>
#include <string>

// The fast paths promise the general path's answer or none. They are checked
// here against the library conversions they stand in for (the general path
// of number_text.cpp reduces to these), over a sweep of single bit patterns
// and a stream of random plain decimals. A run over every single from 1E-05
// to 2E+07 was clean as well; it takes a minute, too long for every build.

namespace rudder::detail {
namespace {

std::string generalSevenDigits(float value) {
    char buffer[32];
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                 std::chars_format::general, 7);
    std::string text(buffer, r.ptr);
    for (char& c : text) {
        if (c == '.') {
            c = ',';
        } else if (c == 'e') {
            c = 'E';
        }
    }
    return text;
}

TEST(NumberFastPaths, SevenDigitsAgreeWithTheGeneralFormat) {
    // Every 97th pattern from below 0,0001 to above 9999999, both signs: the
    // range where the fast path answers, and its edges where it must not.
    const auto from = std::bit_cast<std::uint32_t>(1e-5f);
    const auto to = std::bit_cast<std::uint32_t>(2e7f);
    long answered = 0;
    for (std::uint32_t bits = from; bits < to; bits += 97) {
        for (const float value : {std::bit_cast<float>(bits), -std::bit_cast<float>(bits)}) {
            if (const auto quick = plainSevenDigits(value, ',')) {
                ++answered;
                ASSERT_EQ(*quick, generalSevenDigits(value)) << std::hexfloat << value;
            }
        }
    }
    EXPECT_GT(answered, 0);
}

TEST(NumberFastPaths, PlainDecimalsAgreeWithCorrectRounding) {
    std::mt19937_64 random(20261222);
    long answered = 0;
    for (int i = 0; i < 300000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 12);
        const int separatorAt = static_cast<int>(random() % static_cast<unsigned>(digits + 1));
        std::string text = random() % 4 == 0 ? "-" : "";
        for (int d = 0; d < digits; ++d) {
            if (d == separatorAt && d > 0) {
                text += random() % 2 ? ',' : '.';
            }
            text += static_cast<char>('0' + random() % 10);
        }
        std::string pointed = text;
        for (char& c : pointed) {
            c = c == ',' ? '.' : c;
        }
        float single = 0;
        double wide = 0;
        std::from_chars(pointed.data(), pointed.data() + pointed.size(), single);
        std::from_chars(pointed.data(), pointed.data() + pointed.size(), wide);
        if (const auto quick = simpleSingle(text, ',')) {
            ++answered;
            ASSERT_EQ(std::bit_cast<std::uint32_t>(*quick), std::bit_cast<std::uint32_t>(single))
                << text;
        }
        if (const auto quick = simpleDouble(text, ',')) {
            ASSERT_EQ(std::bit_cast<std::uint64_t>(*quick), std::bit_cast<std::uint64_t>(wide))
                << text;
        }
    }
    EXPECT_GT(answered, 0);
}

} // namespace
} // namespace rudder::detail
