/*
 * Builds the pieces of a screen from small layered helpers: element places an object by one anchor
 * point, shape, icon and label put a visual component on such an element, and button stacks those
 * on a face and makes it clickable. The builders return the component or object they made, so a
 * caller can adjust it or use its transform as the parent of further pieces. inLandscape and bleed
 * alter an object that already has its RectTransform, so they come after the builder.
 */
#include "game/screens/kit/ScreenKit.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/art/Art.h"

namespace screenkit {

using weave::Vec2;

weave::Canvas* canvas(weave::World& world, const std::string& name, int sortingOrder) {
    auto* c = world.createObject(name)->addComponent<weave::Canvas>();
    c->sortingOrder = sortingOrder;
    return c;
}

weave::SceneObject* stretched(weave::World& world, const std::string& name, weave::Transform& parent) {
    weave::SceneObject* obj = world.createObject(name, &parent);
    auto* rt = obj->addComponent<weave::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    return obj;
}

weave::SceneObject* element(weave::World& world, const std::string& name, weave::Transform& parent,
                            Vec2 anchor, Vec2 offset, Vec2 size) {
    weave::SceneObject* obj = world.createObject(name, &parent);
    auto* rt = obj->addComponent<weave::RectTransform>();
    // Both anchors are the same point, so the element does not stretch with its parent and
    // sizeDelta is its full size.
    rt->anchorMin = rt->anchorMax = anchor;
    rt->anchoredPosition = offset;
    rt->sizeDelta = size;
    return obj;
}

// obj must already carry a RectTransform, as whatever element or stretched made does.
void inLandscape(weave::SceneObject& obj, Vec2 anchor, Vec2 offset, Vec2 size) {
    obj.getComponent<weave::RectTransform>()->setLandscape(anchor, offset, size);
}

void bleed(weave::SceneObject& obj) { obj.getComponent<weave::RectTransform>()->bleed = true; }

weave::Image* shape(weave::World& world, const std::string& name, weave::Transform& parent, Vec2 anchor,
                    Vec2 offset, Vec2 size, weave::Color color, float radius) {
    auto* img = element(world, name, parent, anchor, offset, size)->addComponent<weave::Image>();
    img->color = color;
    img->cornerRadius = radius;
    return img;
}

weave::Image* icon(weave::World& world, const std::string& name, weave::Transform& parent, Vec2 anchor,
                   Vec2 offset, float size, const std::string& iconName, weave::Color color) {
    auto* img = element(world, name, parent, anchor, offset, {size, size})->addComponent<weave::Image>();
    img->sprite = art::icon(art::cacheOf(world), iconName);
    img->color = color;
    // On a button the icon lies over the face, so it lets the pointer through to the background
    // that holds the Button.
    img->raycastTarget = false;
    return img;
}

weave::Label* label(weave::World& world, const std::string& name, weave::Transform& parent, Vec2 anchor,
                    Vec2 offset, Vec2 size, const std::string& text, float fontSize) {
    auto* l = element(world, name, parent, anchor, offset, size)->addComponent<weave::Label>();
    l->text = text;
    l->fontSize = fontSize;
    l->outline = true;
    return l;
}

weave::Color inkOn(weave::Color face) {
    // Squares stand in for the display's curve: near enough to tell a light face from a dark one.
    auto linear = [](float c) { return c * c; };
    // With these weights gold comes to about 0.65 and gets ink, while green comes to about 0.46
    // and keeps white.
    const float luminance = 0.2126f * linear(face.r) + 0.7152f * linear(face.g) + 0.0722f * linear(face.b);
    // Only the lightest faces: the blue, green and grey keep the game's white icons.
    return luminance > 0.55f ? kInk : kWhite;
}

weave::Button* button(weave::World& world, const std::string& name, weave::Transform& parent, Vec2 anchor,
                      Vec2 offset, Vec2 size, const ButtonLook& look, std::function<void()> onClick) {
    float radius = look.radius < 0 ? std::min(size.x, size.y) * 0.5f : look.radius;
    weave::Image* background = shape(world, name, parent, anchor, offset, size, look.color, radius);
    weave::Transform& face = background->transform();
    bool both = !look.iconName.empty() && !look.caption.empty();
    float iconSize = std::min(size.x, size.y) * (both ? 0.5f : 0.62f);
    if (!look.iconName.empty()) {
        // With a caption the icon sits on the left and the caption takes the rest.
        Vec2 at = both ? Vec2{-size.x * 0.5f + size.y * 0.5f, 0} : Vec2{0, 0};
        icon(world, name + "Icon", face, kCenter, at, iconSize, look.iconName, inkOn(look.color));
    }
    if (!look.caption.empty()) {
        // A 400 × 132 button with both parts has a 66 wide icon centred at -134. The inset is then
        // 105.6, so the caption is 274.4 wide and centred at 52.8, which leaves 10 free at each
        // end of its strip.
        float inset = both ? size.y * 0.8f : 0;
        weave::Label* caption = label(world, name + "Caption", face, kCenter, {inset * 0.5f, 0},
                                      {size.x - inset - 20, size.y}, look.caption, look.fontSize);
        // label turns the rim on, so it has to be switched off after that call; here inkOn
        // provides the contrast with the face.
        caption->outline = false;
        caption->color = inkOn(look.color);
    }
    // The Button shares the background's object, so the object called `name` is the clickable one
    // and the icon and caption are its children.
    auto* b = background->sceneObject().addComponent<weave::Button>();
    b->addOnClick(std::move(onClick));
    return b;
}

}  // namespace screenkit
