#pragma once
// The primary pointer: the mouse or the first touch. Backends queue raw events at any
// time; the world samples them once per frame, so "pressed this frame" and "released
// this frame" each last exactly one frame, and a tap shorter than a frame still shows as
// one frame held and a release on the next.
//
// Other fingers never move the primary pointer, but a tap of one (down and up, barely moving)
// is queued as a Tap: it presses the button it lands on and nothing else, so a player whose
// steering thumb is still down can tap Revive with another finger.
//
// While a recorded run plays back, the backends' events are held apart (the player's own
// finger must not steer the replay) and only their last tap is kept, for the replay's own
// buttons; the game then reads the recorded events.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace weave {

class Input {
public:
    enum class Kind : uint8_t { Down, Move, Up, Tap };
    struct Event {
        Kind kind;
        Vec2 pos;
    };

    /// Room for a frame's worth of pointer events, so the first press of a run allocates nothing.
    Input() {
        queue_.reserve(kQueueRoom);
        taps_.reserve(kTapRoom);
    }

    // Backend side. Positions are pixels from the bottom-left corner of the screen.
    void queueDown(Vec2 pixels);
    void queueMove(Vec2 pixels);
    void queueUp();
    /// A tap of a finger other than the primary pointer, where it lifted.
    void queueTap(Vec2 pixels);

    /// Applies queued events for the new frame.
    void sample();

    // Game side.
    bool pointerPressedThisFrame() const { return pressed_; }
    bool pointerHeld() const { return held_; }
    bool pointerReleasedThisFrame() const { return released_; }
    Vec2 pointerPosition() const { return position_; }
    /// Where other fingers tapped this frame, for the buttons only.
    const std::vector<Vec2>& tapsThisFrame() const { return taps_; }

    // Recording and playing back.
    /// The events queued since the last sample, in order.
    template <class F>
    void forEachNewEvent(F&& f) const {
        for (size_t i = carried_; i < queue_.size(); ++i) f(queue_[i]);
    }
    /// From now on the backends' events are held apart; false gives them back to the game.
    void holdLive(bool hold);
    bool holdingLive() const { return holdLive_; }
    /// Every event still queued, carried or new.
    template <class F>
    void forEachQueued(F&& f) const {
        for (const Event& e : queue_) f(e);
    }
    /// Forgets the queue and takes up a recorded pointer: held or not, and where.
    void resetTo(bool held, Vec2 position);
    /// A recorded event, queued as a backend would.
    void queueRecorded(const Event& e) { queue_.push_back(e); }
    /// Where the player's own finger last pressed while held apart; true once per press.
    bool takeLiveTap(Vec2& where);

private:
    static constexpr size_t kQueueRoom = 32;
    static constexpr size_t kTapRoom = 8;
    void queue(Kind kind, Vec2 pos);

    std::vector<Event> queue_;
    std::vector<Vec2> taps_;
    /// Events left from an earlier frame at the front of the queue.
    size_t carried_ = 0;
    bool pressed_ = false, held_ = false, released_ = false;
    Vec2 position_;
    bool holdLive_ = false;
    bool liveTap_ = false;
    Vec2 liveTapAt_;
};

}  // namespace weave
