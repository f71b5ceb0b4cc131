#pragma once
// How a scene's world looks around its objects: the sky gradient, the fog and the light
// that is not a Light component. A scene adds one to any object; the renderer takes the
// first enabled one of the world it draws, and without one it keeps the defaults below.
//
// The horizon colour is the main camera's backgroundColor: the fog blends into it, so the
// far end of the road melts into the sky without a seam.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace weave {

struct Texture;
class World;

class RenderSettings : public ComponentOf<RenderSettings> {
public:
    /// Colour at the top of the screen's sky; the horizon takes the camera's backgroundColor.
    Color skyTopColor{0.25f, 0.52f, 0.9f, 1};
    /// World units from the camera where the fog begins.
    float fogStart = 80;
    /// World units from the camera where the fog hides everything.
    float fogEnd = 170;
    /// Light every face receives from the sky above it.
    Color ambientSky{0.58f, 0.6f, 0.66f, 1};
    /// Light every face receives from below (bounced off the ground).
    Color ambientGround{0.42f, 0.4f, 0.38f, 1};
    /// Multiplies the directional light, so that a white sun of intensity 1 plus the ambient
    /// lights a top face to about its own colour.
    float sunStrength = 0.6f;
    /// The sun when the scene has no directional Light: its direction of travel.
    Vec3 defaultSunDirection{0.45f, -1.0f, 0.55f};
    /// Images that name an `icon` but carry no sprite ask this for their texture, from the
    /// world they are drawn in.
    std::shared_ptr<Texture> (*iconTexture)(World& world, const std::string& name) = nullptr;

    /// The first enabled settings of `world`, or none.
    static const RenderSettings* find(const World& world);
};

}  // namespace weave
