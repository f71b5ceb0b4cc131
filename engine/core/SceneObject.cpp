/*
 * Keeps a scene object's name, activity and component list, and leaves the lifecycle calls to the
 * world. A change of the active flag or a new component ends in World::refreshComponent(), which
 * compares the wanted state with the current one.
 */
#include "engine/core/SceneObject.h"

#include "engine/core/Component.h"
#include "engine/core/World.h"

namespace weave {

namespace {
std::shared_ptr<const std::string> sharedName(std::string name) {
    return std::allocate_shared<const std::string>(StorageAllocator<std::string>{}, std::move(name));
}
}  // namespace

SceneObject::SceneObject(World& world, std::string name, bool isTemplate)
    : SceneObject(world, sharedName(std::move(name)), isTemplate) {}

SceneObject::SceneObject(World& world, std::shared_ptr<const std::string> name, bool isTemplate)
    : world_(&world), name_(std::move(name)), isTemplate_(isTemplate), transform_(this) {}

// Swaps in a new string instead of editing the shared one, so clones keep their old name.
void SceneObject::setName(std::string n) { name_ = sharedName(std::move(n)); }

SceneObject::~SceneObject() = default;

bool SceneObject::activeInHierarchy() const {
    if (isTemplate_ || isDestroyed()) return false;
    for (const Transform* t = &transform_; t; t = t->parent())
        if (!t->sceneObject().activeSelf_) return false;
    return true;
}

void SceneObject::setActive(bool active) {
    if (activeSelf_ == active) return;
    // Set before the refresh, which reads this flag through activeInHierarchy().
    activeSelf_ = active;
    refreshActivity();
}

void SceneObject::refreshActivity() {
    // By index: a lifecycle call may add components or destroy this object.
    for (size_t i = 0; i < components_.size(); ++i) world_->refreshComponent(*components_[i]);
    for (size_t i = 0; i < transform_.children_.size(); ++i)
        transform_.children_[i]->owner_->refreshActivity();
}

void SceneObject::attachComponent(std::unique_ptr<Component> c) {
    // The world reads the owner while attaching, so it must be set first.
    c->owner_ = this;
    Component& ref = *c;
    components_.push_back(std::move(c));
    world_->onComponentAttached(ref);
}

}  // namespace weave
