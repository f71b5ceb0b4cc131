// "Privacy" in the settings group, through the real gameplay scene.

#include <gtest/gtest.h>

#include "engine/ui/RectTransform.h"
#include "tests/game/GameFixture.h"
#include "tests/game/screens/ScreenProbe.h"

using screenprobe::press;

namespace {

class PrivacyButtonTest : public GameFixture {};

TEST_F(PrivacyButtonTest, ShowsWithTheSettingsOnlyWhereThereIsAPanelToOpen) {
    startGameplay();
    step();
    press(world, "settingBtn");
    run(0.5);
    ASSERT_TRUE(screenprobe::shown(world, "soundOnBtn") || screenprobe::shown(world, "soundOffBtn"));
    EXPECT_FALSE(screenprobe::shown(world, "privacyBtn")) << "no consent was asked for: nothing to open";

    // The page's ad client asked for consent after the first frame.
    platform().privacyChoices = true;
    step();
    ASSERT_TRUE(screenprobe::shown(world, "privacyBtn"));
    step();  // shown in that frame, it takes a tap from its first frame on
    press(world, "privacyBtn");
    EXPECT_EQ(platform().privacyOpened, 1);

    // It goes with the settings, as their own buttons do.
    auto width = [&](const char* name) {
        return screenprobe::object(world, name)->getComponent<weave::RectTransform>()->screenRect().width;
    };
    EXPECT_GT(width("privacyBtn"), 100.0f);
    press(world, "backBtn");
    run(0.5);
    EXPECT_LT(width("privacyBtn"), 1.0f) << "it stayed when the settings went";
    EXPECT_LT(width("musicOnBtn") + width("musicOffBtn"), 1.0f);
}

}  // namespace
