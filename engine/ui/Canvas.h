#pragma once
// The root of a screen layout. Everything under it is laid out on a portrait reference
// canvas scaled, as a whole, by the screen's shorter side: the reference rectangle, turned
// to the screen's orientation, stays entirely visible (on a screen squatter than it, the
// longer side decides), so a phone held sideways shows everything at the size it has
// upright. The canvas covers the whole screen, but its children are laid out in the
// screen's safe area, so an element anchored to an edge sits clear of a notch or the home
// indicator; backgrounds that should reach the screen's edges say so (RectTransform::bleed).
//
// The world keeps the enabled canvases, so that the event system and the renderer find them
// without walking every scene object. A canvas nested under another is its own
// draw group with its own sorting order; it shows only while every canvas above it is
// enabled.

#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/EnabledList.h"
#include "engine/core/Math.h"
#include "engine/ui/Rect.h"

namespace weave {

class SceneObject;
class World;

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
    /// The part of the screen the interface keeps to, reference pixels from the screen's
    /// lower-left corner.
    Rect safeRect() const;
    /// Wider than tall: elements with a landscape layout use it.
    bool landscape() const;

    /// Screen pixels per reference pixel for a screen of `screen` pixels.
    static float scaleFor(Vec2 screen, Vec2 reference);
    /// Enabled, active in the scene, and every canvas above it enabled.
    bool shown() const;

    /// Whether `obj` is active in the scene under at least one canvas, all of them enabled.
    static bool showsObject(const SceneObject& obj);
    /// Every enabled canvas of `world`, by sorting order and then creation; filter by
    /// shown(). Sorted in place: no allocation.
    static EnabledList<Canvas> enabledInDrawOrder(World& world);
};

}  // namespace weave
