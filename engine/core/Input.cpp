/*
 * Turns queued pointer events into per-frame state, applying them in arrival order until a second
 * press or release would land in the same frame. What remains waits for the next sample call.
 */
#include "engine/core/Input.h"

namespace weave {

void Input::queueDown(Vec2 pixels) { queue_.push_back({Kind::Down, pixels}); }
void Input::queueMove(Vec2 pixels) { queue_.push_back({Kind::Move, pixels}); }
void Input::queueUp() { queue_.push_back({Kind::Up, position_}); }

void Input::sample() {
    pressed_ = false;
    released_ = false;
    size_t used = 0;
    for (; used < queue_.size(); ++used) {
        const Event& e = queue_[used];
        if (e.kind == Kind::Move) {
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
    // Only applied events go: for Down, Up, Down, three successive calls take one event each.
    queue_.erase(queue_.begin(), queue_.begin() + static_cast<long>(used));
}

}  // namespace weave
