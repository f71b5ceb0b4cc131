#pragma once
// The sky, fog and light of one frame, resolved from the scene: the main camera's
// background colour is the horizon and the fog colour, a RenderSettings component (or its
// defaults) gives the rest, and the first enabled directional Light of the world is the sun.
// The renderer's shaders evaluate exactly fogAmount() and skyBlend(); they live here so that
// they are tested without a GPU.

#include "engine/core/Math.h"

namespace weave {

class Camera;
class RenderSettings;
class World;

struct SceneLighting {
    Color skyTop;
    /// The camera's background colour: the bottom of the sky and the fog.
    Color skyHorizon;
    /// Sine of the elevation at which the sky reaches its top colour: the top of the view,
    /// so that the whole gradient is on screen however the camera is pitched.
    float skySpan = 0.2f;
    /// World units from the eye.
    float fogStart = 80;
    float fogEnd = 170;
    /// Unit vector towards the sun.
    Vec3 toSun{0, 1, 0};
    /// Already scaled by intensity and the settings' sun strength.
    Color sunColor;
    Color ambientSky;
    Color ambientGround;

    /// Everything for a frame seen from `camera` in `world`.
    static SceneLighting resolve(const World& world, const Camera& camera);
    /// What `settings` and the camera give, before the world's sun is looked for.
    static SceneLighting fromSettings(const RenderSettings& settings, const Camera& camera);

    /// 0 before the fog starts, 1 where it hides everything, smooth in between.
    float fogAmount(float distance) const;
    /// 0 at the horizon and below it, 1 at `skySpan` and above, for a view ray's y.
    float skyBlend(float rayY) const;
};

}  // namespace weave
