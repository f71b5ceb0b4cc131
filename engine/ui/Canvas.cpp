/*
 * Converts between screen pixels and reference pixels and decides which canvases show and in what
 * order. scaleFactor() is the base: size() divides the screen by it, and safeRect() takes the
 * insets, divided likewise, off that size. These values are worked out from the platform on every
 * call, so a resized or turned screen needs no notice.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace weave {

float Canvas::scaleFor(Vec2 screen, Vec2 reference) {
    if (reference.x <= 0 || reference.y <= 0) return 1;
    float shortSide = std::min(screen.x, screen.y), longSide = std::max(screen.x, screen.y);
    float refShort = std::min(reference.x, reference.y), refLong = std::max(reference.x, reference.y);
    // For a 1080 × 1920 reference, a 1536 × 2048 screen gives min(1.42, 1.07) = 1.07, and size()
    // is then 1440 × 1920.
    return std::min(shortSide / refShort, longSide / refLong);
}

float Canvas::scaleFactor() const {
    Platform& p = world().platform();
    return scaleFor({static_cast<float>(p.screenWidth()), static_cast<float>(p.screenHeight())},
                    referenceResolution);
}

Rect Canvas::safeRect() const {
    Vec2 whole = size();
    float s = scaleFactor();
    if (s <= 0) return {0, 0, whole.x, whole.y};
    SafeAreaInsets in = world().platform().safeAreaInsets();
    // Insets that meet or cross leave no room rather than a negative one.
    float left = std::clamp(in.left / s, 0.0f, whole.x),
          right = std::clamp(in.right / s, 0.0f, whole.x - left);
    float bottom = std::clamp(in.bottom / s, 0.0f, whole.y),
          top = std::clamp(in.top / s, 0.0f, whole.y - bottom);
    return {left, bottom, whole.x - left - right, whole.y - bottom - top};
}

bool Canvas::landscape() const {
    Platform& p = world().platform();
    return p.screenWidth() > p.screenHeight();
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
    // Starts at the object itself, so a canvas counts as being under its own canvas.
    for (const Transform* t = &obj.transform(); t; t = t->parent()) {
        if (const Canvas* c = t->sceneObject().getComponent<Canvas>()) {
            if (!c->enabled()) return false;
            underCanvas = true;
        }
    }
    return underCanvas;
}

EnabledList<Canvas> Canvas::enabledInDrawOrder(World& world) {
    // Keys are unique, so an unstable sort gives one order; std::sort never allocates.
    world.sortEnabled<Canvas>([](const Canvas* a, const Canvas* b) {
        if (a->sortingOrder != b->sortingOrder) return a->sortingOrder < b->sortingOrder;
        return a->creationOrder() < b->creationOrder();
    });
    return world.enabled<Canvas>();
}

}  // namespace weave
