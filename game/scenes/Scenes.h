#pragma once
// The game's three scenes, built in code: "Gameplay" (the run and its menus), "Character"
// (the vehicle selection screen) and "Upgrade" (the upgrade screen).

namespace weave {
class World;
}

/// Registers the three scene builders with the world.
void registerScenes(weave::World& world);
