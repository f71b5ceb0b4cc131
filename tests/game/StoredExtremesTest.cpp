// Every number the game stores, set to the extremes of its range, then the game played
// through every screen that reads one: the levels and prices of the upgrade screen, the
// roster, the gift, a run. Under the sanitizer build (`./test --preset asan`) any overflow
// or bad index aborts; here, nothing a purchase stores may wrap.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/gameflow/GameManager.h"
#include "game/records/CoinManager.h"
#include "game/screens/character/CharacterManager.h"
#include "game/vehicles/DataController.h"
#include "tests/game/GameFixture.h"

namespace {

/// The integer keys of the game's store (each character's unlock key is its name).
const char* const kIntegerKeys[] = {
    "HEALTH_LEVEL_KEY", "HEALING_LEVEL_KEY", "QUILLON_CURRENT_CHARACTER", "QUILLON_COINS",   "BESTSCORE",
    "MutePreference",   "MusicPreference",   "WEAVE_STEER_HINT_DONE",     "WEAVE_VIBRATION",
};

struct Extreme {
    int number;
    const char* giftTime;  // the next gift time's text, its own extremes alongside
};

const Extreme kExtremes[] = {
    {INT_MIN, "-9223372036854775808"},
    {INT_MIN + 1, "9223372036854775807"},
    {-1, "-1"},
    {0, "0"},
    {1, "-4611686018427387904"},
    {49, "-4611686018427387905"},
    {50, "4611686018427387903"},
    {51, " 9999999999999999999"},
    {INT_MAX - 1, "-8446744073709551616"},
    {INT_MAX, "x"},
};

class StoredExtremes : public GameFixture, public ::testing::WithParamInterface<Extreme> {
protected:
    /// Clicks the button once it can take a click, as a script does; false when it never can.
    bool tap(const char* name) {
        for (int frame = 0; frame < 30; ++frame) {
            if (weave::Button::clickByName(world, name)) {
                step();
                return true;
            }
            step();
        }
        return false;
    }
    void until(const char* scene) {
        for (int frame = 0; frame < 30 && world.activeSceneName() != scene; ++frame) step();
        ASSERT_EQ(world.activeSceneName(), scene);
        step(2);
    }
};

TEST_P(StoredExtremes, EveryScreenPlaysAndNothingAPurchaseStoresWraps) {
    const Extreme e = GetParam();
    weave::PlayerPrefs& prefs = world.prefs();
    for (const char* key : kIntegerKeys) prefs.SetInt(key, e.number);
    prefs.SetString("QUILLONGAMES_DAILY_REWARD_TIME", e.giftTime);
    startGameplay();
    for (weave::SceneObject* c : CharacterManager::Instance()->characters) prefs.SetInt(c->name(), e.number);
    step(2);

    // The upgrade screen: levels, prices and the next level's values, then both purchases.
    ASSERT_TRUE(tap("upgradeBtn"));
    until("Upgrade");
    const int health = DataController::Get_Health_Level(prefs),
              healing = DataController::Get_Healing_Level(prefs);
    const int coins = QuillonGames::CoinManager::Instance()->Coins();
    tap("upgradeHealthBtn");
    step(20);
    tap("upgradeHealingBtn");
    step(20);
    EXPECT_GE(DataController::Get_Health_Level(prefs), health);
    EXPECT_GE(DataController::Get_Healing_Level(prefs), healing);
    EXPECT_LE(QuillonGames::CoinManager::Instance()->Coins(), coins) << "a purchase never adds coins";
    ASSERT_TRUE(tap("backBtn"));
    until("Gameplay");

    // The roster: the stored selection and unlocks, an unlock and a selection.
    ASSERT_TRUE(tap("characterBtn"));
    until("Character");
    tap("unlockBtn");
    tap("selectBtn");
    step(10);
    ASSERT_TRUE(tap("backBtn"));
    until("Gameplay");

    // The gift, the switches, and a run to its end.
    tap("dailyRewardBtn");
    step(120);
    tap("settingBtn");
    for (const char* name : {"soundOffBtn", "soundOnBtn", "musicOffBtn", "musicOnBtn"}) tap(name);
    ASSERT_TRUE(tap("playBtn"));
    run(3);
    GameManager::Instance()->GameOver();
    run(1);
    tap("restartBtn");
    run(1);
}

INSTANTIATE_TEST_SUITE_P(EveryNumber, StoredExtremes, ::testing::ValuesIn(kExtremes),
                         [](const ::testing::TestParamInfo<Extreme>& info) {
                             return "At" + std::to_string(info.index);
                         });

}  // namespace
