/*
 * Finds what lies under the pointer and carries a press through to a click. Update() runs
 * beginPress(), trackHold() and endPress() as the input dictates, and each asks raycast() afresh,
 * so moved or hidden elements count as they are now. Between frames the press lives in pressed_
 * and in that button's pointer_, which releaseButton() clears together.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace weave {

namespace {

bool isPointerTarget(const SceneObject& obj) {
    const Image* image = obj.getComponent<Image>();
    if (image && image->enabled() && image->raycastTarget) return true;
    const Button* button = obj.getComponent<Button>();
    return button && button->enabled() && button->pointerTarget;
}

/// Reverse draw order: children last to first, each before its parent.
bool raycastTree(const SceneObject& obj, const RectTransform::Placement& parent, Vec2 at, bool isRoot,
                 EventSystem::Hit& hit) {
    // A nested canvas is its own draw group, and raycast() visits it in its own turn.
    if (!isRoot && (!obj.activeSelf() || obj.getComponent<Canvas>())) return false;
    const RectTransform* rt = obj.getComponent<RectTransform>();
    // An object without a RectTransform hands its parent's placement on to its children.
    RectTransform::Placement here = rt && !isRoot ? rt->placementIn(parent) : parent;
    const auto& children = obj.transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it)
        if (raycastTree((*it)->sceneObject(), here, at, false, hit)) return true;
    // Tested after the children and not before them, so a child reaching outside its parent's
    // rectangle can still be hit.
    if (!rt || !isPointerTarget(obj) || !here.contains(at)) return false;
    hit.onUi = true;
    // May be null, as for a plain panel; onUi still records that the press was caught.
    hit.button = obj.getComponentInParent<Button>();
    return true;
}

}  // namespace

EventSystem::Hit EventSystem::raycast(World& world, Vec2 at) {
    Hit hit;
    const auto canvases = Canvas::enabledInDrawOrder(world);
    for (size_t i = canvases.size(); i-- > 0;) {
        const Canvas& canvas = *canvases[i];
        if (!canvas.shown()) continue;
        if (raycastTree(canvas.sceneObject(), RectTransform::canvasPlacement(canvas), at, true, hit))
            return hit;
        if (canvas.blocksPointer) {
            hit.onUi = true;
            return hit;
        }
    }
    return hit;
}

Button* EventSystem::pressedButton() const {
    Button* b = pressed_.get();
    // Button::OnDisable() resets pointer_ without touching pressed_, so held has to be checked as
    // well.
    return b && b->pointer_.held ? b : nullptr;
}

void EventSystem::OnDisable() {
    releaseButton();
    pressOnUi_ = false;
}

bool EventSystem::isWorking() const {
    auto systems = world().enabled<EventSystem>();
    return !systems.empty() && systems[0] == this;
}

void EventSystem::Update() {
    if (!isWorking()) return;
    Input& in = world().input();
    Vec2 at = in.pointerPosition();
    // Waits for a frame with neither hold nor release, so pressBeganOnUi() still answers in the
    // frame of the release.
    if (!in.pointerHeld() && !in.pointerReleasedThisFrame()) pressOnUi_ = false;
    if (in.pointerPressedThisFrame())
        beginPress(at);
    else if (in.pointerHeld())
        trackHold(at);
    // Not an else branch: a press and release within one frame runs beginPress() and then
    // endPress(), and still clicks.
    if (in.pointerReleasedThisFrame()) endPress(at);
    // Another finger's tap presses the button under it; the primary pointer's press is its own.
    for (Vec2 tap : in.tapsThisFrame()) {
        Button* b = raycast(world(), tap).button;
        if (b && b->canTakeClick()) b->click();
    }
}

void EventSystem::beginPress(Vec2 at) {
    releaseButton();
    Hit hit = raycast(world(), at);
    pressOnUi_ = hit.onUi;
    if (!hit.button || !hit.button->canTakeClick()) return;
    pressed_ = hit.button;
    hit.button->pointer_.held = true;
    hit.button->pointer_.over = true;
}

void EventSystem::trackHold(Vec2 at) {
    Button* b = pressed_.get();
    if (!b) return;
    if (!b->pointer_.held) {  // disabled since the press: that press is over for it
        pressed_ = nullptr;
        return;
    }
    // Sliding off the button only clears over; sliding back before the release sets it again.
    b->pointer_.over = raycast(world(), at).button == b;
}

void EventSystem::endPress(Vec2 at) {
    Button* b = pressed_.get();
    // Read before releaseButton(), which clears held.
    bool stillHeld = b && b->pointer_.held;
    releaseButton();
    // Handlers may destroy the world's objects; nothing of this pass is used after the click.
    if (stillHeld && b->canTakeClick() && raycast(world(), at).button == b) b->click();
}

void EventSystem::releaseButton() {
    if (Button* b = pressed_.get()) b->pointer_ = {};
    pressed_ = nullptr;
}

}  // namespace weave
