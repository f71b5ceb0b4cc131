// Upgrade levels and the health and healing values that follow from them.

#include <gtest/gtest.h>

#include <charconv>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/vehicles/DataController.h"

namespace {

/// The shortest text that reads back as the same float, as a float prints.
std::string printed(float v) {
    char buf[32];
    // Without a format or precision, to_chars gives the fewest digits that restore the same float,
    // so a difference in the last bit shows in the text.
    auto r = std::to_chars(buf, buf + sizeof buf, v);
    return std::string(buf, r.ptr);
}

class DataControllerTest : public ::testing::Test {
protected:
    weave::HeadlessBackend backend{60.0f};
    weave::PlayerPrefs& prefs = backend.world().prefs();
};

struct LevelValues {
    int level;
    const char* health;
    const char* healing;
};

// Repeated single-precision addition carries its rounding into these.
constexpr LevelValues kTable[] = {
    {1, "30", "5"},          {2, "31.4", "5.5"},      {5, "35.600002", "7"},    {10, "42.60001", "9.5"},
    {25, "63.600033", "17"}, {49, "97.200066", "29"}, {50, "98.60007", "29.5"},
};

TEST_F(DataControllerTest, ValuesFollowTheStoredLevelsToTheLastDigit) {
    for (const LevelValues& row : kTable) {
        prefs.SetInt("HEALTH_LEVEL_KEY", row.level);
        prefs.SetInt("HEALING_LEVEL_KEY", row.level);
        EXPECT_EQ(printed(DataController::Get_Health_Value(prefs)), row.health) << "level " << row.level;
        EXPECT_EQ(printed(DataController::Get_Healing_Value(prefs)), row.healing) << "level " << row.level;
    }
}

TEST_F(DataControllerTest, FreshInstallReadsAndStoresLevelOne) {
    EXPECT_FALSE(prefs.HasKey("HEALTH_LEVEL_KEY"));
    EXPECT_EQ(DataController::Get_Health_Value(prefs), 30.0f);
    EXPECT_EQ(DataController::Get_Healing_Value(prefs), 5.0f);
    EXPECT_EQ(prefs.GetInt("HEALTH_LEVEL_KEY", -1), 1);
    EXPECT_EQ(prefs.GetInt("HEALING_LEVEL_KEY", -1), 1);
}

TEST_F(DataControllerTest, IncreasingCountsAMissingKeyAsLevelOne) {
    DataController::Increase_Healing_Level(prefs, 3);
    EXPECT_EQ(prefs.GetInt("HEALING_LEVEL_KEY"), 4);
    DataController::Increase_Health_Level(prefs, 1);
    EXPECT_EQ(DataController::Get_Health_Level(prefs), 2);
    EXPECT_EQ(printed(DataController::Get_Health_Value(prefs)), "31.4");
    EXPECT_EQ(printed(DataController::Get_Healing_Value(prefs)), "6.5");
}

TEST_F(DataControllerTest, LevelsOutsideTheSoldRangeAreNotClamped) {
    prefs.SetInt("HEALTH_LEVEL_KEY", -7);
    EXPECT_EQ(DataController::Get_Health_Level(prefs), -7);
    EXPECT_EQ(DataController::Get_Health_Value(prefs), 30.0f);
    prefs.SetInt("HEALTH_LEVEL_KEY", 51);
    EXPECT_GT(DataController::Get_Health_Value(prefs), 98.61f);
}

}  // namespace

// A level stored as text (a hand-edited store) is no level: it reads as absent, so level 1.
TEST_F(DataControllerTest, ALevelOfTheWrongTypeReadsAsAbsent) {
    prefs.SetString("HEALTH_LEVEL_KEY", "5");
    EXPECT_EQ(DataController::Get_Health_Level(prefs), 1);
    EXPECT_EQ(prefs.GetInt("HEALTH_LEVEL_KEY", -1), 1);
}

// The values are the one-by-one single-precision additions at every level, however large:
// counted in bulk where that is exact, they must match the additions bit for bit (the health
// step, 1.4, never ties; the healing step, 0.5, ties once the spacing reaches 1).
TEST(DataControllerValues, EveryLevelGivesWhatTheAdditionsOneByOneGive) {
    auto added = [](int64_t level, float value, float step) {
        for (int64_t i = 1; i < level; ++i) {
            const float next = value + step;
            if (next == value) break;
            value = next;
        }
        return value;
    };
    std::vector<int> levels;
    for (int l = -3; l <= 2000; ++l) levels.push_back(l);
    for (int l : {4096, 65535, 99991, 1 << 20, 5999993, 1 << 23, 12000001, 1 << 24, 23966891, 30000000,
                  1 << 30, 2147483646, 2147483647})
        levels.push_back(l);
    for (int level : levels) {
        EXPECT_EQ(DataController::Health_Value_At(level), added(level, 30.0f, 70.0f / 50.0f)) << level;
        EXPECT_EQ(DataController::Healing_Value_At(level), added(level, 5.0f, 25.0f / 50.0f)) << level;
    }
}
