#pragma once
// Where the menu's own features put their buttons: Missions and Records as round icon
// buttons in the top-left corner (a row that closes up round a hidden one), and the replay
// in the row of the rewards, which closes up round the buttons it does not show.

#include "engine/core/Math.h"
#include "game/screens/kit/ScreenKit.h"

namespace weave {
class Transform;
class World;
}  // namespace weave

inline constexpr weave::Vec2 kFeatureButtonSize{screenkit::kMinButtonSide, screenkit::kMinButtonSide};

/// The corner row under `menu`, made by the first layout that asks for it.
weave::Transform& menuCorner(weave::World& world, weave::Transform& menu);
/// The rewards' row (the gift and the free coins), or `menu` itself should it be missing.
weave::Transform& menuRewardRow(weave::Transform& menu);
