#include "game/screens/gameplay/menu/VibrationSwitch.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/screens/gameplay/menu/Vibration.h"

void VibrationSwitch::ToggleVibration() { vibration::toggle(world().prefs()); }

void VibrationSwitch::Update() {
    if (!vibrationOnBtn || !vibrationOffBtn) return;
    const bool can = world().platform().canVibrate();
    const bool on = vibration::isOn(world().prefs());
    vibrationOnBtn->setActive(can && on);
    vibrationOffBtn->setActive(can && !on);
}

void VibrationSwitch::remap(const weave::CloneMap& map) {
    vibrationOnBtn = map.map(vibrationOnBtn);
    vibrationOffBtn = map.map(vibrationOffBtn);
}
