#pragma once
// Surface settings of a renderer. Materials are shared: changing one changes every object
// that uses it (the side grounds share one and blend its colour together).

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "engine/render/Texture.h"

namespace weave {

struct Material {
    std::string name;
    Color color = Color::white();
    std::shared_ptr<Texture> mainTexture;
    /// Added light, for lamp heads and effects; black for none.
    Color emission = Color::black();
    /// Not lit or fogged (UI-like billboards, glows).
    bool unlit = false;
    /// Blended by alpha instead of drawn opaque.
    bool transparent = false;
    /// Adds its light to what lies behind instead of covering it (fire, sparks); for effects.
    bool additive = false;
};

}  // namespace weave
