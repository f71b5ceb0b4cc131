#pragma once
// A pressable UI element. The event system turns a pointer press and release, both inside
// the button and both landing on it as the topmost pointer target, into a click; scripts
// and tests click it directly. Either way a click reaches only a button that can take one:
// visible (active in the scene under enabled canvases), enabled, interactable, and past its
// Start, as a real tap is (the event system runs in the frame, after the Starts): a script's
// click on a scene's first frame waits for it instead of reaching handlers not yet set up.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace weave {

class World;

class Button : public ComponentOf<Button> {
public:
    bool interactable = true;
    /// False: the event system's pointer passes through the button (one its owner presses
    /// from input of its own); scripts and tests still click it.
    bool pointerTarget = true;
    /// Multiplies the colours of the button's tree while it is held down.
    Color pressedTint{0.78f, 0.78f, 0.78f, 1};
    /// Scale of the button's tree, about its centre, while it is held down.
    float pressedScale = 0.95f;
    /// Multiplies the colours of the shapes and icons of the button's tree while it cannot be
    /// clicked: darker but as opaque as before, so the scene never shows through a dimmed button.
    Color disabledTint{0.55f, 0.55f, 0.55f, 1};
    /// Multiplies the colours of the texts of the button's tree while it cannot be clicked:
    /// greyer, yet light enough to read on the darkened shape (a countdown, a price).
    Color disabledTextTint{0.82f, 0.82f, 0.82f, 1};

    /// Handlers run in the order they were added. A clone shares the original's handlers.
    void addOnClick(std::function<void()> handler);
    void removeAllOnClick() { handlers_.clear(); }

    /// Active in the scene under at least one canvas, all of them enabled.
    bool visible() const;
    /// Visible, enabled, interactable and started.
    bool canTakeClick() const;
    /// Held down by the pointer, which is still over it.
    bool pressed() const { return pointer_.held && pointer_.over && canTakeClick(); }

    /// Runs the handlers if the button can take a click now; returns whether it did.
    bool click();
    /// Clicks the button on an object of this name, preferring one that can take the click.
    /// When none can, `whyNot` says "no button named X", "X is hidden" or
    /// "X is not interactable".
    static bool clickByName(World& world, const std::string& objectName, std::string* whyNot = nullptr);
    /// The button on an object of this name that can take a click now, if any.
    static Button* clickableByName(World& world, std::string_view objectName);
    /// Whether a button of this name would take a click but for its Start, which the next
    /// frame runs: a script's click waits for that frame.
    static bool startsNextFrame(World& world, std::string_view objectName);

    void OnDisable() override { pointer_ = {}; }

private:
    friend class EventSystem;

    /// Where the pointer stands with this button; a copy starts released.
    struct PointerState {
        bool held = false;
        bool over = false;
        PointerState() = default;
        PointerState(const PointerState&) {}
        PointerState& operator=(const PointerState&) = default;
    };

    // Shared so that a handler may add handlers, or clear them, while the click runs.
    std::vector<std::shared_ptr<const std::function<void()>>> handlers_;
    PointerState pointer_;
};

}  // namespace weave
