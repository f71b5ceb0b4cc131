/*
 * Picks a mesh, then carries its cached local box into world space.
 */
#include "engine/physics/MeshCollider.h"

#include "engine/core/SceneObject.h"
#include "engine/render/MeshRenderer.h"

namespace weave {

const std::shared_ptr<const Mesh>& MeshCollider::mesh() const {
    // Static because the function returns a reference, which must outlive the call.
    static const std::shared_ptr<const Mesh> none;
    if (sharedMesh) return sharedMesh;
    if (auto* renderer = sceneObject().getComponent<MeshRenderer>()) return renderer->mesh;
    return none;
}

Bounds MeshCollider::localBounds() const {
    const auto& m = mesh();
    if (!m) return {};
    if (m != cachedMesh_ || m->version != cachedVersion_) {
        // Owning the mesh keeps its address from being reused by another, which could match
        // falsely.
        cachedMesh_ = m;
        cachedVersion_ = m->version;
        cachedBounds_ = m->bounds();
    }
    return cachedBounds_;
}

Bounds MeshCollider::bounds() const { return transformBounds(transform().localToWorld(), localBounds()); }

}  // namespace weave
