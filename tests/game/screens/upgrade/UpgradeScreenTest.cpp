// The upgrade screen through the real "Upgrade" scene, reached from the gameplay scene.

#include <gtest/gtest.h>

#include <climits>
#include <string>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/records/CoinManager.h"
#include "game/screens/upgrade/UpgradeController.h"
#include "game/vehicles/DataController.h"
#include "tests/game/GameFixture.h"
#include "tests/game/screens/ScreenProbe.h"

using namespace screenprobe;
using QuillonGames::CoinManager;

namespace {

// Takes the upgrade screen from stored levels and a coin balance to what it shows and sells. Every
// test goes through enter(), which loads the scene and finds its controller; tests then press
// buttons by name and read back texts, colours, coins and levels. Gameplay is loaded first because
// enter() already needs the coin service. Coins and levels are checked right after a press, texts
// after one more step.
class UpgradeScreen : public GameFixture {
protected:
    /// The services come from the gameplay scene, as in the game.
    void SetUp() override { startGameplay(); }
    // Levels and coins are set before the scene loads, so its first frame already works from them.
    // The controller is looked up on every call because the table tests reload the scene for each
    // row.
    void enter(int healthLevel, int healingLevel, int coins) {
        world.prefs().SetInt("HEALTH_LEVEL_KEY", healthLevel);
        world.prefs().SetInt("HEALING_LEVEL_KEY", healingLevel);
        CoinManager::Instance()->SetCoins(coins);
        world.loadSceneNow("Upgrade");
        step();
        upgrade = object(world, "UpgradeController")->getComponent<UpgradeController>();
    }
    std::string text(const std::string& name) { return screenprobe::text(world, name); }
    int coins() { return CoinManager::Instance()->Coins(); }

    UpgradeController* upgrade = nullptr;
};

TEST_F(UpgradeScreen, PriceDoublesPerLevelAndHoldsAtTheLargestValue) {
    struct Case {
        int level;
        int price;
    };
    // The price is 100 * 2^(level - 1): level 5 gives 100 * 16 = 1600. Level 26 would need
    // 3355443200, more than an int holds, so from there on it stays at INT_MAX.
    const Case cases[] = {{1, 100},         {2, 200},      {4, 800},      {5, 1600},        {10, 51200},
                          {25, 1677721600}, {26, INT_MAX}, {50, INT_MAX}, {100000, INT_MAX}};
    for (const Case& c : cases) {
        enter(c.level, 1, 0);
        EXPECT_EQ(text("healthPriceTxt"), std::to_string(c.price)) << "level " << c.level;
        EXPECT_EQ(text("healingPriceTxt"), "100") << "level " << c.level;
        EXPECT_EQ(text("healthLevelTxt"), "LEVEL : " + std::to_string(c.level));
    }
    EXPECT_EQ(UpgradeController::doubledPrice(INT_MAX), INT_MAX);
    // Doubling 2^30 gives 2^31, just one more than INT_MAX, so the limit must be tested before the
    // multiplication can overflow.
    EXPECT_EQ(UpgradeController::doubledPrice(1 << 30), INT_MAX);
}

TEST_F(UpgradeScreen, ExactlyEnoughCoinsBuysOneLevelAndDimsTheButton) {
    enter(1, 3, 100);
    EXPECT_TRUE(upgrade->upgradeHealthBtn->interactable);
    EXPECT_EQ(upgrade->healthCoverImg->color, upgrade->healthNormalColor);
    EXPECT_EQ(upgrade->upgradeHealthButtonImg->color, upgrade->healthNormalColor);
    EXPECT_FALSE(upgrade->upgradeHealingBtn->interactable) << "healing level 3 costs 400";

    press(world, "upgradeHealthBtn");
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(DataController::Get_Health_Level(world.prefs()), 2);
    step();
    EXPECT_EQ(text("healthPriceTxt"), "200");
    EXPECT_EQ(text("healingPriceTxt"), "400");
    EXPECT_EQ(text("totalCoinsTxt"), "0");
    EXPECT_FALSE(upgrade->upgradeHealthBtn->interactable);
    EXPECT_EQ(upgrade->healthCoverImg->color, upgrade->healthDisableColor);
    EXPECT_EQ(upgrade->upgradeHealthButtonImg->color, upgrade->healthDisableColor);
}

TEST_F(UpgradeScreen, OneCoinShortCannotBeClicked) {
    enter(1, 1, 99);
    EXPECT_FALSE(upgrade->upgradeHealthBtn->interactable);
    EXPECT_FALSE(weave::Button::clickByName(world, "upgradeHealthBtn"));
    EXPECT_EQ(coins(), 99);
}

TEST_F(UpgradeScreen, PressDuringThePressAnimationBuysNothing) {
    enter(1, 1, 10000);
    weave::Vec2 rest = upgrade->healthCoverTrans->anchoredPosition;

    press(world, "upgradeHealthBtn");
    press(world, "upgradeHealthBtn");
    step(2);
    press(world, "upgradeHealingBtn");
    // Only the first of the three presses paid: 10000 - 100 = 9900. The healing press came two
    // frames later, so one button's animation blocks the other button too.
    EXPECT_EQ(coins(), 9900);
    EXPECT_EQ(DataController::Get_Health_Level(world.prefs()), 2);
    EXPECT_EQ(DataController::Get_Healing_Level(world.prefs()), 1);
    EXPECT_EQ(upgrade->healthCoverTrans->anchoredPosition.y, -40.0f) << "pressed all the way down";

    step(6);
    EXPECT_EQ(upgrade->healthCoverTrans->anchoredPosition, rest);
    press(world, "upgradeHealthBtn");
    EXPECT_EQ(coins(), 9700);
    EXPECT_EQ(DataController::Get_Health_Level(world.prefs()), 3);
}

TEST_F(UpgradeScreen, TopLevelStaysPressableButSellsNothing) {
    // A balance of INT_MAX covers even the highest price, so the unchanged coins come from the
    // level limit and not from a lack of money.
    enter(50, 1, INT_MAX);
    EXPECT_TRUE(upgrade->upgradeHealthBtn->interactable);
    press(world, "upgradeHealthBtn");
    EXPECT_EQ(coins(), INT_MAX);
    EXPECT_EQ(DataController::Get_Health_Level(world.prefs()), 50);
}

TEST_F(UpgradeScreen, BackReturnsToGameplay) {
    enter(1, 1, 0);
    press(world, "backBtn");
    step();
    EXPECT_EQ(world.activeSceneName(), "Gameplay");
}

}  // namespace

TEST_F(UpgradeScreen, EachCardSaysWhatTheNextLevelGivesInTheHealthBarsNumberForm) {
    const char* arrow = " \xE2\x86\x92 ";
    struct Case {
        int healthLevel, healingLevel;
        std::string health, healing;
    };
    // Texts carry seven significant digits, so the rounding gathered by adding 1.4 per level
    // shows: level 49 reads 97.20007, not 97.2. From level 50 on, "(MAX)" replaces the arrow and
    // next value.
    const Case cases[] = {
        {1, 1, std::string("30") + arrow + "31.4 health", std::string("5") + arrow + "5.5 per pack"},
        {49, 2, std::string("97.20007") + arrow + "98.60007 health",
         std::string("5.5") + arrow + "6 per pack"},
        {50, 50, "98.60007 health (MAX)", "29.5 per pack (MAX)"},
        // A stored level past the top is never clamped: the card says what the car gets.
        {120, 50, "196.5998 health (MAX)", "29.5 per pack (MAX)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "levels " << c.healthLevel << ", " << c.healingLevel);
        enter(c.healthLevel, c.healingLevel, 0);
        EXPECT_EQ(text("healthNextTxt"), c.health);
        EXPECT_EQ(text("healingNextTxt"), c.healing);
    }
}

TEST_F(UpgradeScreen, BuyingALevelMovesItsNextLevelTextOnAtOnce) {
    enter(1, 1, 100);
    press(world, "upgradeHealthBtn");
    step();
    // The new text is due one frame after the press, without waiting for the button animation to
    // end. The space after the arrow also ends its hex escape, which would otherwise take in the
    // digits.
    EXPECT_EQ(text("healthNextTxt"), "31.4 \xE2\x86\x92 32.8 health");
    EXPECT_EQ(text("healingNextTxt"), "5 \xE2\x86\x92 5.5 per pack");
}
