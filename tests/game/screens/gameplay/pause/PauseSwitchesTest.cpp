// The pause panel's switches and the balance on the menus, through the real gameplay scene.

#include <gtest/gtest.h>

#include <string>

#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/RectTransform.h"
#include "game/gameflow/GameManager.h"
#include "game/records/CoinManager.h"
#include "game/screens/gameplay/menu/Vibration.h"
#include "game/screens/gameplay/pause/ReduceMotion.h"
#include "game/services/SoundManager.h"
#include "tests/game/GameFixture.h"
#include "tests/game/screens/ScreenProbe.h"

using QuillonGames::SoundManager;
using screenprobe::press;

namespace {

// One row per switch: onBtn is the button that shows while the switch is on, offBtn the one that
// shows while it is off.
struct SwitchCase {
    const char* name;
    const char* onBtn;
    const char* offBtn;
    /// Whether the switch is on, as the game reads it.
    bool (*isOn)(weave::World&);
};

// The sound and music getters say when something is off, so both are negated to give "on".
bool soundOn(weave::World&) { return !SoundManager::Instance()->IsMuted(); }
bool musicOn(weave::World&) { return !SoundManager::Instance()->IsMusicOff(); }
bool vibrationOn(weave::World& w) { return vibration::isOn(w.prefs()); }
// Negated as well: motionOnBtn stands for full motion and shows while Reduce motion is off.
bool fullMotion(weave::World& w) { return !reduceMotion::isOn(w); }

// Shared by TEST_P and TEST_F. Only the TEST_P body may call GetParam, since a plain TEST_F has no
// parameter to return.
class PauseSwitches : public GameFixture, public ::testing::WithParamInterface<SwitchCase> {
protected:
    bool shown(const std::string& name) { return screenprobe::shown(world, name); }
    void pauseARun() {
        startGameplay();
        press(world, "playBtn");
        run(1.0);
        press(world, "pauseBtn");
        step();
        ASSERT_TRUE(shown("pauseUI"));
    }
};

}  // namespace

TEST_P(PauseSwitches, EachShowsOneButtonThatFollowsAndFlipsTheStoredSwitch) {
    const SwitchCase& c = GetParam();
    pauseARun();
    EXPECT_TRUE(shown("resumeBtn"));
    // Two flips take the switch away from its starting state and back, so both directions are
    // tested whatever the default is. The state is read afresh at the top of each pass.
    for (int flip = 0; flip < 2; ++flip) {
        const bool on = c.isOn(world);
        EXPECT_EQ(shown(c.onBtn), on);
        EXPECT_EQ(shown(c.offBtn), !on);
        // Presses whichever button is showing, and the game's own reader must then give the
        // opposite answer.
        press(world, on ? c.onBtn : c.offBtn);
        step(2);  // the other button of the pair takes a tap from its first frame on
        EXPECT_EQ(c.isOn(world), !on) << "flip " << flip;
        EXPECT_TRUE(shown("pauseUI")) << "a switch leaves the game paused";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Panel, PauseSwitches,
    ::testing::Values(SwitchCase{"Sound", "pauseSoundOnBtn", "pauseSoundOffBtn", soundOn},
                      SwitchCase{"Music", "pauseMusicOnBtn", "pauseMusicOffBtn", musicOn},
                      SwitchCase{"Vibration", "pauseVibrationOnBtn", "pauseVibrationOffBtn", vibrationOn},
                      SwitchCase{"ReduceMotion", "motionOnBtn", "motionOffBtn", fullMotion}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PauseSwitches, NoVibrationPairWhereNothingVibrates) {
    // Set before the scene starts, so the panel is built for a device that cannot vibrate.
    platform().vibrates = false;
    pauseARun();
    EXPECT_FALSE(shown("pauseVibrationOnBtn"));
    EXPECT_FALSE(shown("pauseVibrationOffBtn"));
    EXPECT_TRUE(shown("motionOnBtn") || shown("motionOffBtn"));
    // Alone on the last row, the reduce-motion switch stands between the columns above it.
    auto centreX = [&](const char* name) {
        const weave::Rect r =
            screenprobe::object(world, name)->getComponent<weave::RectTransform>()->screenRect();
        return r.x + 0.5f * r.width;
    };
    // Halfway between the two column centres, within one unit: columns centred at 100 and 300 put
    // the switch at 200.
    EXPECT_NEAR(centreX("motionOnBtn"), 0.5f * (centreX("pauseSoundOnBtn") + centreX("pauseMusicOnBtn")), 1);
}

TEST_F(PauseSwitches, TheTitleAndGameOverScreensShowTheBalance) {
    // Stored before the scene starts, so the title menu has to show a balance read from the
    // preferences.
    world.prefs().SetInt(QuillonGames::CoinManager::PPK_COINS, 4321);
    startGameplay();
    EXPECT_TRUE(shown("menuCoinsIcon"));
    EXPECT_EQ(screenprobe::text(world, "menuCoinsTxt"), "4321");
    press(world, "playBtn");
    run(0.5);
    EXPECT_FALSE(shown("menuCoinsTxt")) << "the heads-up display has its own during a run";
    // Added during the run, while the menu's balance is hidden. The game over screen must show
    // 4321 + 10 = 4331, not the figure the title had.
    QuillonGames::CoinManager::Instance()->AddCoins(10);
    GameManager::Instance()->GameOver();
    run(0.6);
    EXPECT_EQ(screenprobe::text(world, "menuCoinsTxt"), "4331");
}
