#pragma once
#include <cstdint>

#include "engine/core/Math.h"

namespace weave {

enum class Ease : uint8_t { Linear, InQuad, OutQuad, InOutQuad, OutBack };

/// Eased progress for a linear progress t in 0..1 (OutBack overshoots a little on the way).
float applyEase(Ease ease, float t);

/// One named state of an Animator: a short tween of any of the anchored position, the
/// scale and the z rotation of its object. Tracks that are off are left alone.
struct AnimatorState {
    AnimatorState() = default;
    explicit AnimatorState(float seconds, Ease easing = Ease::OutQuad) : duration(seconds), ease(easing) {}

    /// Seconds of game time; 0 jumps straight to the end values.
    float duration = 0.25f;
    Ease ease = Ease::OutQuad;

    bool animatesPosition = false;
    /// Anchored positions, reference pixels.
    Vec2 fromPosition, toPosition;
    bool animatesScale = false;
    Vec2 fromScale{1, 1}, toScale{1, 1};
    bool animatesRotation = false;
    /// Degrees about z, counter-clockwise; turns past 360 spin more than once.
    float fromRotation = 0, toRotation = 0;

    AnimatorState& position(Vec2 from, Vec2 to) {
        animatesPosition = true;
        fromPosition = from;
        toPosition = to;
        return *this;
    }
    AnimatorState& scale(Vec2 from, Vec2 to) {
        animatesScale = true;
        fromScale = from;
        toScale = to;
        return *this;
    }
    AnimatorState& rotation(float from, float to) {
        animatesRotation = true;
        fromRotation = from;
        toRotation = to;
        return *this;
    }
};

}  // namespace weave
