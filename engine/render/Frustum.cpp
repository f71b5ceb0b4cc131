/*
 * Reads six planes out of a combined matrix and rejects a box by its centre's distance from each,
 * in the space the matrix maps from.
 */
#include "engine/render/Frustum.h"

#include <cmath>

namespace weave {

Frustum Frustum::fromViewProjection(const Mat4& vp) {
    // Each plane is the last row of the matrix plus or minus one of the others.
    auto row = [&](int r) { return std::array<float, 4>{vp.m[r], vp.m[4 + r], vp.m[8 + r], vp.m[12 + r]}; };
    auto w = row(3);
    Frustum f;
    int i = 0;
    for (int axis = 0; axis < 3; ++axis) {
        auto a = row(axis);
        for (float sign : {1.0f, -1.0f}) {
            Plane& p = f.planes_[static_cast<size_t>(i++)];
            // With sign 1 and axis 0 this keeps points whose clip x is at least -w; sign -1 keeps
            // those up to w.
            p.normal = {w[0] + sign * a[0], w[1] + sign * a[1], w[2] + sign * a[2]};
            p.offset = w[3] + sign * a[3];
            float len = p.normal.length();
            if (len > 0) {
                p.normal = p.normal / len;
                p.offset /= len;
            }
        }
    }
    return f;
}

bool Frustum::intersects(const Bounds& box) const {
    for (const Plane& p : planes_) {
        // How far the box extends along the normal: normal (0.6, 0.8, 0) with extents (1, 2, 1)
        // gives 2.2.
        float reach = std::fabs(p.normal.x) * box.extents.x + std::fabs(p.normal.y) * box.extents.y +
                      std::fabs(p.normal.z) * box.extents.z;
        if (dot(p.normal, box.center) + p.offset < -reach) return false;
    }
    return true;
}

}  // namespace weave
