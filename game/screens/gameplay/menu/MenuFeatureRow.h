#pragma once
// Where the menu's own features put their buttons: Missions, Records and the replay as round
// icon buttons in the top-left corner, a row that closes up round a hidden one.

#include "engine/core/Math.h"
#include "game/screens/kit/ScreenKit.h"

namespace weave {
class Transform;
class World;
}  // namespace weave

inline constexpr weave::Vec2 kFeatureButtonSize{screenkit::kMinButtonSide, screenkit::kMinButtonSide};

/// The corner row under `menu`, made by the first layout that asks for it.
weave::Transform& menuCorner(weave::World& world, weave::Transform& menu);
