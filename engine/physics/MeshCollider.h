#pragma once
#include <cstdint>
#include <memory>

#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"

namespace weave {

/// A mesh approximated by its box, under the object's world transform. Without a mesh of
/// its own it uses the MeshRenderer's mesh on the same object; with neither it touches nothing.
class MeshCollider : public ComponentOf<MeshCollider, Collider> {
public:
    std::shared_ptr<const Mesh> sharedMesh;

    Bounds bounds() const override;
    bool hasShape() const override { return mesh() != nullptr; }

private:
    const std::shared_ptr<const Mesh>& mesh() const;
    /// The mesh's own box, kept until the mesh or its version changes: it costs a pass
    /// over every vertex and physics asks for it every step.
    Bounds localBounds() const;

    mutable std::shared_ptr<const Mesh> cachedMesh_;
    mutable uint32_t cachedVersion_ = 0;
    mutable Bounds cachedBounds_;
};

}  // namespace weave
