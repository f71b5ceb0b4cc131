#pragma once
#include <cstdint>

namespace weave {

/// The clocks of one world. Game time stops while the game is paused; real time does not.
struct Time {
    /// Seconds of game time since the world started.
    double time = 0;
    /// Seconds of real time since the world started.
    double realtime = 0;
    /// Seconds of game time of the current frame (clamped to maxDeltaTime).
    float deltaTime = 0;
    /// Seconds of real time of the current frame.
    float unscaledDeltaTime = 0;
    /// Fixed physics step, seconds.
    float fixedDeltaTime = 0.02f;
    /// A stall never advances game time by more than this in one frame.
    float maxDeltaTime = 1.0f / 3.0f;
    /// 0 stops game time (the web page hidden, for instance); 1 runs it.
    float timeScale = 1;
    /// Set while the game is paused: game time, physics and every routine not waiting on
    /// real time stand still, while frames (and so the screens) go on.
    bool paused = false;
    uint64_t frameCount = 0;
};

}  // namespace weave
