/*
 * Finds the extremes of the positions on each axis, whether or not an index uses them.
 */
#include "engine/render/Mesh.h"

#include <algorithm>

namespace weave {

Bounds Mesh::bounds() const {
    if (positions.empty()) return {};
    // Starting from a real vertex keeps the origin out of the box.
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    return Bounds::fromMinMax(lo, hi);
}

}  // namespace weave
