/*
 * Checks the number texts the screens show: elapsed time, countdown, the seven-digit general form
 * of a float and plain decimals. The two time forms are held to tables of worked cases, including
 * negative values and, for elapsed time, both ends of the 64-bit range. The general form is
 * compared with the C library over chosen edge values, sweeps and a million random bit patterns.
 * Most calls write into a NumberTextBuffer that the caller supplies, so a result is compared
 * before its buffer is used again.
 */
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "game/screens/kit/NumberText.h"

namespace {

// A tick is 100 ns. The countdown takes ticks while the elapsed time takes whole seconds, so only
// the countdown test scales its cases by this.
constexpr int64_t kTicksPerSecond = 10'000'000;

struct SecondsCase {
    int64_t seconds;
    const char* text;
};

TEST(NumberText, ElapsedTimeShowsHoursOfTheDayAndWholeDaysBeforeThem) {
    // 90061 is 86400 + 3661, hence one day and 01:01:01. A negative time has one sign in front of
    // the whole text. INT64_MIN has no positive counterpart in 64 bits, so its last second is 08
    // where INT64_MAX ends in 07, and plain negation would overflow.
    const SecondsCase cases[] = {
        {0, "00:00:00"},
        {59, "00:00:59"},
        {75, "00:01:15"},
        {3600, "01:00:00"},
        {3725, "01:02:05"},
        {86399, "23:59:59"},
        {86400, "1.00:00:00"},
        {90061, "1.01:01:01"},
        {2147483647, "24855.03:14:07"},
        {-75, "-00:01:15"},
        {-90061, "-1.01:01:01"},
        {INT64_MIN, "-106751991167300.15:30:08"},
        {INT64_MAX, "106751991167300.15:30:07"},
    };
    for (const auto& c : cases) {
        NumberTextBuffer buf;
        EXPECT_EQ(elapsedTimeText(c.seconds, buf), c.text) << c.seconds;
    }
}

TEST(NumberText, CountdownDropsDaysAndLeadingZerosAndTruncatesFractions) {
    // Thirty hours lose their whole day and read as six. Each part of a negative time carries its
    // own sign, as division truncating toward zero gives: -18423 s is -5 h, leaving -423 s, which
    // is -7 min and -3 s.
    const SecondsCase cases[] = {
        {6 * 3600, "6:0:0"}, {59, "0:0:59"},       {5 * 3600 + 7 * 60 + 3, "5:7:3"},
        {0, "0:0:0"},        {30 * 3600, "6:0:0"}, {-(5 * 3600 + 7 * 60 + 3), "-5:-7:-3"},
    };
    for (const auto& c : cases) {
        NumberTextBuffer buf;
        EXPECT_EQ(countdownText(c.seconds * kTicksPerSecond, buf), c.text) << c.seconds;
    }
    NumberTextBuffer buf;
    EXPECT_EQ(countdownText(kTicksPerSecond - 1, buf), "0:0:0");
    EXPECT_EQ(countdownText(60 * kTicksPerSecond - 1, buf), "0:0:59");
}

TEST(NumberText, GeneralFormKeepsSevenSignificantDigitsWithoutTrailingZeros) {
    EXPECT_EQ(generalNumberText(30.0f), "30");
    EXPECT_EQ(generalNumberText(31.4f), "31.4");
    EXPECT_EQ(generalNumberText(98.60007f), "98.60007");
    // To seven digits this is 35.60000, and the trailing zeros are then dropped.
    EXPECT_EQ(generalNumberText(35.600002f), "35.6");
    EXPECT_EQ(generalNumberText(0.0f), "0");
    EXPECT_EQ(generalNumberText(-7.5f), "-7.5");
}

// The general form is written without printf; it must print what "%.7g" prints, digit for digit.
TEST(NumberText, GeneralFormMatchesTheCLibrarysSevenDigitGeneralForm) {
    // Edges of the form: zeros, infinities, NaNs, the smallest and largest floats, and both sides
    // of 0.0001 and 1e7, where %g changes between plain and exponent notation. 12345665 and
    // 12345675 lie exactly halfway between two seven-digit results.
    std::vector<float> values = {
        0.0f,
        -0.0f,
        std::numeric_limits<float>::infinity(),
        -std::numeric_limits<float>::infinity(),
        std::numeric_limits<float>::quiet_NaN(),
        -std::numeric_limits<float>::quiet_NaN(),
        std::numeric_limits<float>::denorm_min(),
        std::numeric_limits<float>::min(),
        std::numeric_limits<float>::max(),
        9999999.0f,
        9999999.5f,
        99999.995f,
        0.0001f,
        0.00009999999f,
        16777215.0f,
        12345665.0f,
        12345675.0f,
        1e7f,
        0.5f,
        1.0f / 3.0f,
    };
    // What the screens show: health after hits and heals, and the upgrade levels' stats.
    for (int i = 0; i <= 20000; ++i) {
        values.push_back(static_cast<float>(i) / 10.0f);
        values.push_back(static_cast<float>(i) * 0.01f);
        values.push_back(30.0f + static_cast<float>(i) * 1.4f);
        values.push_back(100.0f - static_cast<float>(i) * 0.37f);
    }
    // Every binary exponent, at the ends of its mantissas and around the middle.
    for (uint32_t biased = 0; biased < 255; ++biased)
        for (uint32_t fraction : {0u, 1u, 2u, 0x400000u, 0x400001u, 0x7ffffeu, 0x7fffffu}) {
            // Puts the exponent above the 23 mantissa bits and leaves the sign bit clear; the next
            // line adds the negative twin. Exponent 0 gives zero and the denormals, while 255,
            // infinity and NaN, is left to the list above.
            values.push_back(std::bit_cast<float>(biased << 23 | fraction));
            values.push_back(-std::bit_cast<float>(biased << 23 | fraction));
        }
    // Integers of eight digits, where the rounding halves land exactly.
    for (int i = 10'000'000; i < 16'777'216; i += 7) values.push_back(static_cast<float>(i));
    // And any float at all.
    std::mt19937 random(20261225);
    for (int i = 0; i < 1'000'000; ++i)
        values.push_back(std::bit_cast<float>(static_cast<uint32_t>(random())));

    int wrong = 0;
    for (float v : values) {
        char want[64];
        // Widening a float to double is exact, so both sides format the same value.
        std::snprintf(want, sizeof want, "%.7g", static_cast<double>(v));
        NumberTextBuffer buf;
        std::string_view got = generalNumberText(v, buf);
        // Also requires a terminator right after the text. Every mismatch is counted, but only the
        // first ten are printed, so a broken formatter does not flood the output.
        if ((got != want || buf[got.size()] != '\0') && ++wrong <= 10)
            ADD_FAILURE() << std::hexfloat << v << ": " << got << " instead of " << want;
    }
    EXPECT_EQ(wrong, 0);
}

TEST(NumberText, DecimalHasNoGroupingAndKeepsTheSign) {
    NumberTextBuffer buf;
    EXPECT_EQ(decimalText(1234567, buf), "1234567");
    EXPECT_EQ(decimalText(-40, buf), "-40");
    EXPECT_EQ(decimalText(INT64_MIN, buf), "-9223372036854775808");
}

}  // namespace
