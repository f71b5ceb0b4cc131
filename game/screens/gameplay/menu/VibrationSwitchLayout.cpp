/*
 * Builds two vibration buttons at the same offset in the settings group and links them to one
 * VibrationSwitch on the canvas root.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/menu/MenuLayout.h"
#include "game/screens/gameplay/menu/VibrationSwitch.h"

using namespace screenkit;

void layOutVibrationSwitch(GameplayCanvas& s, weave::Transform& settingsGroup, weave::Vec2 offset) {
    auto* control = s.canvas.sceneObject().addComponent<VibrationSwitch>();
    // Both buttons call the same ToggleVibration, which flips whatever is stored, so neither needs
    // to know its own state.
    auto pairButton = [&](const char* name, const char* iconName, weave::Color color) {
        return &button(s.world, name, settingsGroup, kCenter, offset, menu::kIconSize,
                       {color, iconName, "", 0, -1},
                       withSound(s.ui, *control, &VibrationSwitch::ToggleVibration))
                    ->sceneObject();
    };
    // One slot for the pair; the control shows one of them, or neither where nothing can
    // vibrate.
    control->vibrationOnBtn = pairButton("vibrationOnBtn", "vibrate_on", kBlue);
    // Update leaves both buttons alone until this second link is set.
    control->vibrationOffBtn = pairButton("vibrationOffBtn", "vibrate_off", kGrey);
}
