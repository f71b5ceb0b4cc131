#pragma once
// Layout of one UI element inside its parent's rectangle, in reference pixels.
//
// The anchors are fractions of the parent rectangle; the element's pivot sits at
// `anchoredPosition` from the pivot-weighted anchor point, and its size is the anchor span
// plus `sizeDelta` (so with both anchors equal, `sizeDelta` is the size). Rotation about z
// and scale come from the object's Transform (local rotation and local scale), applied about
// the pivot; the Transform's local position is not used.
//
// The parent rectangle is that of the nearest parent with a RectTransform or a Canvas;
// objects without either pass their parent's rectangle through. A Canvas's rectangle is the
// screen's safe area. Everything is computed from the chain on each call, so nothing goes
// stale, and a turned screen or new insets take effect on the next frame.
//
// Two layout rules ride on this: an element may carry a second frame for landscape screens
// (the reference canvas is then at least 1920 wide and 1080 tall instead of the reverse),
// and the children of a RowLayout stand side by side, centred, whichever of them are shown.

#include <array>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/ui/Affine2.h"
#include "engine/ui/Rect.h"

namespace weave {

class Canvas;
class SceneObject;

class RectTransform : public ComponentOf<RectTransform> {
public:
    /// Fractions of the parent rectangle, (0, 0) its lower-left corner.
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    /// Fraction of this rectangle that stays at the anchored position; rotation and scale
    /// turn about it.
    Vec2 pivot{0.5f, 0.5f};
    /// Reference pixels from the anchor point to the pivot.
    Vec2 anchoredPosition;
    /// Reference pixels added to the anchor span.
    Vec2 sizeDelta{100, 100};

    /// Anchors, position and size in place of the ones above while the screen is landscape.
    struct Frame {
        Vec2 anchorMin{0.5f, 0.5f};
        Vec2 anchorMax{0.5f, 0.5f};
        Vec2 anchoredPosition;
        Vec2 sizeDelta{100, 100};
    };
    std::optional<Frame> landscape;
    /// Sets `landscape`: anchored at `anchor` (both corners) at `position`, with `size`, or
    /// with the portrait size when `size` leaves a side at 0.
    void setLandscape(Vec2 anchor, Vec2 position, Vec2 size = {0, 0}) {
        landscape = Frame{anchor, anchor, position, size.x > 0 && size.y > 0 ? size : sizeDelta};
    }
    /// Each side lying on the safe area's edge (flush with a parent side that does) reaches
    /// on to the screen's edge, across the insets: for backgrounds and dims that should
    /// cover the notch too. Kept only through unturned, unscaled parents.
    bool bleed = false;

    /// Where an element lands: its rectangle in its own reference pixels (pivot at the
    /// origin) and the map from there to screen pixels (from the bottom-left).
    struct Placement {
        Rect rect;
        Affine2 toScreen;
        /// Per side (left, bottom, right, top): the distance on to the screen's edge in the
        /// rectangle's own units, and whether the side lies on the safe area's edge. Not
        /// tracked under a turned or scaled element (zero, false).
        std::array<float, 4> toScreenEdge{};
        std::array<bool, 4> onSafeEdge{};
        /// The canvas is laid out for a landscape screen.
        bool landscape = false;
        bool contains(Vec2 screenPixels) const;
        /// Lower-left, lower-right, upper-right, upper-left, in screen pixels.
        std::array<Vec2, 4> corners() const;
    };

    Placement placement() const;
    /// Placement given the parent's, for walks down the tree that already have it.
    Placement placementIn(const Placement& parent) const;
    /// The whole screen as a canvas lays it out.
    static Placement canvasPlacement(const Canvas& canvas);

    /// Axis-aligned bounds of the element on screen, pixels from the bottom-left.
    Rect screenRect() const;
    /// Exact for rotated elements.
    bool containsScreenPoint(Vec2 screenPixels) const;

    /// The frame in use on a screen of this orientation.
    Frame frame(bool landscapeScreen) const;

private:
    /// This element's map into its parent's space, with its pivot at `pivotInParent`.
    Affine2 localToParent(Vec2 pivotInParent) const;
    static Placement parentPlacement(const SceneObject& obj);
    /// Fills `out`'s distances to the screen's edges and bleeds it out to them.
    void placeToScreenEdge(Placement& out, const Placement& parent, Vec2 pivotInParent) const;
};

}  // namespace weave
