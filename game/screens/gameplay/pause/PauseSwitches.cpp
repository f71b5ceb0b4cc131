/*
 * Each tap flips a setting where it is kept: in SoundManager, the player prefs or reduceMotion.
 * Update reads the settings afresh and shows the matching button of each pair, so a change made
 * elsewhere shows too.
 */
#include "game/screens/gameplay/pause/PauseSwitches.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "game/screens/gameplay/menu/Vibration.h"
#include "game/screens/gameplay/pause/ReduceMotion.h"
#include "game/services/SoundManager.h"

using QuillonGames::SoundManager;

namespace {
// With `can` false both buttons are hidden, whatever `isOn` says.
void showPair(weave::Ref<weave::SceneObject>& on, weave::Ref<weave::SceneObject>& off, bool isOn,
              bool can = true) {
    if (!on || !off) return;
    on->setActive(can && isOn);
    off->setActive(can && !isOn);
}
}  // namespace

void PauseSwitches::ToggleSound() {
    if (SoundManager* sound = SoundManager::Instance()) sound->ToggleMute();
}

void PauseSwitches::ToggleMusic() {
    if (SoundManager* sound = SoundManager::Instance()) sound->ToggleMusic();
}

void PauseSwitches::ToggleVibration() { vibration::toggle(world().prefs()); }

void PauseSwitches::ToggleReduceMotion() { reduceMotion::toggle(world()); }

void PauseSwitches::Update() {
    // Without a SoundManager the sound and music pairs stay as they are.
    if (SoundManager* sound = SoundManager::Instance()) {
        showPair(soundOnBtn, soundOffBtn, !sound->IsMuted());
        showPair(musicOnBtn, musicOffBtn, !sound->IsMusicOff());
    }
    showPair(vibrationOnBtn, vibrationOffBtn, vibration::isOn(world().prefs()),
             world().platform().canVibrate());
    // Inverted: the on button means full motion, so it shows while reduceMotion is off.
    showPair(motionOnBtn, motionOffBtn, !reduceMotion::isOn(world()));
}
