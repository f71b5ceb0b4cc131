#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"

namespace weave {

MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : ComponentOf<MeshRenderer>(o), mesh(o.mesh), visible(o.visible), shared_(o.shared_), owned_(o.owned_) {
    if (owned_ && shared_) shared_ = std::make_shared<Material>(*shared_);
}

Material& MeshRenderer::material() {
    if (!shared_) shared_ = std::make_shared<Material>();
    if (!owned_) {
        shared_ = std::make_shared<Material>(*shared_);
        owned_ = true;
    }
    return *shared_;
}

Bounds MeshRenderer::bounds() const {
    Bounds local = mesh ? mesh->bounds() : Bounds{};
    return transformBounds(transform().localToWorld(), local);
}

}  // namespace weave
