/*
 * A tap only flips the stored vibration switch; Update then reads it back and shows the button
 * that matches, so the tap itself touches neither button.
 */
#include "game/screens/gameplay/menu/VibrationSwitch.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/screens/gameplay/menu/Vibration.h"

void VibrationSwitch::ToggleVibration() { vibration::toggle(world().prefs()); }

void VibrationSwitch::Update() {
    if (!vibrationOnBtn || !vibrationOffBtn) return;
    const bool can = world().platform().canVibrate();
    const bool on = vibration::isOn(world().prefs());
    vibrationOnBtn->setActive(can && on);
    vibrationOffBtn->setActive(can && !on);
}
