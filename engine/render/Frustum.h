#pragma once
// The six planes of a view-projection, for dropping objects that cannot be seen before
// they reach the batches. Planes point inwards; a box is outside when it lies wholly behind
// any one of them.

#include <array>

#include "engine/core/Math.h"

namespace weave {

class Frustum {
public:
    /// The planes of a clip-space matrix whose depth runs -1..1.
    static Frustum fromViewProjection(const Mat4& viewProjection);

    /// Conservative: a box near a corner of the frustum may be kept though unseen.
    bool intersects(const Bounds& worldBox) const;

private:
    struct Plane {
        Vec3 normal;
        float offset = 0;
    };
    std::array<Plane, 6> planes_{};
};

}  // namespace weave
