#pragma once
// Draws a mesh with a material at its object's transform.
//
// `material()` is the renderer's own: the first call copies a shared material so that
// flashing one car does not flash them all. `sharedMaterial()` is the shared one. Clones
// keep sharing the template's shared material and copy an owned one.

#include <memory>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"

namespace weave {

class MeshRenderer : public ComponentOf<MeshRenderer> {
public:
    MeshRenderer() = default;
    MeshRenderer(const MeshRenderer& o);

    std::shared_ptr<const Mesh> mesh;

    const std::shared_ptr<Material>& sharedMaterial() const { return shared_; }
    void setSharedMaterial(std::shared_ptr<Material> m) {
        shared_ = std::move(m);
        owned_ = false;
    }
    /// The renderer's own material, copied from the shared one on first use.
    Material& material();
    /// What is drawn: the owned copy when there is one, else the shared material.
    const Material* drawnMaterial() const { return shared_.get(); }

    /// World-space box of the mesh under the object's transform.
    Bounds bounds() const;
    /// Drawn at all (objects also need to be active in the scene).
    bool visible = true;

private:
    std::shared_ptr<Material> shared_;
    bool owned_ = false;
};

}  // namespace weave
