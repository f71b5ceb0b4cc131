/*
 * Plays named tweens by writing interpolated values straight into the object's transforms. Play
 * picks a state by name, rewinds the clock and writes the first pose at once, then Update advances
 * the clock and writes each later pose through applyAt. The current state is held as an index,
 * which stays valid because states are replaced in place or appended.
 */
#include "engine/ui/Animator.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"

namespace weave {

namespace {
const std::string kNoState;
Vec2 lerp2(Vec2 a, Vec2 b, float t) { return {lerp(a.x, b.x, t), lerp(a.y, b.y, t)}; }
}  // namespace

float applyEase(Ease ease, float t) {
    t = clamp01(t);
    switch (ease) {
        case Ease::Linear: return t;
        case Ease::InQuad: return t * t;
        case Ease::OutQuad: return t * (2 - t);
        case Ease::InOutQuad: return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        // Passes 1 before settling: at t = 0.5, u is -0.5 and the result is about 1 - 0.338 +
        // 0.425 = 1.088.
        case Ease::OutBack: {
            constexpr float k = 1.70158f;
            float u = t - 1;
            return 1 + (k + 1) * u * u * u + k * u * u;
        }
    }
    return t;
}

void Animator::addState(std::string name, AnimatorState state) {
    if (int i = find(name); i >= 0) {
        states_[static_cast<size_t>(i)].second = state;
        return;
    }
    states_.emplace_back(std::move(name), state);
}

int Animator::find(const std::string& name) const {
    for (size_t i = 0; i < states_.size(); ++i)
        if (states_[i].first == name) return static_cast<int>(i);
    return -1;
}

void Animator::Play(const std::string& stateName) {
    int i = find(stateName);
    if (i < 0) return;
    current_ = i;
    elapsed_ = 0;
    // A state without duration never starts playing; applyAt(1) below writes its end values
    // immediately.
    playing_ = states_[static_cast<size_t>(i)].second.duration > 0;
    applyAt(playing_ ? 0.0f : 1.0f);
}

const std::string& Animator::currentState() const {
    return current_ >= 0 ? states_[static_cast<size_t>(current_)].first : kNoState;
}

float Animator::normalizedTime() const {
    if (current_ < 0) return 0;
    float d = states_[static_cast<size_t>(current_)].second.duration;
    // The zero-duration case counts as finished, which also avoids dividing by zero.
    return d > 0 ? clamp01(elapsed_ / d) : 1.0f;
}

void Animator::Update() {
    if (!playing_) return;
    elapsed_ += world().time().deltaTime;
    float t = normalizedTime();
    // Cleared before the last write, so the end pose is applied once and later frames leave the
    // transform to other code.
    if (t >= 1) playing_ = false;
    applyAt(t);
}

void Animator::applyAt(float progress) {
    const AnimatorState& s = states_[static_cast<size_t>(current_)].second;
    // The end skips the easing formula so that the final pose is not off by rounding.
    float k = progress >= 1 ? 1.0f : applyEase(s.ease, progress);
    Transform& t = transform();
    if (s.animatesPosition)
        if (auto* rect = sceneObject().getComponent<RectTransform>())
            rect->anchoredPosition = lerp2(s.fromPosition, s.toPosition, k);
    if (s.animatesScale) {
        Vec2 v = lerp2(s.fromScale, s.toScale, k);
        t.setLocalScale({v.x, v.y, t.localScale().z});
    }
    // The angle is interpolated rather than the quaternion, so going from 0 to 720 really makes
    // two turns.
    if (s.animatesRotation)
        t.setLocalRotation(Quat::axisAngle({0, 0, 1}, lerp(s.fromRotation, s.toRotation, k)));
}

}  // namespace weave
