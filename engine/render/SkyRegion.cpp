#include "engine/render/SkyRegion.h"

namespace weave {

SkyRegion SkyRegion::of(const Vec3& forward, const Vec3& right, const Vec3& up, Vec2 tanHalfFov) {
    // The ray's height: a + bx * x + by * y.
    const float a = forward.y, bx = right.y * tanHalfFov.x, by = up.y * tanHalfFov.y;
    auto height = [&](Vec2 p) { return a + bx * p.x + by * p.y; };
    const Vec2 square[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
    // The square clipped by the line, corner by corner (Sutherland-Hodgman with one edge).
    SkyRegion region;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = square[i], q = square[(i + 1) % 4];
        const float hp = height(p), hq = height(q);
        if (hp >= 0) region.corners[static_cast<size_t>(region.count++)] = p;
        if ((hp >= 0) != (hq >= 0)) {
            const float t = hp / (hp - hq);
            region.corners[static_cast<size_t>(region.count++)] = p + (q - p) * t;
        }
    }
    // A sliver of a corner cut off has no area worth a draw; fewer than 3 corners has none.
    if (region.count < 3) region.count = 0;
    return region;
}

}  // namespace weave
