#pragma once
// The "Reduce motion" switch: when on, a hit neither shakes the view nor flashes the screen's
// edges. Stored under the game's own key; until the player sets it, it follows what the system
// asks for (a browser's prefers-reduced-motion).

namespace weave {
class World;
}

namespace reduceMotion {

/// 1 on, 0 off; absent: the system's wish.
inline constexpr const char* kPrefKey = "WEAVE_REDUCE_MOTION";

bool isOn(weave::World& world);
void toggle(weave::World& world);

}  // namespace reduceMotion
