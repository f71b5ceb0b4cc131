#include "engine/backends/desktop/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace weave {

namespace {
/// Assumed when the display does not say.
constexpr double kDefaultHz = 60;

double rateOf(double displayHz) { return displayHz > 0 ? displayHz : kDefaultHz; }
}  // namespace

int FramePacer::swapInterval(int targetFps, double displayHz) {
    if (targetFps <= 0) return 1;
    return std::max(1, static_cast<int>(std::lround(rateOf(displayHz) / targetFps)));
}

void FramePacer::reset(int targetFps, double displayHz) {
    targetFps_ = targetFps;
    double hz = rateOf(displayHz);
    period_ = targetFps > 0 ? 1.0 / targetFps : 1.0 / hz;
    // Vsync paces at whole refreshes: that frame time is what the swaps are judged against.
    vsyncPeriod_ = swapInterval(targetFps, hz) / hz;
    // A target between two whole refresh counts (45 fps at 60 Hz) needs waiting from the start.
    limiting_ = period_ > vsyncPeriod_ * 1.05;
    probed_ = 0;
    probeStart_ = 0;
    hasDeadline_ = false;
}

double FramePacer::afterSwap(double now) {
    if (!limiting_) {
        // Judge vsync over a run of frames: one slow or fast frame says nothing.
        if (probed_ == 0) probeStart_ = now;
        if (++probed_ <= kProbeFrames) return now;
        double average = (now - probeStart_) / kProbeFrames;
        probed_ = 0;
        if (average >= 0.75 * vsyncPeriod_) return now;
        limiting_ = true;
    }
    if (!hasDeadline_) deadline_ = now;
    hasDeadline_ = true;
    deadline_ += period_;
    // Far behind (a stall, a slow frame): start counting from now rather than rushing.
    if (deadline_ < now - period_) deadline_ = now;
    return deadline_;
}

}  // namespace weave
