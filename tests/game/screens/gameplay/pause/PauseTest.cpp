// Pausing a run: everything on game time stands still, real time goes on, and the run goes
// on after Resume exactly as if it had never stopped.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/gameflow/GameManager.h"
#include "game/records/ScoreManager.h"
#include "game/scenes/Scenes.h"
#include "game/screens/gameplay/UIManager.h"
#include "game/screens/gameplay/pause/Pause.h"
#include "game/services/SoundManager.h"
#include "game/vehicles/CarController.h"
#include "game/vehicles/PlayerController.h"
#include "tests/game/GameFixture.h"
#include "tests/game/screens/ScreenProbe.h"

using QuillonGames::PlayingState;
using QuillonGames::ScoreManager;
using QuillonGames::SoundManager;
using screenprobe::press;
using screenprobe::shown;

namespace {

// Turns an angle of 0 to 360 into a signed one, so a slight left and a slight right turn lie near
// each other around zero: 350 becomes -10, while 180 stays 180.
float yawOf(const PlayerController& p) {
    const float y = p.transform().eulerAngles().y;
    return y > 180 ? y - 360 : y;
}

/// What a run is at one moment, as far as a player could tell.
struct RunState {
    double gameTime;
    int score;
    float x, z, yaw, health, speed;
    std::vector<float> carZ;

    // Compares every field exactly, floats included, and carZ element by element, so the order of
    // the cars matters too.
    bool operator==(const RunState&) const = default;
};

RunState capture(weave::World& world) {
    PlayerController& p = *PlayerController::Instance();
    RunState s{world.time().time,
               ScoreManager::Instance()->Score(),
               p.transform().position().x,
               p.transform().position().z,
               yawOf(p),
               p.currentHealth,
               p.MovingSpeed,
               {}};
    // Inactive cars in the list are skipped, as they are not on the road. The positions keep the
    // list's order, which two runs must share to compare equal.
    for (CarController* car : GameManager::Instance()->listCarControl)
        if (car->sceneObject().activeInHierarchy()) s.carZ.push_back(car->transform().position().z);
    return s;
}

/// One run from a fresh process: Play, steering left and right, through traffic; with
/// `pauseFor` seconds of pause (a finger on the screen all the while) after the first 4 s.
RunState playWithPause(double pauseFor, bool* musicPausedMeanwhile = nullptr) {
    // Local to the call, so each run starts its own world and ends it on return. The RunState
    // handed back holds plain values and outlives it.
    weave::HeadlessBackend backend(60.0f);
    weave::World& world = backend.world();
    world.log().setEcho(false);
    startGame(world);
    backend.step();
    EXPECT_TRUE(weave::Button::clickByName(world, "playBtn"));
    // The steering adds up to 10 s of game time with or without a pause: 2 s left, 2 s right, 3 s
    // more to the right, then 3 s with no finger down.
    backend.holdLeft();
    backend.run(2.0);
    backend.pointerUp();
    backend.holdRight();
    backend.run(2.0);  // still holding right as the pause comes
    if (pauseFor > 0) {
        EXPECT_TRUE(weave::Button::clickByName(world, "pauseBtn"));
        // Taken right after the press, before any frame runs, so the comparison below covers the
        // whole pause.
        const RunState atPause = capture(world);
        const int32_t ticks = backend.platform().ticks;
        backend.pointerUp();
        backend.pointerDown(0.1f, 0.4f);  // pressing about on the panel steers nothing
        backend.run(pauseFor);
        // Read before Resume, while the pause still holds. The unpaused run passes no pointer and
        // skips it.
        if (musicPausedMeanwhile)
            *musicPausedMeanwhile = SoundManager::Instance()->musicState == PlayingState::Paused;
        EXPECT_EQ(capture(world), atPause) << "nothing on game time moved while paused";
        backend.pointerUp();
        // The finger goes back to where it was when the pause came, so steering after Resume
        // matches the run that never stopped.
        backend.holdRight();
        // The traffic re-seeds from the device's tick count, which runs on in a pause as it
        // does on a phone; put back, it leaves the pause itself as the only difference.
        backend.platform().ticks = ticks;
        EXPECT_TRUE(weave::Button::clickByName(world, "resumeBtn"));
    }
    backend.run(3.0);
    backend.pointerUp();
    backend.run(3.0);
    return capture(world);
}

}  // namespace

TEST(PauseRun, TheRunGoesOnAfterResumeExactlyAsIfNeverPaused) {
    bool musicPaused = false;
    const RunState paused = playWithPause(5.0, &musicPaused);
    const RunState straight = playWithPause(0);
    EXPECT_TRUE(musicPaused);
    // Checked field by field instead of with ==, so a failure names the value that drifted.
    // Equality is exact: one extra frame of game time in the paused run would fail.
    EXPECT_EQ(paused.gameTime, straight.gameTime);
    EXPECT_EQ(paused.score, straight.score);
    EXPECT_EQ(paused.x, straight.x);
    EXPECT_EQ(paused.z, straight.z);
    EXPECT_EQ(paused.yaw, straight.yaw);
    EXPECT_EQ(paused.health, straight.health);
    EXPECT_EQ(paused.speed, straight.speed);
    EXPECT_EQ(paused.carZ, straight.carZ);
}

class PauseScreens : public GameFixture {
protected:
    GameManager& game() { return *GameManager::Instance(); }
    UIManager& ui() { return *UIManager::Instance(); }
    Pause& pause() { return *scenePause(world); }
    bool shown(const std::string& name) { return screenprobe::shown(world, name); }
    void playing() {
        startGameplay();
        press(world, "playBtn");
        run(1.5);
    }
};

TEST_F(PauseScreens, WhilePausedGameTimeWaitsStandAndRealTimeWaitsGoOn) {
    playing();
    int fired = 0, realFired = 0;
    auto& host = ui();
    // The counter is passed as a parameter, not captured. A coroutine lambda's captures live in
    // the lambda object, which is gone after this statement, while its parameters are kept in the
    // coroutine's own frame.
    host.startRoutine([](int& n) -> weave::Routine {
        co_await weave::WaitSeconds{0.5};
        ++n;
    }(fired));
    host.startRoutine([](int& n) -> weave::Routine {
        co_await weave::WaitRealSeconds{0.5};
        ++n;
    }(realFired));
    press(world, "pauseBtn");
    EXPECT_TRUE(shown("pauseUI"));
    EXPECT_FALSE(shown("pauseBtn"));
    const int score = ScoreManager::Instance()->Score();
    const double gameTime = world.time().time;
    // Six times the length of either wait: the real-time routine has to fire once, the game-time
    // one not at all.
    run(3.0);
    EXPECT_EQ(ScoreManager::Instance()->Score(), score);
    EXPECT_EQ(world.time().time, gameTime);
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(realFired, 1);

    press(world, "resumeBtn");
    EXPECT_FALSE(shown("pauseUI"));
    EXPECT_TRUE(shown("pauseBtn"));
    // No game time passed during the pause, so the full 0.5 s is still to wait. The extra 0.05 s
    // leaves room for frame rounding.
    run(0.55);
    EXPECT_EQ(fired, 1);
    EXPECT_EQ(SoundManager::Instance()->musicState, PlayingState::Playing);
}

TEST_F(PauseScreens, ThePauseButtonShowsOnlyWhilePlaying) {
    startGameplay();
    EXPECT_FALSE(shown("pauseBtn")) << "title menu";
    press(world, "playBtn");
    step();
    EXPECT_TRUE(shown("pauseBtn")) << "playing";

    // Checked without a step in between: the button must go within the call itself, not on the
    // next frame.
    game().Revive();
    EXPECT_FALSE(shown("pauseBtn")) << "the revive offer, at once";
    run(1.0);
    EXPECT_TRUE(shown("gameplayUI")) << "the heads-up display stays behind the offer";
    EXPECT_FALSE(shown("pauseBtn"));
    // Called directly because the button is hidden and cannot be pressed. The refusal has to come
    // from Pause itself.
    pause().PauseBtn();
    EXPECT_FALSE(pause().IsPaused()) << "a revive offer cannot be paused";

    game().GameOver();
    EXPECT_FALSE(shown("pauseBtn")) << "game over, before the screen comes";
    run(1.0);
    EXPECT_FALSE(shown("pauseBtn"));
    EXPECT_FALSE(shown("pauseUI"));
}

TEST_F(PauseScreens, APressOnThePauseButtonPausesAtOnceAndNeverSteers) {
    playing();
    const weave::Rect r =
        screenprobe::object(world, "pauseBtn")->getComponent<weave::RectTransform>()->screenRect();
    const float yaw = yawOf(*PlayerController::Instance());
    // The pointer takes fractions of the screen, so the button's centre is divided by the
    // platform's size: a button at x 900, 100 wide, on a screen of 1000 gives 0.95.
    backend().pointerDown((r.x + r.width / 2) / static_cast<float>(platform().width),
                          (r.y + r.height / 2) / static_cast<float>(platform().height));
    step();
    EXPECT_TRUE(pause().IsPaused()) << "on the press, not the release";
    // Holds the finger down long enough that a press read as steering would have turned the car.
    // The yaw must come out exactly the same.
    run(0.3);
    backend().pointerUp();
    step();
    EXPECT_TRUE(pause().IsPaused()) << "the release lands on the panel and clicks nothing";
    EXPECT_EQ(yawOf(*PlayerController::Instance()), yaw);
}
