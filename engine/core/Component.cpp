#include "engine/core/Component.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace weave {

Transform* CloneMap::mapTransform(Transform* t) const {
    if (!t) return nullptr;
    return &map(&t->sceneObject())->transform();
}

size_t nextComponentTypeSlot() {
    static size_t next = 0;
    return next++;
}

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
World& Component::world() const { return owner_->world(); }

void Component::setEnabled(bool e) {
    if (enabled_ == e) return;
    enabled_ = e;
    if (owner_) world().refreshComponent(*this);
}

RoutineHandle Component::startRoutine(Routine routine) {
    // As with any engine of this kind, an object that is not active runs no routines.
    if (!owner_ || !owner_->activeInHierarchy()) {
        world().log().warning("routine not started: " + (owner_ ? owner_->name() : std::string("?")) +
                              " is not active");
        return {};
    }
    return world().routines().start(this, std::move(routine), world().time());
}

void Component::stopRoutine(RoutineHandle handle) { world().routines().stop(handle); }

}  // namespace weave
