#pragma once
// The root of a screen layout. Everything under it is laid out on a portrait reference
// canvas that is scaled, as a whole, to fit the screen: the scale keeps the reference
// rectangle entirely visible (matching width or height, whichever is tighter), and the
// canvas itself covers the whole screen, so elements anchored to an edge sit on that edge.
//
// The world keeps the enabled canvases, so that the event system and the renderer find them
// without walking every scene object. A canvas nested under another is its own
// draw group with its own sorting order; it shows only while every canvas above it is
// enabled.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/World.h"

namespace weave {

class SceneObject;

class Canvas : public ComponentOf<Canvas> {
public:
    /// Size of the layout the scene is designed for, reference pixels.
    Vec2 referenceResolution{1080, 1920};
    /// Higher draws above and is hit first by the pointer.
    int sortingOrder = 0;
    /// Catches every press that none of its own elements takes, so nothing below sees it.
    bool blocksPointer = false;

    /// Screen pixels per reference pixel.
    float scaleFactor() const;
    /// The whole screen in reference pixels.
    Vec2 size() const;
    /// Enabled, active in the scene, and every canvas above it enabled.
    bool shown() const;

    /// Whether `obj` is active in the scene under at least one canvas, all of them enabled.
    static bool showsObject(const SceneObject& obj);
    /// Every enabled canvas of `world`, by sorting order and then creation; filter by
    /// shown(). Sorted in place: no allocation.
    static World::EnabledList<Canvas> enabledInDrawOrder(World& world);

private:
    /// A fresh number for every canvas, copies included; breaks ties between equal orders.
    struct CreationNumber {
        uint64_t value = next();
        CreationNumber() = default;
        CreationNumber(const CreationNumber&) : value(next()) {}
        CreationNumber& operator=(const CreationNumber&) { return *this; }
        static uint64_t next();
    };
    CreationNumber creation_;
};

}  // namespace weave
