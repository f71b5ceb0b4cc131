// The pause panel's switches: a two-by-two grid under the resume button, beside it on a
// landscape screen, each an icon button with its name.

#include <string>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Label.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/pause/PauseSwitches.h"
#include "game/screens/kit/ScreenKit.h"

using namespace screenkit;
using weave::Vec2;

namespace {

/// Reference pixels from a switch's cell centre to its icon, and to its name's box centre.
constexpr float kIconX = -170, kNameX = 60;
constexpr Vec2 kNameSize{340, 80};
constexpr float kNameFont = 44;

struct Cell {
    Vec2 upright, landscape;
};
// Sound, music, reduce motion, vibration: the one a desktop cannot show comes last. Upright,
// the columns stand right of the middle by what the names, written from the icons rightwards,
// leave empty at the right, so that the drawn grid is centred.
constexpr Cell kCells[] = {
    {{-200, -380}, {200, 90}},
    {{300, -380}, {680, 90}},
    {{-200, -540}, {200, -90}},
    {{300, -540}, {680, -90}},
};

struct Switch {
    const char* on;
    const char* off;
    const char* onIcon;
    const char* offIcon;
    const char* name;
    /// Whether the switch its name says is on while the first of the pair shows: the name
    /// "Reduce motion" is on while the second (reduced) shows.
    bool namedOnFirst;
    void (PauseSwitches::*toggle)();
    weave::Link<weave::SceneObject> PauseSwitches::*onBtn;
    weave::Link<weave::SceneObject> PauseSwitches::*offBtn;
};
const Switch kSwitches[] = {
    {"pauseSoundOnBtn", "pauseSoundOffBtn", "sound_on", "sound_off", "Sound", true,
     &PauseSwitches::ToggleSound, &PauseSwitches::soundOnBtn, &PauseSwitches::soundOffBtn},
    {"pauseMusicOnBtn", "pauseMusicOffBtn", "music_on", "music_off", "Music", true,
     &PauseSwitches::ToggleMusic, &PauseSwitches::musicOnBtn, &PauseSwitches::musicOffBtn},
    {"motionOnBtn", "motionOffBtn", "motion_on", "motion_off", "Reduce motion", false,
     &PauseSwitches::ToggleReduceMotion, &PauseSwitches::motionOnBtn, &PauseSwitches::motionOffBtn},
    {"pauseVibrationOnBtn", "pauseVibrationOffBtn", "vibrate_on", "vibrate_off", "Vibration", true,
     &PauseSwitches::ToggleVibration, &PauseSwitches::vibrationOnBtn, &PauseSwitches::vibrationOffBtn},
};

}  // namespace

void layOutPauseSwitches(GameplayCanvas& s, weave::Transform& panel) {
    auto* control = s.canvas.sceneObject().addComponent<PauseSwitches>();
    for (size_t i = 0; i < std::size(kSwitches); ++i) {
        const Switch& sw = kSwitches[i];
        Cell cell = kCells[i];
        // Where nothing vibrates (a desktop, an iPhone) reduce motion is alone on its row:
        // between the two columns rather than under the first.
        if (i == 2 && !s.world.platform().canVibrate()) {
            cell.upright.x = 0.5f * (kCells[2].upright.x + kCells[3].upright.x);
            cell.landscape.x = 0.5f * (kCells[2].landscape.x + kCells[3].landscape.x);
        }
        auto pairButton = [&](const char* name, const char* iconName, weave::Color color) {
            weave::Button* b = button(s.world, name, panel, kCenter, cell.upright + Vec2{kIconX, 0},
                                      {kMinButtonSide, kMinButtonSide}, {color, iconName, "", 0, -1},
                                      withSound(s.ui, *control, sw.toggle));
            inLandscape(b->sceneObject(), kCenter, cell.landscape + Vec2{kIconX, 0});
            // The name goes with the button, so a pair that cannot show takes its name along.
            weave::Label* caption = label(s.world, std::string(name) + "Name", b->transform(), kCenter,
                                          {kNameX - kIconX, 0}, kNameSize, sw.name, kNameFont);
            caption->align = weave::TextAlign::Left;
            return &b->sceneObject();
        };
        // Blue while the switch its name says is on, grey while off; the icon says which.
        control->*sw.onBtn = pairButton(sw.on, sw.onIcon, sw.namedOnFirst ? kBlue : kGrey);
        control->*sw.offBtn = pairButton(sw.off, sw.offIcon, sw.namedOnFirst ? kGrey : kBlue);
    }
}
