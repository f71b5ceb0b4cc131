#include "engine/render/TrailRenderer.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace weave {

void TrailRenderer::Clear() {
    head_ = 0;
    count_ = 0;
    recordedAny_ = false;
}

const TrailRenderer::Point& TrailRenderer::point(std::size_t i) const {
    return ring_[(head_ + i) % ring_.size()];
}

float TrailRenderer::normalizedAge(std::size_t i) const {
    if (time <= 0) return 1;
    double age = world().time().time - point(i).time;
    return clamp01(static_cast<float>(age / time));
}

void TrailRenderer::Update() {
    double now = world().time().time;
    resizeRing();
    dropExpired(now);
    if (emitting) {
        Vec3 here = transform().position();
        // Measured from the last recorded point even after it aged out, so a trail at rest
        // runs out of points instead of keeping one under itself.
        if (!recordedAny_ || distance(lastRecorded_, here) > minVertexDistance) record(here, now);
    }
    if (autodestruct && recordedAny_ && count_ == 0) world().destroy(sceneObject());
}

void TrailRenderer::resizeRing() {
    auto capacity = static_cast<std::size_t>(std::max(1, maxPoints));
    if (ring_.size() == capacity) return;
    // Keep the newest points that still fit, oldest first, turned in place to the front.
    std::size_t keep = std::min(count_, capacity);
    if (!ring_.empty())
        std::rotate(ring_.begin(),
                    ring_.begin() + static_cast<std::ptrdiff_t>((head_ + count_ - keep) % ring_.size()),
                    ring_.end());
    ring_.resize(capacity);
    head_ = 0;
    count_ = keep;
}

void TrailRenderer::dropExpired(double now) {
    while (count_ > 0 && now - point(0).time >= time) {
        head_ = (head_ + 1) % ring_.size();
        --count_;
    }
}

void TrailRenderer::record(Vec3 position, double now) {
    if (count_ == ring_.size()) {
        head_ = (head_ + 1) % ring_.size();
        --count_;
    }
    ring_[(head_ + count_) % ring_.size()] = {position, now};
    ++count_;
    lastRecorded_ = position;
    recordedAny_ = true;
}

}  // namespace weave
