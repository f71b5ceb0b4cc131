#pragma once
// Makes the desktop's mouse and keyboard into the game's one primary pointer.
//
// The mouse is the pointer (touch screens reach us as the mouse too: GLFW 3.3 has no touch
// events, and X turns the first touch into pointer events). The steering keys stand in for a
// finger when the mouse is not down: Left or A holds the left half of the screen (25 % of the
// width, mid-height), Right or D the right half (75 %). With both sides held, the one pressed
// last wins, and letting it go hands the pointer to the other. A mouse press takes over from
// the keys; when the mouse lets go while a key is still held, the key holds again.
//
// Positions are framebuffer pixels from the bottom-left, as Input wants them.

#include <cstdint>

#include "engine/core/Math.h"

namespace weave {

class Input;

class PointerMixer {
public:
    enum class Side : uint8_t { Left, Right };

    explicit PointerMixer(Input& input) : input_(input) {}

    /// A cursor position in window coordinates (origin top-left, screen units) as
    /// framebuffer pixels from the bottom-left; the two sizes differ on scaled displays.
    static Vec2 toFramebuffer(double cursorX, double cursorY, int windowWidth, int windowHeight,
                              int framebufferWidth, int framebufferHeight);

    /// Framebuffer size in pixels; a held key follows it.
    void setScreenSize(int width, int height);
    void mouseDown(Vec2 pixels);
    void mouseMove(Vec2 pixels);
    void mouseUp();
    /// `key` tells keys of one side apart (Left and A), so that either may be let go first.
    void keyDown(Side side, int key);
    void keyUp(Side side, int key);
    /// Lets everything go (the window lost focus).
    void releaseAll();

private:
    static constexpr int kMaxKeys = 4;
    struct HeldKey {
        int key = 0;
        Side side = Side::Left;
        /// Order of pressing; 0 when the slot is free.
        uint32_t order = 0;
    };

    /// The key pressed last among those held, or null.
    const HeldKey* activeKey() const;
    Vec2 keyPosition(Side side) const;
    /// Brings the pointer to where the keys say it should be, when the mouse is up.
    void followKeys();

    Input& input_;
    int width_ = 0, height_ = 0;
    bool mouseHeld_ = false;
    HeldKey keys_[kMaxKeys];
    uint32_t nextOrder_ = 1;
    /// What the pointer is doing because of the keys: nothing, or holding a side.
    bool keyHolding_ = false;
    Side keySide_ = Side::Left;
};

}  // namespace weave
