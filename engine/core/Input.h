#pragma once
// The primary pointer: the mouse or the first touch. Backends queue raw events at any
// time; the world samples them once per frame, so "pressed this frame" and "released
// this frame" each last exactly one frame, and a tap shorter than a frame still shows as
// one frame held and a release on the next.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace weave {

class Input {
public:
    /// Room for a frame's worth of pointer events, so the first press of a run allocates nothing.
    Input() { queue_.reserve(kQueueRoom); }

    // Backend side. Positions are pixels from the bottom-left corner of the screen.
    void queueDown(Vec2 pixels);
    void queueMove(Vec2 pixels);
    void queueUp();

    /// Applies queued events for the new frame.
    void sample();

    // Game side.
    bool pointerPressedThisFrame() const { return pressed_; }
    bool pointerHeld() const { return held_; }
    bool pointerReleasedThisFrame() const { return released_; }
    Vec2 pointerPosition() const { return position_; }

private:
    static constexpr size_t kQueueRoom = 32;
    enum class Kind : uint8_t { Down, Move, Up };
    struct Event {
        Kind kind;
        Vec2 pos;
    };
    std::vector<Event> queue_;
    bool pressed_ = false, held_ = false, released_ = false;
    Vec2 position_;
};

}  // namespace weave
