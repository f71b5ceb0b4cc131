#pragma once
// Where on the screen the sky has to be drawn: above the horizon. Below it the sky's gradient
// is its horizon colour, the colour the scene's target is cleared to, so a pixel there that
// nothing covers shows the same without being shaded (a software rasterizer pays for every
// pixel a full-screen pass covers, the depth test's rejects included).
//
// A pixel's ray is forward + right * x * tanX + up * y * tanY for its x, y in [-1, 1]; its
// height above the horizon has the sign of that ray's y, which is linear in x and y. So the
// sky's part of the screen is the square cut by one straight line: a convex polygon of at
// most five corners, worked out on the CPU once a frame.

#include <array>

#include "engine/core/Math.h"

namespace weave {

struct SkyRegion {
    /// The corners in normalized device coordinates, in order around the polygon (a fan).
    std::array<Vec2, 5> corners{};
    /// 0: no sky on screen; else 3 to 5.
    int count = 0;

    /// For a camera with these axes and tangents of half its fields of view. A ray along the
    /// horizon counts as sky, so a camera without axes (nothing known) draws it everywhere.
    static SkyRegion of(const Vec3& forward, const Vec3& right, const Vec3& up, Vec2 tanHalfFov);
};

}  // namespace weave
