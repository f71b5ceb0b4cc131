/*
 * Flattens the shown canvases into one list of draw items, back to front. collect() starts a
 * recursive walk at each canvas, and collectTree() hands the parent's placement and the
 * accumulated button look down by value, so siblings never affect each other. makeItem() joins the
 * two into screen corners, scale and rotation. Items point at live components and are good only
 * while those exist.
 */
#include "engine/ui/UiDrawList.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/Label3D.h"
#include "engine/ui/RectTransform.h"

namespace weave {

namespace {

// Alpha multiplies too, so nested tints fade further: 0.5 inside 0.5 gives 0.25.
Color multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

/// What the buttons above an element do to it.
struct ButtonLook {
    // Product of the tints of the enclosing buttons, applied to images.
    Color tint;
    /// What the texts get instead of `tint`.
    Color textTint;
    /// Screen-space scale of pressed buttons, applied after layout.
    Affine2 press;
};

// Being unable to take a click wins over being pressed, so such a button gets its disabled tints
// and does not scale.
ButtonLook lookInside(const Button& b, const RectTransform::Placement& here, ButtonLook outer) {
    if (!b.canTakeClick()) {
        outer.tint = multiply(outer.tint, b.disabledTint);
        outer.textTint = multiply(outer.textTint, b.disabledTextTint);
    } else if (b.pressed()) {
        outer.tint = multiply(outer.tint, b.pressedTint);
        outer.textTint = multiply(outer.textTint, b.pressedTint);
        Vec2 centre = here.toScreen.apply(here.rect.center());
        // The centre comes from the layout before any press. An enclosing button's scale stays on
        // the left and so applies last: 0.9 inside 0.9 draws at 0.81.
        outer.press = outer.press * Affine2::scalingAbout(centre, b.pressedScale);
    }
    return outer;
}

UiDrawList::Item makeItem(const Canvas& canvas, const RectTransform& rt, const RectTransform::Placement& here,
                          const ButtonLook& look) {
    UiDrawList::Item item;
    item.rect = &rt;
    item.canvas = &canvas;
    // The press goes on after layout and only into the item; RectTransform's hit tests still see
    // the unpressed rectangle.
    Affine2 toScreen = look.press * here.toScreen;
    RectTransform::Placement drawn = here;
    drawn.toScreen = toScreen;
    item.corners = drawn.corners();
    item.pixelScale = toScreen.scaleX();
    item.rotation = toScreen.rotationDegrees();
    return item;
}

void collectTree(const Canvas& canvas, const SceneObject& obj, const RectTransform::Placement& parent,
                 ButtonLook look, bool isRoot, std::vector<UiDrawList::Item>& out) {
    // 1. Skip what is hidden or drawn by a canvas of its own.
    if (!isRoot && (!obj.activeSelf() || obj.getComponent<Canvas>())) return;
    const RectTransform* rt = obj.getComponent<RectTransform>();
    // The root's placement arrives ready made; an object without a RectTransform passes its
    // parent's on and draws nothing itself, though its children are still visited.
    RectTransform::Placement here = rt && !isRoot ? rt->placementIn(parent) : parent;
    // 2. A button changes the look of its whole tree.
    if (const Button* b = obj.getComponent<Button>(); b && b->enabled()) look = lookInside(*b, here, look);
    // 3. The object's own elements, image under label.
    if (rt) {
        if (const Image* image = obj.getComponent<Image>(); image && image->enabled()) {
            UiDrawList::Item item = makeItem(canvas, *rt, here, look);
            item.kind = UiDrawList::Kind::Image;
            item.image = image;
            item.color = multiply(image->color, look.tint);
            out.push_back(item);
        }
        if (const Label* label = obj.getComponent<Label>(); label && label->enabled()) {
            UiDrawList::Item item = makeItem(canvas, *rt, here, look);
            item.kind = UiDrawList::Kind::Label;
            item.label = label;
            item.color = multiply(label->color, look.textTint);
            out.push_back(item);
        }
    }
    // 4. Children above their parent.
    for (const Transform* child : obj.transform().children())
        collectTree(canvas, child->sceneObject(), here, look, false, out);
}

}  // namespace

// An unshown canvas is skipped with its whole walk.
void UiDrawList::collect(World& world, std::vector<Item>& out) {
    out.clear();
    for (const Canvas* canvas : Canvas::enabledInDrawOrder(world)) {
        if (!canvas->shown()) continue;
        collectTree(*canvas, canvas->sceneObject(), RectTransform::canvasPlacement(*canvas), ButtonLook{},
                    true, out);
    }
}

// Labels keep the order of the world's list; no layout or button look applies to them.
void UiDrawList::collect3D(World& world, std::vector<const Label3D*>& out) {
    out.clear();
    for (const Label3D* label : world.enabled<Label3D>()) out.push_back(label);
}

}  // namespace weave
