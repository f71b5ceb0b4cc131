#pragma once
// What every scene shares in how it is drawn: the sky's colours and where icon images
// find their pictures.

namespace weave {
class World;
}

/// Adds the scene's render settings (sky top colour, icon lookup).
void addSceneLook(weave::World& world);
