#pragma once
// The title menu's line about saving, between the action buttons and the icon row.

namespace weave {
class Transform;
class World;
}  // namespace weave

void layOutSaveNotice(weave::World& world, weave::Transform& menu);
