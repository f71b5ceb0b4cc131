/*
 * Closes a row of buttons up to admit one extra, and can keep the shown ones centred. Start
 * records the laid-out positions, and apply works from those records whenever the extra button
 * appears or goes. With centreShown set, keepCentred then runs each frame: it lines up the buttons
 * off the row's line, measures the shown ones and moves the whole row, leaving the members' own
 * positions to apply.
 */
#include "game/screens/gameplay/menu/IconRowFit.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"

void IconRowFit::Start() {
    memberX_.reserve(members.size());
    innerX_.reserve(inner.size());
    for (auto& m : members) memberX_.push_back(m ? m->anchoredPosition.x : 0);
    for (auto& i : inner) innerX_.push_back(i ? i->anchoredPosition.x : 0);
    started_ = true;
}

void IconRowFit::Update() {
    const bool shown = extra && extra->sceneObject().activeSelf();
    // Before Start the recorded positions are empty, and apply indexes them by member, so it has
    // to wait.
    if (started_ && shown != applied_) apply(shown);
    if (centreShown) keepCentred();
}

bool IconRowFit::shownCentre(float& at) const {
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    auto take = [&](const weave::SceneObject& o, float base) {
        const auto* r = o.getComponent<weave::RectTransform>();
        if (!r || !o.activeSelf() || r->anchoredPosition.y != 0) return;
        lo = std::min(lo, base + r->anchoredPosition.x);
        hi = std::max(hi, base + r->anchoredPosition.x);
    };
    for (const auto& m : members) {
        if (!m || !m->sceneObject().activeSelf()) continue;
        const weave::Transform& t = m->transform();
        if (!m->sceneObject().getComponent<weave::Animator>()) {
            // A group counts by its scale, not its active flag, since it hides by shrinking; the
            // swap takes effect as it passes half size.
            take(m->sceneObject(), 0);
        } else if (t.localScale().x > 0.5f) {  // a group, popped in
            for (int j = 0; j < t.childCount(); ++j) take(t.child(j)->sceneObject(), m->anchoredPosition.x);
        }
    }
    if (extra) take(extra->sceneObject(), 0);
    if (lo > hi) return false;
    at = 0.5f * (lo + hi);
    return true;
}

// Puts the right edge of each off-line button under the right edge of the rightmost active button
// on its group's line. It runs every frame because apply rewrites these positions and buttons come
// and go.
void IconRowFit::alignOffTheLine() const {
    for (const auto& m : members) {
        if (!m || !m->sceneObject().getComponent<weave::Animator>()) continue;
        const weave::Transform& t = m->transform();
        float right = std::numeric_limits<float>::lowest();
        for (int j = 0; j < t.childCount(); ++j) {
            const weave::SceneObject& o = t.child(j)->sceneObject();
            const auto* r = o.getComponent<weave::RectTransform>();
            if (r && o.activeSelf() && r->anchoredPosition.y == 0)
                right = std::max(right, r->anchoredPosition.x + 0.5f * r->sizeDelta.x);
        }
        // A group with no active button on the line gives no edge to follow, so its other buttons
        // stay put.
        if (right == std::numeric_limits<float>::lowest()) continue;
        for (int j = 0; j < t.childCount(); ++j) {
            auto* r = t.child(j)->sceneObject().getComponent<weave::RectTransform>();
            if (r && r->anchoredPosition.y != 0) r->anchoredPosition.x = right - 0.5f * r->sizeDelta.x;
        }
    }
}

void IconRowFit::keepCentred() {
    alignOffTheLine();
    auto* row = sceneObject().getComponent<weave::RectTransform>();
    float at = 0;
    if (!row || !shownCentre(at)) return;
    // The first measurement places the row outright and fixes its home; later ones ease towards
    // the target in unscaled time, so the slide ignores the game's time scale.
    if (!centred_) {
        homeX_ = row->anchoredPosition.x;
        shift_ = -at;
        centred_ = true;
    } else {
        shift_ += (-at - shift_) * std::min(1.0f, centreRate * world().time().unscaledDeltaTime);
    }
    row->anchoredPosition.x = homeX_ + shift_;
}

void IconRowFit::apply(bool roomForExtra) {
    applied_ = roomForExtra;
    float scale = 1, shift = 0;
    if (roomForExtra) {
        // One slot more, closed up to fit: the buttons keep their size, the gaps shrink.
        const float span = static_cast<float>(slots) * step;
        // With the extra, the outer button centres lie slots * step apart. For 6 slots of 164 that
        // is 984, but 1040 less one button of 132 leaves 908, so the scale is about 0.923. It
        // never exceeds 1, so a row with room to spare is not stretched.
        scale = span > 0 ? std::min(1.0f, (maxWidth - itemWidth) / span) : 1.0f;
        // Half a closed-up step to the right makes up for the slot added on the left: here about
        // 75.7, which puts the outer centres at 454 either side of the centre.
        shift = step * scale * 0.5f;
        const float firstSlot = centre - 0.5f * static_cast<float>(slots - 1) * step;
        extra->anchoredPosition.x = centre + (firstSlot - step - centre) * scale + shift;
    }
    // Always from the recorded positions, so repeated changes do not add up; with scale 1 and
    // shift 0 this restores the layout.
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i]) members[i]->anchoredPosition.x = centre + (memberX_[i] - centre) * scale + shift;
    // These lie relative to their group, which already carries the shift, so they take the scale
    // alone.
    for (size_t i = 0; i < inner.size(); ++i)
        if (inner[i]) inner[i]->anchoredPosition.x = innerX_[i] * scale;
}
