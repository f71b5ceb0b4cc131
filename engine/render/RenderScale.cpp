#include "engine/render/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace weave {

namespace {
/// Seconds of drawn frames judged at once: at most one change a second.
constexpr float kWindow = 1;
/// A frame this much longer than the target's still holds it (a display's jitter).
constexpr float kHolding = 1.15f;
/// A frame this much longer than the floor's loses it: 30 a second is a sharp 30, not 27.
constexpr float kLosing = 1.05f;
/// Frames this much shorter than the floor's have room for a step up (40 a second for 30):
/// a step adds about a fifth of the pixels.
constexpr float kRoomy = 0.75f;
/// Each side's step; and how far a step may go for frames this many times too long.
constexpr float kStep = 0.9f;
constexpr float kFarOff = 1.5f;
constexpr float kLongestStep = 0.6f;
/// The share of a second's longest frames left out of its judgement.
constexpr float kOddShare = 0.1f;
/// A frame longer than this is a stall (loading, a hidden page), not the drawing's cost.
constexpr float kStall = 0.25f;
/// Scene pixels up to which 4 samples are cheap enough to try (a 540 x 960 window has half
/// of it); above it the edge filter smooths the scene, for a fraction of the memory.
constexpr float kSampledPixels = 1.0e6f;
/// Ratios this close are the same level.
constexpr float kSame = 0.001f;
}  // namespace

void RenderScale::setPixelRatio(float ratio) {
    pixelRatio_ = ratio > 0 ? ratio : 1;
    if (started_) level_.ratio = std::clamp(level_.ratio, std::min(minRatio, maxRatio()), maxRatio());
}

RenderScale::Level RenderScale::down(Level level, float tooLong) const {
    if (level.sampled) return {level.ratio, false};
    // Far too slow (a start above what the device can draw): most of the way at once, as the
    // cost follows the pixels; else a tenth a side.
    const float step = tooLong > kFarOff ? std::max(kLongestStep, std::sqrt(1 / tooLong)) : kStep;
    return {std::max(std::min(minRatio, maxRatio()), level.ratio * step), false};
}

RenderScale::Level RenderScale::up(Level level) const {
    if (level.ratio < maxRatio() - kSame) return {std::min(maxRatio(), level.ratio / kStep), false};
    return {level.ratio, true};
}

void RenderScale::frame(float realDt, int targetFps) {
    if (mode != Mode::adaptive) return;
    if (!started_) {
        level_ = {std::min(startRatio, maxRatio()), true};
        started_ = true;
    }
    if (!(realDt > 0) || realDt > kStall) return;
    if (windowFrames_ < static_cast<int>(windowDts_.size()))
        windowDts_[static_cast<size_t>(windowFrames_)] = realDt;
    windowTime_ += realDt;
    ++windowFrames_;
    if (windowTime_ < kWindow) return;

    // 1. How the last second's frames ran, without its longest tenth.
    const float target = static_cast<float>(targetFps > 0 ? targetFps : 60);
    const int kept = std::min(windowFrames_, static_cast<int>(windowDts_.size()));
    const int odd = static_cast<int>(static_cast<float>(kept) * kOddShare);
    std::nth_element(windowDts_.begin(), windowDts_.begin() + (kept - odd - 1), windowDts_.begin() + kept);
    float sum = 0;
    for (int i = 0; i < kept - odd; ++i) sum += windowDts_[static_cast<size_t>(i)];
    const float average = sum / static_cast<float>(kept - odd);
    const float seconds = windowTime_;
    windowTime_ = 0;
    windowFrames_ = 0;
    tooSlowFor_ = std::max(0.0f, tooSlowFor_ - seconds);
    const float floor = std::min(floorFps, target);
    const bool holding = average <= kHolding / target;
    const bool slow = average > kLosing / floor;
    const bool farOff = average * floor > kFarOff;
    const bool roomy = holding || average <= kRoomy / floor;
    const bool wasSlow = wasSlow_;
    wasSlow_ = slow;

    // 2. A step up that lost the target (or the floor) goes back; a slow level steps down.
    if (cameUp_ && ((cameHolding_ && !holding) || slow)) {
        tooSlow_ = level_;
        tooSlowFor_ = retryAfter;
        level_ = cameFrom_;
        cameUp_ = false;
        goodTime_ = 0;
        return;
    }
    cameUp_ = false;
    if (slow && (wasSlow || farOff)) {
        level_ = down(level_, average * floor);
        goodTime_ = 0;
        return;
    }
    if (slow) {
        goodTime_ = 0;
        return;
    }
    if (!roomy) {
        goodTime_ = 0;
        return;
    }

    // 3. Room for more long enough: one step up, unless that level lost it lately.
    goodTime_ += seconds;
    const Level next = up(level_);
    if (next == level_ || goodTime_ < upAfter) return;
    if (tooSlowFor_ > 0 && std::abs(next.ratio - tooSlow_.ratio) < kSame && next.sampled == tooSlow_.sampled)
        return;
    cameFrom_ = level_;
    cameUp_ = true;
    cameHolding_ = holding;
    level_ = next;
    goodTime_ = 0;
}

float RenderScale::ratio() const {
    if (mode == Mode::full) return pixelRatio_;
    if (mode == Mode::fixed) return std::min(pixelRatio_, fixedRatio);
    return std::min(pixelRatio_, started_ ? level_.ratio : startRatio);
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
    if (mode == Mode::fixed) return fixedSamples;
    if (started_ && !level_.sampled) return 0;
    int w = 0, h = 0;
    sceneSize(framebufferWidth, framebufferHeight, w, h);
    return static_cast<float>(w) * static_cast<float>(h) <= kSampledPixels ? 4 : 0;
}

}  // namespace weave
