// The first-run steering hint, what a hit feels like, the vibration switch and the install
// button, through the real gameplay scene.

#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/gameflow/GameManager.h"
#include "game/screens/gameplay/UIManager.h"
#include "game/screens/gameplay/hud/SteerHint.h"
#include "game/screens/gameplay/menu/Vibration.h"
#include "game/screens/gameplay/menu/VibrationSwitch.h"
#include "game/vehicles/PlayerController.h"
#include "tests/game/GameFixture.h"
#include "tests/game/screens/ScreenProbe.h"

using screenprobe::press;

namespace {

// Plays real runs with simulated steering and checks the hint, the hit feedback and two buttons
// that depend on what the platform offers. Platform abilities are plain fields that a test sets,
// some before the scene starts and some in mid-scene to see the screen react. The hint's progress
// lives in the prefs and carries over from run to run, so newRun(true) has to come before
// newRun(false), which needs a run to end.
class RunAdditions : public GameFixture {
protected:
    bool shown(const std::string& name) { return screenprobe::shown(world, name); }
    GameManager& game() { return *GameManager::Instance(); }
    PlayerController& player() { return *PlayerController::Instance(); }
    /// A run from the title menu (the first) or straight after a game over (the others).
    void newRun(bool first) {
        if (first) {
            startGameplay();
            press(world, "playBtn");
        } else {
            game().GameOver();
            // The restart button can be pressed only once the game-over panel is up, half a second
            // after GameOver.
            run(0.6);
            press(world, "restartBtn");
            run(0.5);
        }
        step();
        ASSERT_EQ(game().GameState(), GameState::Playing);
    }
    void steer(bool left) {
        // Holds one side briefly, then lets go, so that each call is one complete steering action.
        left ? backend().holdLeft() : backend().holdRight();
        run(0.1);
        backend().pointerUp();
        run(0.3);
    }
    float rectX(const std::string& name) {
        // The position is relative to the element's anchor in its parent, so values compare
        // directly only within the same group.
        return screenprobe::object(world, name)->getComponent<weave::RectTransform>()->anchoredPosition.x;
    }
};

}  // namespace

TEST_F(RunAdditions, TheHintShowsUntilBothWaysWereSteeredAndNeverAgain) {
    newRun(true);
    EXPECT_TRUE(shown("steerHint"));
    EXPECT_FALSE(shown("steerHintKeys")) << "no keys steer here";
    steer(true);
    EXPECT_FALSE(shown("steerHint")) << "gone the moment the player steers";
    steer(false);
    // The stored flag turns 1 only when both ways have been steered; one way hides the hint for
    // the current run alone.
    EXPECT_EQ(world.prefs().GetInt(SteerHint::kPrefKey), 1);

    newRun(false);
    run(1.0);
    EXPECT_FALSE(shown("steerHint")) << "never again";
}

TEST_F(RunAdditions, OneWaySteeredBringsTheHintBackNextRunAndItNeverShowsOutsideARun) {
    startGameplay();
    EXPECT_FALSE(shown("steerHint")) << "title menu";
    press(world, "playBtn");
    step();
    steer(false);
    EXPECT_FALSE(shown("steerHint"));
    newRun(false);
    EXPECT_TRUE(shown("steerHint")) << "only the right was steered";
    press(world, "pauseBtn");
    step();
    EXPECT_FALSE(shown("steerHint")) << "under the pause panel";
    // Only the right has been steered so far, so a left press that counted while paused would
    // complete the pair and end the hint for good.
    backend().holdLeft();
    run(0.2);
    backend().pointerUp();
    EXPECT_FALSE(SteerHint::steeredLeft(world)) << "a press on the paused screen is no steering";
    press(world, "resumeBtn");
    step();
    EXPECT_TRUE(shown("steerHint"));
    EXPECT_EQ(world.prefs().GetInt(SteerHint::kPrefKey), 0);
}

TEST_F(RunAdditions, KeysAreNamedWhereKeysSteer) {
    // Set before the scene starts, so the hint has the answer the first time it shows.
    platform().steeringKeys = true;
    newRun(true);
    EXPECT_TRUE(shown("steerHintKeys"));
}

TEST_F(RunAdditions, AHitFlashesTheBarAndBuzzesAHealNeitherAndTheSwitchSilencesTheBuzz) {
    newRun(true);
    EXPECT_FALSE(shown("healthFlashImg"));
    player().TakeDamage(5);
    step();
    EXPECT_TRUE(shown("healthFlashImg"));
    // Exactly one buzz for one hit. The test has stored no switch value at this point, so
    // vibration is on by default.
    EXPECT_EQ(platform().vibrations, 1);
    EXPECT_EQ(platform().lastVibration, vibration::kHitMilliseconds);
    run(0.6);
    EXPECT_FALSE(shown("healthFlashImg")) << "the flash is short";

    player().IncreaseHealth();
    step();
    EXPECT_FALSE(shown("healthFlashImg")) << "a heal is no hit";
    run(1.3);

    // Calls the component directly, as the settings group with its button is not open here.
    world.enabled<VibrationSwitch>()[0]->ToggleVibration();
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(world.prefs().GetInt(vibration::kPrefKey, -1), 0);
    player().TakeDamage(5);
    step();
    EXPECT_TRUE(shown("healthFlashImg")) << "the flash does not depend on the switch";
    EXPECT_EQ(platform().vibrations, 1) << "switched off: no buzz";
}

TEST_F(RunAdditions, TheVibrationPairShowsOneButtonWhereThereIsVibrationAndNoneElsewhere) {
    startGameplay();
    press(world, "settingBtn");
    run(0.5);
    EXPECT_TRUE(shown("vibrationOnBtn"));
    EXPECT_FALSE(shown("vibrationOffBtn"));
    press(world, "vibrationOnBtn");
    step();
    EXPECT_FALSE(shown("vibrationOnBtn"));
    EXPECT_TRUE(shown("vibrationOffBtn"));

    // Without vibration both buttons go, whichever way the switch is set; here it is off.
    platform().vibrates = false;
    step();
    EXPECT_FALSE(shown("vibrationOnBtn"));
    EXPECT_FALSE(shown("vibrationOffBtn"));
}

TEST_F(RunAdditions, TheInstallButtonJoinsTheRowWhileOfferedAndGoesOncePressed) {
    startGameplay();
    step();
    EXPECT_FALSE(shown("installBtn"));
    // Noted before the offer, so the end of the test can check that the row returns to exactly
    // these places.
    const float character = rectX("characterBtn"), share = rectX("shareBtn");

    platform().installOffered = true;
    step(2);
    ASSERT_TRUE(shown("installBtn"));
    // Left of the character button, a gap between each pair, the row within the canvas.
    const float install = rectX("installBtn");
    EXPECT_LT(install, rectX("characterBtn") - 132);
    // Counts 66 to each side of a button's centre: a centre at -470 reaches -536 and fits within
    // -540, while -480 would reach -546 and fail.
    EXPECT_GT(install - 66, -540.0f);
    EXPECT_GT(rectX("upgradeBtn") - rectX("characterBtn"), 132.0f);
    // The button is placed relative to its group, so the two positions are added before comparing
    // with the right edge.
    const float groupRight = rectX("settingBtns") + rectX("settingBtn");
    EXPECT_LT(groupRight + 66, 540.0f);

    press(world, "installBtn");
    EXPECT_EQ(platform().installPrompts, 1);
    step(2);
    EXPECT_FALSE(shown("installBtn")) << "installed or declined, the offer is spent";
    EXPECT_EQ(rectX("characterBtn"), character);
    EXPECT_EQ(rectX("shareBtn"), share);
}
