/*
 * Computes the world box afresh on each call, with size halved into extents.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/Transform.h"

namespace weave {

Bounds BoxCollider::bounds() const {
    return transformBounds(transform().localToWorld(), Bounds{center, size * 0.5f});
}

}  // namespace weave
