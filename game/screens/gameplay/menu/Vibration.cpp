/*
 * Keeps the vibration switch in the player prefs and checks it before each buzz.
 */
#include "game/screens/gameplay/menu/Vibration.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace vibration {

// Any stored value other than 0 counts as on, so toggle turns it to 0.
bool isOn(const weave::PlayerPrefs& prefs) { return prefs.GetInt(kPrefKey, 1) != 0; }

void toggle(weave::PlayerPrefs& prefs) { prefs.SetInt(kPrefKey, isOn(prefs) ? 0 : 1); }

void buzz(weave::World& world, int milliseconds) {
    weave::Platform& platform = world.platform();
    if (platform.canVibrate() && isOn(world.prefs())) platform.vibrate(milliseconds);
}

}  // namespace vibration
