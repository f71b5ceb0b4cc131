/*
 * Pins the exact text that the number formatters give for clocks, countdowns, floats and integers,
 * mostly at the values where a digit, a field or a sign changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/screens/NumberText.h"

namespace {

// A tick is 100 ns; countdownText takes ticks, whereas elapsedTimeText takes whole seconds.
constexpr int64_t kTicksPerSecond = 10'000'000;

struct SecondsCase {
    int64_t seconds;
    const char* text;
};

TEST(NumberText, ElapsedTimeShowsHoursOfTheDayAndWholeDaysBeforeThem) {
    // 90061 s is 86400 + 3600 + 60 + 1, hence "1.01:01:01"; the day field appears only from 86400
    // on.
    const SecondsCase cases[] = {
        {0, "00:00:00"},       {59, "00:00:59"},      {75, "00:01:15"},
        {3600, "01:00:00"},    {3725, "01:02:05"},    {86399, "23:59:59"},
        {86400, "1.00:00:00"}, {90061, "1.01:01:01"}, {2147483647, "24855.03:14:07"},
    };
    for (const auto& c : cases) {
        NumberTextBuffer buf;
        EXPECT_EQ(elapsedTimeText(c.seconds, buf), c.text) << c.seconds;
    }
}

TEST(NumberText, CountdownDropsDaysAndLeadingZerosAndTruncatesFractions) {
    // Thirty hours reads "6:0:0" because the whole day is dropped, not carried into the hours.
    const SecondsCase cases[] = {
        {6 * 3600, "6:0:0"}, {59, "0:0:59"},       {5 * 3600 + 7 * 60 + 3, "5:7:3"},
        {0, "0:0:0"},        {30 * 3600, "6:0:0"},
    };
    for (const auto& c : cases) {
        NumberTextBuffer buf;
        EXPECT_EQ(countdownText(c.seconds * kTicksPerSecond, buf), c.text) << c.seconds;
    }
    NumberTextBuffer buf;
    // One tick short of a boundary must stay below it; rounding would give "0:0:1" here and
    // "0:1:0" next.
    EXPECT_EQ(countdownText(kTicksPerSecond - 1, buf), "0:0:0");
    EXPECT_EQ(countdownText(60 * kTicksPerSecond - 1, buf), "0:0:59");
}

TEST(NumberText, GeneralFormKeepsSevenSignificantDigitsWithoutTrailingZeros) {
    EXPECT_EQ(generalNumberText(30.0f), "30");
    EXPECT_EQ(generalNumberText(31.4f), "31.4");
    EXPECT_EQ(generalNumberText(98.60007f), "98.60007");
    // Seven digits give 35.60000, whose trailing zeros then go.
    EXPECT_EQ(generalNumberText(35.600002f), "35.6");
    EXPECT_EQ(generalNumberText(0.0f), "0");
    EXPECT_EQ(generalNumberText(-7.5f), "-7.5");
}

TEST(NumberText, DecimalHasNoGroupingAndKeepsTheSign) {
    NumberTextBuffer buf;
    EXPECT_EQ(decimalText(1234567, buf), "1234567");
    EXPECT_EQ(decimalText(-40, buf), "-40");
    // The magnitude of INT64_MIN does not fit in int64_t, so plain negation would overflow.
    EXPECT_EQ(decimalText(INT64_MIN, buf), "-9223372036854775808");
}

}  // namespace
