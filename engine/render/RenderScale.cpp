#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace weave {

namespace {
/// Seconds of frames averaged before each decision.
constexpr float kWindow = 0.5f;
/// A frame this much longer than the target's is running long; this much is holding it.
constexpr float kSlow = 1.3f;
constexpr float kHolding = 1.1f;
/// Each side's step down, and back up.
constexpr float kStep = 0.8f;
/// Seconds at the target before a step up, and before retrying a ratio found too slow.
constexpr float kUpAfter = 3;
constexpr float kRetryAfter = 20;
/// A frame longer than this is a stall (loading, a hidden page), not the drawing's cost.
constexpr float kStall = 0.25f;
/// Scene pixels up to which 4 samples are worth their cost (a 540 x 960 window); above it a
/// buffer has pixels small enough to need none, and samples would cost the most there.
constexpr float kSampledPixels = 0.6e6f;
}  // namespace

void RenderScale::setPixelRatio(float ratio) { pixelRatio_ = ratio > 0 ? ratio : 1; }

void RenderScale::frame(float realDt, int targetFps) {
    if (mode != Mode::adaptive) return;
    if (!started_) {
        ratio_ = maxRatio;
        started_ = true;
    }
    if (!(realDt > 0) || realDt > kStall) return;
    windowTime_ += realDt;
    ++windowFrames_;
    if (windowTime_ < kWindow) return;

    float budget = 1.0f / static_cast<float>(targetFps > 0 ? targetFps : 60);
    float average = windowTime_ / static_cast<float>(windowFrames_);
    float seconds = windowTime_;
    windowTime_ = 0;
    windowFrames_ = 0;
    if (average > kSlow * budget) {
        if (ratio_ > minRatio) tooSlow_ = ratio_;
        ratio_ = std::max(minRatio, ratio_ * kStep);
        goodTime_ = 0;
        return;
    }
    if (average > kHolding * budget) {
        goodTime_ = 0;
        return;
    }
    goodTime_ += seconds;
    float up = std::min(maxRatio, ratio_ / kStep);
    bool knownSlow = tooSlow_ > 0 && up >= tooSlow_ * 0.999f;
    if (up > ratio_ && goodTime_ >= (knownSlow ? kRetryAfter : kUpAfter)) {
        ratio_ = up;
        goodTime_ = 0;
    }
}

float RenderScale::ratio() const {
    if (mode == Mode::full) return pixelRatio_;
    return std::min(pixelRatio_, started_ ? ratio_ : maxRatio);
}

void RenderScale::sceneSize(int framebufferWidth, int framebufferHeight, int& width, int& height) const {
    float share = std::min(1.0f, ratio() / pixelRatio_);
    width = std::max(1, static_cast<int>(std::lround(static_cast<float>(framebufferWidth) * share)));
    height = std::max(1, static_cast<int>(std::lround(static_cast<float>(framebufferHeight) * share)));
    width = std::min(width, std::max(1, framebufferWidth));
    height = std::min(height, std::max(1, framebufferHeight));
}

int RenderScale::samples(int framebufferWidth, int framebufferHeight) const {
    if (mode == Mode::full) return 4;
    float share = std::min(1.0f, maxRatio / pixelRatio_);
    float pixels =
        static_cast<float>(framebufferWidth) * static_cast<float>(framebufferHeight) * share * share;
    return pixels <= kSampledPixels ? 4 : 0;
}

}  // namespace weave
