#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace weave {

uint64_t Canvas::CreationNumber::next() {
    static uint64_t counter = 0;
    return ++counter;
}

float Canvas::scaleFactor() const {
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    Platform& p = world().platform();
    float sx = static_cast<float>(p.screenWidth()) / referenceResolution.x;
    float sy = static_cast<float>(p.screenHeight()) / referenceResolution.y;
    return std::min(sx, sy);
}

Vec2 Canvas::size() const {
    float s = scaleFactor();
    if (s <= 0) return referenceResolution;  // no screen yet
    Platform& p = world().platform();
    return {static_cast<float>(p.screenWidth()) / s, static_cast<float>(p.screenHeight()) / s};
}

bool Canvas::shown() const { return isActiveAndEnabled() && showsObject(sceneObject()); }

bool Canvas::showsObject(const SceneObject& obj) {
    if (!obj.activeInHierarchy()) return false;
    bool underCanvas = false;
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        if (const Canvas* c = t->sceneObject().getComponent<Canvas>()) {
            if (!c->enabled()) return false;
            underCanvas = true;
        }
    }
    return underCanvas;
}

World::EnabledList<Canvas> Canvas::enabledInDrawOrder(World& world) {
    // Keys are unique, so an unstable sort gives one order; std::sort never allocates.
    world.sortEnabled<Canvas>([](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creation_.value < b->creation_.value;
    });
    return world.enabled<Canvas>();
}

}  // namespace weave
