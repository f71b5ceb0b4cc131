#pragma once
// Turns the page's touches and mouse into the engine's one primary pointer.
//
// The primary pointer is the first finger down while no other pointer is held. Later fingers
// are ignored for as long as it stays: they neither move it nor release it, so holding the
// left half and tapping with a second finger still steers left. When the primary finger
// lifts, no finger that is still resting takes over (it would steer without being pressed
// again); the next finger down becomes the primary. A later finger that lifts close to where
// it went down is a tap (Input::queueTap): it presses a button there, say Revive while the
// steering thumb still rests, and never steers. The mouse is the primary pointer only
// while no finger is: a desktop browser with a touch screen does not get both.
//
// Positions arrive in CSS pixels from the canvas's top-left corner and are queued in
// framebuffer pixels from the bottom-left, as Input expects. Touch handlers prevent the
// browser's default, which also stops the mouse events it would synthesise after a tap.

#include "engine/core/Math.h"

namespace weave {

class Input;

class PointerTracker {
public:
    explicit PointerTracker(Input& input) : input_(input) {}

    /// The canvas's size on the page (CSS pixels) and its framebuffer (device pixels).
    void setViewport(double cssWidth, double cssHeight, int framebufferWidth, int framebufferHeight);

    // One call per finger that changed; `cssX`/`cssY` from the canvas's top-left.
    void touchStart(long id, double cssX, double cssY);
    void touchMove(long id, double cssX, double cssY);
    /// A lifted finger.
    void touchEnd(long id);
    /// A finger the browser took back (a gesture of its own): it lets go, and taps nothing.
    void touchCancel(long id);

    void mouseDown(double cssX, double cssY);
    void mouseMove(double cssX, double cssY);
    void mouseUp();

    /// Lets go of whatever is held (the page lost focus or was hidden).
    void releaseAll();

    /// Registers the page's event handlers on the canvas (and the window, for the mouse
    /// released outside it).
    void attach(const char* canvasSelector);

private:
    Vec2 toPixels(double cssX, double cssY) const;

    Input& input_;
    double cssWidth_ = 1, cssHeight_ = 1;
    int fbWidth_ = 1, fbHeight_ = 1;
    bool touchHeld_ = false;
    long touchId_ = 0;
    bool mouseHeld_ = false;
    /// Fingers down besides the primary one, where they went down (CSS pixels).
    struct OtherFinger {
        long id = 0;
        double x = 0, y = 0;
        bool down = false;
    };
    static constexpr int kOtherFingers = 4;
    OtherFinger others_[kOtherFingers];
};

}  // namespace weave
