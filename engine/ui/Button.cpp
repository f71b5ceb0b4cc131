/*
 * Decides whether a button can take a click, runs its handlers, and finds buttons by object name.
 * Pointer and script clicks both end in click(), which checks canTakeClick() itself. The three
 * lookups by name share one scan, findByName(), and differ only in what they read from its result.
 */
#include "engine/ui/Button.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"

namespace weave {

void Button::addOnClick(std::function<void()> handler) {
    if (handler) handlers_.push_back(std::make_shared<const std::function<void()>>(std::move(handler)));
}

bool Button::visible() const { return Canvas::showsObject(sceneObject()); }

bool Button::canTakeClick() const {
    return interactable && started() && enabled() && !isDestroyed() && visible();
}

bool Button::click() {
    if (!canTakeClick()) return false;
    // Handlers added during the click wait for the next one.
    for (size_t i = 0, n = handlers_.size(); i < n && i < handlers_.size(); ++i) {
        // This copy keeps the function alive if it clears handlers_ while running; the size check
        // above then ends the loop.
        auto handler = handlers_[i];
        (*handler)();
    }
    return true;
}

namespace {
struct NamedButtons {
    Button* clickable = nullptr;
    bool any = false, anyVisible = false, anyWaiting = false;
};

NamedButtons findByName(World& world, std::string_view objectName) {
    NamedButtons found;
    world.forEachObject([&](SceneObject& obj) {
        // The first clickable button wins, and later objects are skipped. The other flags are
        // therefore complete only when clickable is null, the one case in which callers read them.
        if (found.clickable || obj.name() != objectName) return;
        Button* b = obj.getComponent<Button>();
        if (!b) return;
        found.any = true;
        if (b->canTakeClick()) {
            found.clickable = b;
        } else if (b->visible()) {
            found.anyVisible = true;
            // Started is the only condition missing here, so the next frame can make this button
            // clickable.
            if (b->interactable && b->enabled() && !b->isDestroyed() && !b->started())
                found.anyWaiting = true;
        }
    });
    return found;
}
}  // namespace

Button* Button::clickableByName(World& world, std::string_view objectName) {
    return findByName(world, objectName).clickable;
}

bool Button::startsNextFrame(World& world, std::string_view objectName) {
    const NamedButtons found = findByName(world, objectName);
    return !found.clickable && found.anyWaiting;
}

bool Button::clickByName(World& world, const std::string& objectName, std::string* whyNot) {
    const NamedButtons found = findByName(world, objectName);
    if (found.clickable) return found.clickable->click();
    if (whyNot) {
        // Goes by the nearest miss among buttons sharing the name: with one hidden and one visible
        // but not interactable, the answer is "is not interactable".
        if (!found.any)
            *whyNot = "no button named " + objectName;
        else if (found.anyWaiting)
            *whyNot = objectName + " has not had its first frame yet";
        else if (found.anyVisible)
            *whyNot = objectName + " is not interactable";
        else
            *whyNot = objectName + " is hidden";
    }
    return false;
}

}  // namespace weave
