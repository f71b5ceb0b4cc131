/*
 * Turns pointer events queued at any time into one settled state per frame. sample applies the
 * queue in order until a second press or release would fall in the same frame, and the rest wait
 * for the next call. While live input is held apart, backend events bypass the queue and only the
 * latest press or tap is remembered, until takeLiveTap collects it.
 */
#include "engine/core/Input.h"

namespace weave {

void Input::queue(Kind kind, Vec2 pos) {
    if (!holdLive_) {
        queue_.push_back({kind, pos});
        return;
    }
    if (kind == Kind::Down || kind == Kind::Tap) {
        liveTap_ = true;
        liveTapAt_ = pos;
    }
}

void Input::queueDown(Vec2 pixels) { queue(Kind::Down, pixels); }
void Input::queueMove(Vec2 pixels) { queue(Kind::Move, pixels); }
void Input::queueUp() { queue(Kind::Up, position_); }
void Input::queueTap(Vec2 pixels) { queue(Kind::Tap, pixels); }

void Input::holdLive(bool hold) {
    holdLive_ = hold;
    liveTap_ = false;
}

void Input::resetTo(bool held, Vec2 position) {
    queue_.clear();
    taps_.clear();
    carried_ = 0;
    held_ = held;
    position_ = position;
    pressed_ = released_ = false;
}

bool Input::takeLiveTap(Vec2& where) {
    if (!liveTap_) return false;
    liveTap_ = false;
    where = liveTapAt_;
    return true;
}

void Input::sample() {
    pressed_ = false;
    released_ = false;
    taps_.clear();
    size_t used = 0;
    // With the pointer up and Down, Move, Up queued, this call applies two events and stops with
    // used at 2; the Up stays as the one carried event and is applied by the next call.
    for (; used < queue_.size(); ++used) {
        const Event& e = queue_[used];
        if (e.kind == Kind::Tap) {
            // The primary pointer's state is not touched: a tap never steers.
            if (taps_.size() < taps_.capacity()) taps_.push_back(e.pos);
        } else if (e.kind == Kind::Move) {
            position_ = e.pos;
        } else if (e.kind == Kind::Down) {
            if (pressed_ || released_) break;  // keep one transition per frame
            if (!held_) {
                pressed_ = true;
                held_ = true;
            }
            position_ = e.pos;
        } else {
            if (pressed_ || released_) break;
            if (held_) {
                released_ = true;
                held_ = false;
            }
        }
    }
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(used));
    carried_ = queue_.size();
}

}  // namespace weave
