// Escape, P and looking away in each screen, on the real scenes run headless.

#include <gtest/gtest.h>

#include "app/desktop/BackKey.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "game/gameflow/GameManager.h"
#include "game/scenes/Scenes.h"
#include "game/screens/gameplay/UIManager.h"
#include "game/screens/gameplay/pause/Pause.h"
#include "game/screens/kit/BackHandler.h"
#include "game/vehicles/PlayerController.h"

namespace {

// Runs the game's own scenes without a window and counts quit requests instead of ending the
// process, so one test can press Escape several times and go on.
class BackKeyTest : public ::testing::Test {
protected:
    BackKeyTest() {
        backend = std::make_unique<weave::HeadlessBackend>(60.0f);
        world().log().setEcho(false);
        // Has to come before the tests' loadSceneNow() calls, which ask for scenes by name.
        registerScenes(world());
    }
    weave::World& world() { return backend->world(); }
    // The callback stands in for leaving the program; pressBack() decides whether to call it. An
    // unchanged count means the key was used for something else.
    void back() {
        pressBack(world(), [this] { ++quits; });
    }
    GameState state() { return GameManager::Instance()->GameState(); }
    /// The settings group is in: its show state is the one last played.
    bool settingsOpen() {
        UIManager* ui = UIManager::Instance();
        return ui->settingAnim->currentState() == ui->settingBtns_Show;
    }
    // Steps until the state is reached or the given world time has passed. The click is tried
    // before each step and its result ignored, as the button need not be there yet. Nothing
    // reports a timeout, so callers must check the state afterwards.
    void runUntil(GameState wanted, double seconds) {
        double until = world().time().time + seconds;
        while (state() != wanted && world().time().time < until) {
            weave::Button::clickByName(world(), "skipBtn");
            backend->step();
        }
    }

    std::unique_ptr<weave::HeadlessBackend> backend;
    int quits = 0;
};

}  // namespace

// The same key is pressed in three states: it quits from the title, pauses and then resumes during
// a run, and quits again after the run is over, so the count goes 1, 1, 2.
TEST_F(BackKeyTest, TitleAndGameOverMenusQuitAndARunPausesAndResumes) {
    world().loadSceneNow("Gameplay");
    backend->run(1.0);
    ASSERT_EQ(state(), GameState::Prepare);
    back();
    EXPECT_EQ(quits, 1) << "on the title menu";

    ASSERT_TRUE(weave::Button::clickByName(world(), "playBtn"));
    backend->run(1.0);
    ASSERT_EQ(state(), GameState::Playing);
    back();
    backend->run(0.5);
    EXPECT_EQ(quits, 1) << "during a run";
    EXPECT_TRUE(scenePause(world())->IsPaused());
    back();
    EXPECT_FALSE(scenePause(world())->IsPaused()) << "a second Escape resumes";
    EXPECT_EQ(state(), GameState::Playing);

    // Enough damage to end the run; the steps that follow carry the game on to the game-over
    // state.
    PlayerController::Instance()->TakeDamage(1000);
    runUntil(GameState::GameOver, 10);
    ASSERT_EQ(state(), GameState::GameOver);
    back();
    EXPECT_EQ(quits, 2) << "on the game-over menu";
}

// The first Escape is spent on closing the row, so the count stays 0 and the two button groups
// swap back: services at scale 1, settings at 0. Only the next press reaches the quit callback.
TEST_F(BackKeyTest, EscapeWithTheSettingsRowOpenClosesTheRowAndStays) {
    world().loadSceneNow("Gameplay");
    backend->run(0.5);
    ASSERT_TRUE(weave::Button::clickByName(world(), "settingBtn"));
    backend->run(0.5);
    ASSERT_TRUE(settingsOpen());
    back();
    backend->run(0.5);
    EXPECT_EQ(quits, 0);
    EXPECT_FALSE(settingsOpen());
    EXPECT_EQ(world().find("servicesBtns")->transform().localScale().x, 1.0f) << "the services are back";
    EXPECT_EQ(world().find("settingBtns")->transform().localScale().x, 0.0f);
    back();
    EXPECT_EQ(quits, 1) << "with the row closed, Escape quits as before";
}

// togglePause() works both ways while pauseRun() works one way, so calling pauseRun() on a paused
// run must change nothing. Both leave the title menu alone.
TEST_F(BackKeyTest, PTogglesThePauseAndLookingAwayPausesOnlyARun) {
    world().loadSceneNow("Gameplay");
    backend->run(0.5);
    pauseRun(world());
    togglePause(world());
    EXPECT_FALSE(scenePause(world())->IsPaused()) << "nothing to pause on the title menu";

    ASSERT_TRUE(weave::Button::clickByName(world(), "playBtn"));
    backend->run(1.0);
    togglePause(world());
    EXPECT_TRUE(scenePause(world())->IsPaused());
    pauseRun(world());
    EXPECT_TRUE(scenePause(world())->IsPaused()) << "looking away never resumes";
    backend->step();  // the panel's resume button takes a key from its first frame, as a tap
    togglePause(world());
    EXPECT_FALSE(scenePause(world())->IsPaused());
    pauseRun(world());
    EXPECT_TRUE(scenePause(world())->IsPaused());
}

TEST_F(BackKeyTest, CharacterAndUpgradeScreensGoBackThroughTheirButton) {
    world().loadSceneNow("Gameplay");
    // The first element spells out std::pair so that the second, a bare list, can take the same
    // type. Each round has to end in Gameplay, because the next one looks for its button there.
    for (auto [button, scene] : {std::pair{"characterBtn", "Character"}, {"upgradeBtn", "Upgrade"}}) {
        backend->run(1.0);
        ASSERT_TRUE(weave::Button::clickByName(world(), button));
        backend->run(2.0);
        ASSERT_EQ(world().activeSceneName(), scene);
        back();
        backend->run(2.0);
        EXPECT_EQ(world().activeSceneName(), "Gameplay") << "from " << scene;
    }
    EXPECT_EQ(quits, 0);
}
