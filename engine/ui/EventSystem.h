#pragma once
// Turns the primary pointer into button presses and clicks, once per frame before the
// game's own scripts run.
//
// A press goes to the topmost pointer target under it: canvases from the highest sorting
// order down, and inside a canvas the element drawn last first. A target is an enabled
// Image with raycastTarget or an enabled Button; what it hits is the nearest Button at or
// above the target. When that button cannot take a click, or there is none, the press is
// caught there and nothing below sees it, so a dimmed button or a covering panel never
// lets a press through to what lies behind. A canvas with blocksPointer catches every press
// that its own elements do not.
//
// A click needs the release to land on the same button, still able to take it. One event
// system works per world; further ones stay idle.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace weave {

class Button;
class World;

class EventSystem : public ComponentOf<EventSystem> {
public:
    /// What lies under a point of the screen.
    struct Hit {
        /// Some pointer target or a blocking canvas is there.
        bool onUi = false;
        /// The button that target belongs to, whether or not it can take a click.
        Button* button = nullptr;
    };
    static Hit raycast(World& world, Vec2 screenPixels);

    /// Whether the press still held (or released this frame) began on the UI.
    bool pressBeganOnUi() const { return pressOnUi_; }
    /// The button the held press began on, while it still holds it, or none.
    Button* pressedButton() const;

    int executionOrder() const override { return -1000; }
    void OnDisable() override;
    void Update() override;

private:
    bool isWorking() const;
    void beginPress(Vec2 at);
    void trackHold(Vec2 at);
    void endPress(Vec2 at);
    void releaseButton();

    Ref<Button> pressed_;
    bool pressOnUi_ = false;
};

}  // namespace weave
