// The last run's replay: played from the game-over screen, it ends with the score, position,
// health and coins its run ended with, on a fixed frame time and on a desktop's uneven one,
// through a pause (by focus loss, or by a tap on the pause button the replay does not show)
// and a revive, and stores nothing; its strip's buttons answer the player.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/ads/LocalAdNetwork.h"
#include "game/gameflow/GameManager.h"
#include "game/records/CoinManager.h"
#include "game/records/ScoreManager.h"
#include "game/screens/gameplay/pause/Pause.h"
#include "game/vehicles/PlayerController.h"
#include "tests/game/GameFixture.h"
#include "tests/game/screens/ScreenProbe.h"

namespace {

struct RunEnd {
    int score = -1;
    int coins = -1;
    float health = -1;
    weave::Vec3 position;
};

RunEnd endOfRun() {
    RunEnd e;
    e.score = QuillonGames::ScoreManager::Instance()->Score();
    e.coins = QuillonGames::CoinManager::Instance()->Coins();
    e.health = PlayerController::Instance()->currentHealth;
    e.position = PlayerController::Instance()->transform().position();
    return e;
}

struct Case {
    const char* name;
    /// Frame times as a desktop gives them: uneven, with a stall now and then.
    bool uneven;
    /// A pause by a lost focus (no button), resumed by the button.
    bool pause;
    /// The first death takes the revive video, watched to its end.
    bool revive;
    /// The pause is a finger's tap on the pause button instead (which a replay does not show).
    bool pauseByTap = false;
};

class ReplayTest : public GameFixture, public ::testing::WithParamInterface<Case> {
protected:
    ReplayTest() {
        GameManager::GameStateChanged.subscribe(this, [this](GameState s) {
            if (s != GameState::GameOver) return;
            (world.replay().playing() ? replayed : played) = endOfRun();
        });
        QuillonGames::LocalAdNetwork::AdRewarded.subscribe(this, [this] { earned = true; });
    }
    ~ReplayTest() override {
        GameManager::GameStateChanged.unsubscribe(this);
        QuillonGames::LocalAdNetwork::AdRewarded.unsubscribe(this);
    }

    /// One frame of the given length, the device clock following it.
    void frame(float dt) {
        platform().ticks += static_cast<int32_t>(dt * 1000.0f + 0.5f);
        world.frame(dt);
    }
    float nextDt() {
        if (!GetParam().uneven) return 1.0f / 60;
        lcg_ = lcg_ * 1664525u + 1013904223u;
        const float jitter = static_cast<float>(lcg_ >> 8) / static_cast<float>(1u << 24);
        return (lcg_ & 0xFFu) < 3 ? 0.05f + 0.04f * jitter : 0.013f + 0.008f * jitter;
    }
    bool click(const char* name) { return weave::Button::clickByName(world, name); }
    GameState state() { return GameManager::Instance()->GameState(); }

    RunEnd played, replayed;
    bool earned = false;
    uint32_t lcg_ = 12345;
    weave::Vec2 tapAt_{-1, -1};
};

TEST_P(ReplayTest, EndsWhereTheRunEnded) {
    const Case& c = GetParam();
    startGameplay();
    click("playBtn");
    double t = 0;
    bool paused = false, revived = false;
    // Weave from side to side until the run is over.
    for (int i = 0; i < 60 * 600 && state() != GameState::GameOver; ++i) {
        const float dt = nextDt();
        t += dt;
        if (state() == GameState::Playing && !world.time().paused && !(tapAt_.x >= 0 && !paused)) {
            const bool left = static_cast<int>(t / 1.1) % 2 == 0;
            backend().pointerDown(left ? 0.2f : 0.8f, 0.4f);
        }
        if (c.pause && !paused && t > 4 && state() == GameState::Playing) {
            if (!c.pauseByTap) {
                pauseRun(world);
            } else if (tapAt_.x < 0) {
                // Lift the steering finger for a frame, then tap the button.
                const weave::Rect r = weave::Button::clickableByName(world, "pauseBtn")
                                          ->sceneObject()
                                          .getComponent<weave::RectTransform>()
                                          ->screenRect();
                tapAt_ = {(r.x + r.width / 2) / static_cast<float>(platform().width),
                          (r.y + r.height / 2) / static_cast<float>(platform().height)};
                backend().pointerUp();
            } else {
                backend().pointerDown(tapAt_.x, tapAt_.y);
            }
            paused = world.time().paused;
        }
        if (paused && world.time().paused && t > 6) click("resumeBtn");
        if (state() == GameState::Revive && !revived) {
            if (!c.revive) {
                click("skipBtn");
            } else {
                revived = click("reviveBtn");
            }
        }
        if (earned && world.replay().recording()) {
            click("adCloseBtn");
            earned = false;
        }
        frame(dt);
    }
    ASSERT_EQ(state(), GameState::GameOver) << "the run never ended";
    ASSERT_GE(played.score, 0);
    EXPECT_EQ(paused, c.pause);
    EXPECT_EQ(revived && GameManager::Instance()->IsRevived(), c.revive);
    // The game-over screen comes up and offers the replay.
    for (int i = 0; i < 60; ++i) frame(nextDt());
    std::string storedBefore;
    world.prefs().serialize(storedBefore);
    const int balance = QuillonGames::CoinManager::Instance()->Coins();

    ASSERT_TRUE(weave::Button::clickableByName(world, "replayBtn"));
    click("replayBtn");
    frame(nextDt());
    ASSERT_TRUE(world.replay().playing());
    for (int i = 0; i < 60 * 900 && world.replay().playing(); ++i) {
        // The player's own finger changes nothing in a replay.
        if (i % 50 == 0) backend().pointerDown(0.9f, 0.5f);
        if (i % 50 == 25) backend().pointerUp();
        frame(nextDt());
    }
    ASSERT_FALSE(world.replay().playing());

    EXPECT_EQ(replayed.score, played.score);
    EXPECT_EQ(replayed.coins, played.coins);
    EXPECT_EQ(replayed.health, played.health);
    EXPECT_EQ(replayed.position.x, played.position.x);
    EXPECT_EQ(replayed.position.z, played.position.z);
    // Nothing stored, nothing paid twice; the scene is back at its game over.
    std::string storedAfter;
    world.prefs().serialize(storedAfter);
    EXPECT_EQ(storedAfter, storedBefore);
    EXPECT_EQ(QuillonGames::CoinManager::Instance()->Coins(), balance);
    EXPECT_EQ(state(), GameState::GameOver);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ReplayTest,
    ::testing::Values(Case{"fixed", false, false, false}, Case{"fixedPauseRevive", false, true, true},
                      Case{"uneven", true, false, false}, Case{"unevenPauseRevive", true, true, true},
                      Case{"pausedByATapOnItsButton", false, true, false, true}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace

namespace {

/// A button's centre in viewport coordinates, where a finger would press it.
weave::Vec2 centreOf(weave::World& world, const char* name) {
    weave::SceneObject* o = screenprobe::object(world, name);
    if (!o) return {};
    const weave::Rect r = o->getComponent<weave::RectTransform>()->screenRect();
    return {(r.x + 0.5f * r.width) / static_cast<float>(world.platform().screenWidth()),
            (r.y + 0.5f * r.height) / static_cast<float>(world.platform().screenHeight())};
}

class ReplayStripTest : public GameFixture {};

}  // namespace

TEST_F(ReplayStripTest,
       ItsButtonsTakeThePlayersTapsAndClicksButNeverTheRunsRecordedPointerAndItEndsOnTheRunsResult) {
    startGameplay();
    ASSERT_TRUE(weave::Button::clickByName(world, "playBtn"));
    const weave::Vec2 speedAt = centreOf(world, "replaySpeedBtn"),
                      closeAt = centreOf(world, "replayCloseBtn");
    ASSERT_GT(closeAt.x, 0.5f) << "steering right presses where the close button will be";
    // The run steers by holding where the replay's buttons will stand, and on the mirror side.
    auto state = [] { return GameManager::Instance()->GameState(); };
    for (int i = 0; i < 60 * 600 && state() != GameState::GameOver; ++i) {
        if (state() == GameState::Revive) weave::Button::clickByName(world, "skipBtn");
        if (i % 60 == 0) {
            const int phase = (i / 60) % 3;
            const weave::Vec2 at = phase == 0   ? closeAt
                                   : phase == 1 ? speedAt
                                                : weave::Vec2{0.12f, closeAt.y};
            backend().pointerDown(at.x, at.y);
        }
        if (i % 60 == 40) backend().pointerUp();
        step();
    }
    ASSERT_EQ(state(), GameState::GameOver);
    backend().pointerUp();
    run(1.0);
    // The gift's coins come after the run: its game-over screen, replayed, says what it
    // picked up, as before.
    const std::string runCoins = screenprobe::text(world, "runCoinsTxt");
    ASSERT_TRUE(weave::Button::clickByName(world, "dailyRewardBtn"));
    run(6.0);
    ASSERT_TRUE(weave::Button::clickByName(world, "replayBtn"));
    step();
    ASSERT_TRUE(world.replay().playing());

    bool pauseOffered = false;
    for (int i = 0; i < 60 * 4; ++i) {
        step();
        weave::SceneObject* pauseBtn = screenprobe::object(world, "pauseBtn");
        pauseOffered = pauseOffered ||
                       (pauseBtn->activeInHierarchy() && pauseBtn->getComponent<weave::Image>()->color.a > 0);
    }
    EXPECT_TRUE(world.replay().playing()) << "the run's presses on the close button's place did not close it";
    EXPECT_EQ(world.replay().speed, 1.0f) << "nor switch its speed";
    EXPECT_FALSE(pauseOffered) << "a replay offers no pause button that pauses nothing";
    ASSERT_TRUE(screenprobe::shown(world, "replayUI"));

    // The player's finger, then a script's click, switch the speed; a tap on close ends it.
    backend().pointerDown(speedAt.x, speedAt.y);
    step();
    backend().pointerUp();
    step();
    EXPECT_EQ(world.replay().speed, 2.0f);
    EXPECT_EQ(screenprobe::text(world, "replaySpeedBtnCaption"), "2\xC3\x97");
    EXPECT_TRUE(weave::Button::clickByName(world, "replaySpeedBtn"));
    EXPECT_EQ(world.replay().speed, 1.0f);
    EXPECT_EQ(screenprobe::text(world, "replaySpeedBtnCaption"), "1\xC3\x97");
    backend().pointerDown(closeAt.x, closeAt.y);
    step();
    backend().pointerUp();
    run(1.0);
    EXPECT_FALSE(world.replay().playing());
    EXPECT_EQ(state(), GameState::GameOver);
    EXPECT_TRUE(screenprobe::shown(world, "gameOverUI"));
    EXPECT_FALSE(screenprobe::shown(world, "replayUI"));
    EXPECT_EQ(screenprobe::text(world, "runCoinsTxt"), runCoins);
}
