/*
 * Reads and flips the reduced-motion preference, falling back on the platform's setting.
 */
#include "game/screens/gameplay/pause/ReduceMotion.h"

#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PlayerPrefs.h"

namespace reduceMotion {

bool isOn(weave::World& world) {
    const weave::PlayerPrefs& prefs = world.prefs();
    if (prefs.hasInt(kPrefKey)) return prefs.GetInt(kPrefKey) != 0;
    return world.platform().prefersReducedMotion();
}

// With nothing stored and the system asking for less motion, the first toggle stores 0, which then
// outranks the system.
void toggle(weave::World& world) { world.prefs().SetInt(kPrefKey, isOn(world) ? 0 : 1); }

}  // namespace reduceMotion
