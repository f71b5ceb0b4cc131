#pragma once
// A light for the flat-shaded scene: the sun (directional, shining down its object's +z) or
// a point light such as a lamp head. The renderer reads the world's list of enabled lights,
// in the order they were enabled, instead of searching the scene each frame.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace weave {

class Light : public ComponentOf<Light> {
public:
    enum class Type : uint8_t { directional, point };

    Type type = Type::directional;
    Color color = Color::white();
    /// Multiplies the colour.
    float intensity = 1;
    /// World units a point light reaches; directional lights ignore it.
    float range = 10;
};

}  // namespace weave
