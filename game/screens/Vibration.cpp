#include "game/screens/Vibration.h"

#include <string>

#include "engine/core/World.h"

namespace vibration {

namespace {
/// Read every frame: made once, so that reading it never allocates.
const std::string& key() {
    static const std::string k = kPrefKey;
    return k;
}
}  // namespace

bool isOn(const weave::PlayerPrefs& prefs) { return prefs.GetInt(key(), 1) != 0; }

void toggle(weave::PlayerPrefs& prefs) { prefs.SetInt(key(), isOn(prefs) ? 0 : 1); }

void buzz(weave::World& world, int milliseconds) {
    weave::Platform& platform = world.platform();
    if (platform.canVibrate() && isOn(world.prefs())) platform.vibrate(milliseconds);
}

}  // namespace vibration
