#pragma once
// Keeps the window at the game's target frame rate.
//
// Vsync does the pacing where it works: the swap interval is the number of display refreshes
// per game frame (2 for 30 fps on a 60 Hz display). Some displays swap at once whatever the
// interval (a virtual X server, a driver with vsync forced off): the pacer watches the time
// between swaps, and when frames come well faster than the interval allows, it starts waiting
// out each frame's remaining time itself, from then on.

namespace weave {

class FramePacer {
public:
    /// Display refreshes per frame for `targetFps` (<= 0: the display's own rate).
    static int swapInterval(int targetFps, double displayHz);

    /// Starts pacing afresh (at start, or when the target or display changes).
    void reset(int targetFps, double displayHz);
    /// Call right after each swap, with the time in seconds; returns the time until which to
    /// wait before the next frame (`now` or earlier: no wait).
    double afterSwap(double now);
    /// Whether the pacer waits itself (vsync found not to pace, or not able to hit the target).
    bool limiting() const { return limiting_; }
    int targetFps() const { return targetFps_; }

private:
    /// Frames measured before judging vsync.
    static constexpr int kProbeFrames = 30;

    int targetFps_ = 0;
    /// Seconds per frame at the target.
    double period_ = 1.0 / 60;
    /// Seconds per frame that vsync gives at the chosen swap interval.
    double vsyncPeriod_ = 1.0 / 60;
    bool limiting_ = false;
    int probed_ = 0;
    double probeStart_ = 0;
    double deadline_ = 0;
    bool hasDeadline_ = false;
};

}  // namespace weave
