#pragma once
// The menu's way to the Records screen, and the log of runs it reads.

namespace weave {
class Transform;
class World;
}  // namespace weave

struct GameplayCanvas;

/// The button in the menu's feature row, and the log on its own object.
void layOutRecordsButton(GameplayCanvas& s, weave::Transform& menu);
