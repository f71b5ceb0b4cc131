// Ads in the real gameplay scene, headless, pressing the same buttons a player does: the
// revive by video, free coins by video, the interstitial on every third game over across
// restarts, and a revive whose video is gone.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/GameFixture.h"
#include "game/ads/AdmobController.h"
#include "game/ads/LocalAdNetwork.h"
#include "game/gameflow/GameManager.h"
#include "game/records/CoinManager.h"
#include "game/screens/gameplay/UIManager.h"
#include "game/screens/gameplay/popup/RewardedCoinsController.h"
#include "game/vehicles/DataController.h"
#include "game/vehicles/PlayerController.h"

using namespace QuillonGames;

namespace {

// Drives the game through its buttons and passing time, and records what the network reports:
// shown gathers each kind with a semicolon after it, such as "rewarded;interstitial;", and rewards
// counts the rewards given. The helpers build on each other's end state: startPlaying, then crash,
// then skipRevive or a press on reviveBtn.
class AdEndToEnd : public GameFixture {
protected:
    AdEndToEnd() {
        LocalAdNetwork::AdShown.subscribe(this,
                                          [this](std::string_view k) { shown += std::string(k) + ";"; });
        LocalAdNetwork::AdRewarded.subscribe(this, [this] { ++rewards; });
    }
    // The events belong to the LocalAdNetwork class, not to one world, so the subscriptions must
    // be removed by the same key, this. It happens here, before shown and rewards are destroyed
    // and before the fixture takes the world down, so a late event cannot reach dead members.
    ~AdEndToEnd() override {
        LocalAdNetwork::AdShown.unsubscribe(this);
        LocalAdNetwork::AdRewarded.unsubscribe(this);
    }

    // A failed ASSERT leaves only this helper: the failure is recorded, but the calling test runs
    // on.
    void press(const std::string& name) {
        std::string why;
        ASSERT_TRUE(weave::Button::clickByName(world, name, &why)) << why;
    }
    GameState state() const { return GameManager::Instance()->GameState(); }
    // The cast is unchecked, so the adapter's sdk must be the local test network.
    LocalAdNetwork& network() { return static_cast<LocalAdNetwork&>(*AdmobController::Instance()->sdk); }

    /// Title menu, then play; the first video has loaded by the time play starts.
    void startPlaying() {
        startGameplay();
        // Reads the load delay from the world's settings, so the wait follows a change to it; 0.2
        // s is the margin.
        run(world.keep<QuillonGames::LocalAdSettings>().loadSeconds + 0.2);
        press("playBtn");
        run(1.5);
        ASSERT_EQ(state(), GameState::Playing);
    }
    /// A hit the vehicle cannot survive.
    void crash() {
        PlayerController::Instance()->TakeDamage(1e6f);
        step();
    }
    /// Declines the revive offer once it is on screen.
    void skipRevive() {
        run(0.6);
        press("skipBtn");
    }
    /// Watches the video that comes on screen to its end and closes it.
    void watchToTheEnd() {
        run(0.3);
        ASSERT_NE(shown.find("rewarded;"), std::string::npos);
        // Compared as a difference, so exactly one reward must come from this video, whatever came
        // before.
        int before = rewards;
        // The show comes about 0.2 s after the request and 0.3 s have passed, so this wait ends
        // roughly 0.2 s after the reward is due.
        run(LocalAdNetwork::kRewardedVideoSeconds + 0.1);
        ASSERT_EQ(rewards, before + 1);
        press("adCloseBtn");
    }

    std::string shown;
    int rewards = 0;
};

TEST_F(AdEndToEnd, AWatchedVideoRevivesTheCarWhereItDied) {
    startPlaying();
    crash();
    ASSERT_EQ(state(), GameState::Revive) << "a video was ready at the moment of death";
    // A copy taken before the revive, so the car's later movement cannot shift the place compared
    // against.
    weave::Vec3 deathPlace = PlayerController::Instance()->lastPos;
    run(0.6);
    press("reviveBtn");
    watchToTheEnd();
    EXPECT_EQ(state(), GameState::Revive) << "the outcome is handled in the next frame";
    step();

    PlayerController* player = PlayerController::Instance();
    EXPECT_EQ(state(), GameState::Playing);
    EXPECT_TRUE(GameManager::Instance()->IsRevived());
    EXPECT_FLOAT_EQ(player->currentHealth, DataController::Get_Health_Value(world.prefs()));
    EXPECT_NEAR(player->transform().position().x, deathPlace.x, 0.01f);
    // Depth gets a wider tolerance than x because the car drives along z; the check after one more
    // second asks for over 5, which this tolerance cannot satisfy.
    EXPECT_NEAR(player->transform().position().z, deathPlace.z, 2.0f);

    run(1);
    EXPECT_EQ(state(), GameState::Playing);
    EXPECT_GT(player->transform().position().z, deathPlace.z + 5) << "drives on from the place of death";
}

TEST_F(AdEndToEnd, AReviveWhoseVideoIsGoneEndsTheRun) {
    startPlaying();
    crash();
    ASSERT_EQ(state(), GameState::Revive);
    run(0.6);
    // Withdrawn only after the offer is up: the offer depends on a video being ready at death, so
    // doing this before the crash would test another path.
    network().withdraw();
    press("reviveBtn");
    run(0.3);
    EXPECT_EQ(shown.find("rewarded;"), std::string::npos);
    EXPECT_EQ(state(), GameState::GameOver);
    run(0.6);
    EXPECT_NE(world.find("restartBtn"), nullptr) << "the game-over screen follows";
}

class AdFreeCoins : public AdEndToEnd, public ::testing::WithParamInterface<uint32_t> {};

TEST_P(AdFreeCoins, AWatchedVideoAtGameOverPaysAMultipleOfFiveThroughThePopup) {
    startPlaying();
    crash();
    skipRevive();
    run(1.2);  // the game-over screen, and the video asked for at death has loaded again
    // Seeded after the waits, so random draws made during the run do not change the amount a seed
    // leads to.
    world.random().initState(GetParam());
    int before = CoinManager::Instance()->Coins();

    press("freeCoinsBtn");
    watchToTheEnd();
    run(0.5);
    RewardedCoinsController* popup = UIManager::Instance()->rewardedCoinsControl.get();
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE(popup->sceneObject().activeInHierarchy()) << "the popup counts the coins in";
    run(6);
    int paid = CoinManager::Instance()->Coins() - before;
    EXPECT_EQ(paid % 5, 0) << paid;
    // With the check for multiples of five, this leaves eight possible amounts: 40, 45 and so on
    // up to 75.
    EXPECT_GE(paid, 40);
    EXPECT_LE(paid, 75);
    EXPECT_EQ(popup->coinTxt->text, std::to_string(paid));
    EXPECT_EQ(state(), GameState::GameOver);
}

INSTANTIATE_TEST_SUITE_P(AdSeeds, AdFreeCoins, ::testing::Values(1u, 7u, 42u, 1234u));

TEST_F(AdEndToEnd, EveryThirdGameOverShowsAnInterstitialAcrossRestarts) {
    startPlaying();
    AdmobController* admob = AdmobController::Instance();
    std::string seen;
    for (int i = 0; i < 6; ++i) {
        // startPlaying has already begun the first run, so only the later five rounds press
        // restart.
        if (i > 0) {
            press("restartBtn");
            run(1.5);
            ASSERT_EQ(state(), GameState::Playing) << "a restart plays at once";
        }
        // Cleared before the crash, so an interstitial found below belongs to this round.
        shown.clear();
        crash();
        // The revive offer is not certain in every round; without one the crash leads straight to
        // game over.
        if (state() == GameState::Revive) skipRevive();
        ASSERT_EQ(state(), GameState::GameOver);
        run(0.6);
        bool interstitial = shown.find("interstitial;") != std::string::npos;
        seen += interstitial ? 'x' : '.';
        if (interstitial) press("adCloseBtn");
        step();
    }
    // One mark a round: the ads fall at i = 2 and i = 5, so the count of game overs survives the
    // restarts between them.
    EXPECT_EQ(seen, "..x..x");
    EXPECT_EQ(AdmobController::Instance(), admob) << "the adapter is kept across loads";
    EXPECT_TRUE(network().bannerShown());
    EXPECT_EQ(network().liveBanners(), 1);
}

}  // namespace
