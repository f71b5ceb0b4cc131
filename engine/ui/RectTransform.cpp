/*
 * Works out where a UI element lands by climbing from it to its canvas and composing one placement
 * per ancestor on the way back down. placement() gets the parent's result from parentPlacement(),
 * which calls placement() on the nearest laid-out ancestor, and placementIn() does a single step
 * of that chain. Bounds and hit tests are then read off the finished placement. Nothing is cached,
 * so each query costs a climb; a walk down the tree should call placementIn() instead.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RowLayout.h"

namespace weave {

namespace {
Vec2 mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }

// Compared exactly, so even a scale of 1.001 counts as scaled and ends edge tracking and bleeding
// for the element.
bool isTranslation(const Affine2& m) { return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1; }

/// Sides closer than this count as flush, reference pixels.
constexpr float kFlush = 0.01f;
}  // namespace

bool RectTransform::Placement::contains(Vec2 screenPixels) const {
    Affine2 inv;
    // A map that cannot be inverted, as when a scale of 0 flattens the element, contains no point.
    if (!toScreen.inverse(inv)) return false;
    return rect.contains(inv.apply(screenPixels));
}

std::array<Vec2, 4> RectTransform::Placement::corners() const {
    Vec2 lo = rect.min(), hi = rect.max();
    return {toScreen.apply(lo), toScreen.apply({hi.x, lo.y}), toScreen.apply(hi),
            toScreen.apply({lo.x, hi.y})};
}

RectTransform::Placement RectTransform::canvasPlacement(const Canvas& canvas) {
    Vec2 whole = canvas.size();
    Placement out;
    out.rect = canvas.safeRect();
    out.toScreen = Affine2::scaling(canvas.scaleFactor());
    Vec2 lo = out.rect.min(), hi = out.rect.max();
    // Both rectangles are in reference pixels: a 1080 x 1920 canvas whose safe area spans y 60 to
    // 1800 gives 60 at the bottom and 120 at the top.
    out.toScreenEdge = {lo.x, lo.y, whole.x - hi.x, whole.y - hi.y};
    out.onSafeEdge = {true, true, true, true};
    out.landscape = canvas.landscape();
    return out;
}

RectTransform::Frame RectTransform::frame(bool landscapeScreen) const {
    if (landscapeScreen && landscape) return *landscape;
    return {anchorMin, anchorMax, anchoredPosition, sizeDelta};
}

RectTransform::Placement RectTransform::parentPlacement(const SceneObject& obj) {
    for (const Transform* t = obj.transform().parent(); t; t = t->parent()) {
        const SceneObject& o = t->sceneObject();
        // Canvas is tested before RectTransform, so an object with both ends the climb as a
        // canvas.
        if (const Canvas* c = o.getComponent<Canvas>()) return canvasPlacement(*c);
        if (const RectTransform* r = o.getComponent<RectTransform>()) return r->placement();
    }
    // Outside any canvas: the screen at one pixel per reference pixel.
    Platform& p = obj.world().platform();
    // The edge flags stay false here, so nothing outside a canvas bleeds, and landscape frames are
    // not used.
    Placement out;
    out.rect = {0, 0, static_cast<float>(p.screenWidth()), static_cast<float>(p.screenHeight())};
    return out;
}

RectTransform::Placement RectTransform::placement() const {
    if (const Canvas* c = sceneObject().getComponent<Canvas>()) return canvasPlacement(*c);
    return placementIn(parentPlacement(sceneObject()));
}

RectTransform::Placement RectTransform::placementIn(const Placement& parent) const {
    if (const Canvas* c = sceneObject().getComponent<Canvas>()) return canvasPlacement(*c);
    Frame f = frame(parent.landscape);
    // Only the direct parent's row counts, and it replaces x alone; y still comes from the frame.
    if (const Transform* up = transform().parent())
        if (const RowLayout* row = up->sceneObject().getComponent<RowLayout>())
            f.anchoredPosition.x = row->centreOf(*this, parent.landscape);
    // 1. The anchor box inside the parent rectangle.
    Vec2 parentSize = parent.rect.size();
    // The parent's own pivot is its origin, so its min is often negative and has to be added. A
    // 400 wide parent with a centred pivot starts at -200; anchors 0 and 1 give -200 and 200, and
    // a sizeDelta of -40 leaves a width of 360.
    Vec2 lo = parent.rect.min() + mul(f.anchorMin, parentSize);
    Vec2 hi = parent.rect.min() + mul(f.anchorMax, parentSize);
    // 2. Own size and where the pivot lands.
    Vec2 size = (hi - lo) + f.sizeDelta;
    Vec2 anchorPoint = lo + mul(hi - lo, pivot);
    Vec2 pivotInParent = anchorPoint + f.anchoredPosition;
    // 3. Own rectangle around the pivot, mapped through the parent's map.
    Placement out;
    // Keeping the pivot at the origin is what makes rotation and scale turn about it.
    out.rect = {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y};
    out.landscape = parent.landscape;
    Affine2 local = localToParent(pivotInParent);
    out.toScreen = parent.toScreen * local;
    // When skipped, the flags stay false, and since a side needs its parent's flag too, no
    // descendant bleeds either.
    if (isTranslation(local)) placeToScreenEdge(out, parent, pivotInParent);
    return out;
}

void RectTransform::placeToScreenEdge(Placement& out, const Placement& parent, Vec2 pivotInParent) const {
    // Own sides in the parent's units (the same as its own here), and how far each lies
    // inside the parent's side.
    Vec2 lo = pivotInParent + out.rect.min(), hi = pivotInParent + out.rect.max();
    Vec2 plo = parent.rect.min(), phi = parent.rect.max();
    // Left, bottom, right, top, the order of toScreenEdge; negative where the element overhangs
    // its parent.
    const float gaps[4] = {lo.x - plo.x, lo.y - plo.y, phi.x - hi.x, phi.y - hi.y};
    float grow[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        out.toScreenEdge[i] = parent.toScreenEdge[i] + gaps[i];
        out.onSafeEdge[i] = parent.onSafeEdge[i] && std::fabs(gaps[i]) < kFlush;
        if (bleed && out.onSafeEdge[i]) {
            grow[i] = out.toScreenEdge[i];
            // The side now lies on the screen's edge but keeps its flag, so a flush child that
            // also bleeds grows by 0 rather than crossing the insets twice.
            out.toScreenEdge[i] = 0;
        }
    }
    Rect& r = out.rect;
    // The pivot stays at the origin while the sides move out: {-540, -870, 1080, 1740} grown by 60
    // below and 120 above becomes {-540, -930, 1080, 1920}.
    r = {r.x - grow[0], r.y - grow[1], r.width + grow[0] + grow[2], r.height + grow[1] + grow[3]};
}

Affine2 RectTransform::localToParent(Vec2 pivotInParent) const {
    // The screen plane's view of the 3D rotation: the images of the x and y axes, flattened.
    const Transform& t = transform();
    Quat q = t.localRotation();
    Vec3 s = t.localScale();
    Vec3 ax = q.rotate({1, 0, 0});
    Vec3 ay = q.rotate({0, 1, 0});
    // Dropping z foreshortens a tilted element: turned 60 degrees about y, its x axis shrinks to
    // half.
    return {ax.x * s.x, ax.y * s.x, ay.x * s.y, ay.y * s.y, pivotInParent.x, pivotInParent.y};
}

// Grows a box over the four mapped corners, so a turned element gets more than its own area; use
// containsScreenPoint() for hits.
Rect RectTransform::screenRect() const {
    auto c = placement().corners();
    float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
    for (const Vec2& p : c) {
        x0 = std::min(x0, p.x);
        x1 = std::max(x1, p.x);
        y0 = std::min(y0, p.y);
        y1 = std::max(y1, p.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
}

bool RectTransform::containsScreenPoint(Vec2 screenPixels) const {
    return placement().contains(screenPixels);
}

}  // namespace weave
