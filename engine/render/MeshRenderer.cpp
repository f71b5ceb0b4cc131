#include "engine/render/MeshRenderer.h"

#include "engine/core/SceneObject.h"

namespace weave {

namespace {
/// A pooled car takes its own material on its first flash, mid-run: from the object storage.
std::shared_ptr<Material> ownCopy(const Material& m) {
    return std::allocate_shared<Material>(StorageAllocator<Material>{}, m);
}
}  // namespace

MeshRenderer::MeshRenderer(const MeshRenderer& o)
    : ComponentOf<MeshRenderer>(o), mesh(o.mesh), visible(o.visible), shared_(o.shared_), owned_(o.owned_) {
    if (owned_ && shared_) shared_ = ownCopy(*shared_);
}

Material& MeshRenderer::material() {
    if (!shared_) shared_ = std::make_shared<Material>();
    if (!owned_) {
        shared_ = ownCopy(*shared_);
        owned_ = true;
    }
    return *shared_;
}

Bounds MeshRenderer::bounds() const {
    Bounds local = mesh ? mesh->bounds() : Bounds{};
    return transformBounds(transform().localToWorld(), local);
}

}  // namespace weave
