#pragma once
// What every pass of one frame shares: the framebuffer, the camera and the scene's light,
// and the count of draw calls issued so far.

#include "engine/core/Math.h"
#include "engine/render/SceneLighting.h"

namespace weave {

struct GlFrame {
    /// Framebuffer pixels.
    int width = 0, height = 0;
    /// The space the UI is laid out in: the platform's screen pixels.
    Vec2 screen;
    Mat4 viewProjection;
    Vec3 eye;
    /// The camera's axes in the world.
    Vec3 right, up, forward;
    /// Tangents of half the horizontal and vertical fields of view.
    Vec2 tanHalfFov;
    SceneLighting lighting;
    int drawCalls = 0;
};

}  // namespace weave
