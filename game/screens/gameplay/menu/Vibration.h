#pragma once
// The vibration switch: on unless the player turned it off, stored under the game's own key,
// and a buzz that honours it where the platform can vibrate at all.

#include "engine/platform/PlayerPrefs.h"

namespace weave {
class World;
}

namespace vibration {

/// 1 on (also when absent), 0 off.
inline constexpr const char* kPrefKey = "WEAVE_VIBRATION";
/// A hit's buzz: felt, and over before the next hit can land.
inline constexpr int kHitMilliseconds = 60;

bool isOn(const weave::PlayerPrefs& prefs);
void toggle(weave::PlayerPrefs& prefs);
/// Vibrates for `milliseconds` when the switch is on; nothing where nothing can vibrate.
void buzz(weave::World& world, int milliseconds);

}  // namespace vibration
