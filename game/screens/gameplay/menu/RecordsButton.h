#pragma once
// The menu's way to the Records screen, and the log of runs it reads.

namespace weave {
class Transform;
class World;
}  // namespace weave

void layOutRecordsButton(weave::World& world, weave::Transform& menu);
