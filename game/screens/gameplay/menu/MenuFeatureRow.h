#pragma once
// The row of the menu's own features (missions, records, the replay) between the rewards and
// the icon row: each feature's layout puts its button in it, and the row closes up round the
// buttons that are hidden.

#include "engine/core/Math.h"

namespace weave {
class Transform;
class World;
}  // namespace weave

inline constexpr weave::Vec2 kFeatureButtonSize{320, 132};

/// The row under `menu`, made by the first layout that asks for it.
weave::Transform& menuFeatureRow(weave::World& world, weave::Transform& menu);
