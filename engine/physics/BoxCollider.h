#pragma once
#include "engine/physics/Collider.h"

namespace weave {

/// A box in the object's local space; its world box encloses the box under the object's
/// world transform (rotation and scale of every parent included).
class BoxCollider : public ComponentOf<BoxCollider, Collider> {
public:
    /// Local-space centre of the box.
    Vec3 center{};
    /// Local-space full size of the box.
    Vec3 size{1, 1, 1};

    Bounds bounds() const override;
};

}  // namespace weave
