#pragma once
// A light for the flat-shaded scene: the sun (directional, shining down its object's +z) or
// a point light such as a lamp head. The renderer reads enabledLights(), kept by OnEnable and
// OnDisable, in the order they were enabled, instead of searching the scene each frame.

#include <algorithm>
#include <cstdint>
#include <vector>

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

    /// Every enabled light of every world; compare world() to pick one world's.
    static const std::vector<Light*>& enabledLights() { return registry(); }

    void OnEnable() override { registry().push_back(this); }
    void OnDisable() override {
        auto& lights = registry();
        lights.erase(std::remove(lights.begin(), lights.end(), this), lights.end());
    }

private:
    static std::vector<Light*>& registry() {
        static std::vector<Light*> lights;
        return lights;
    }
};

}  // namespace weave
