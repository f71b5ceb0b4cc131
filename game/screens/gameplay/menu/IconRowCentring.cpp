/*
 * Slides the icon row sideways so that the midpoint of its shown buttons lies on the row's home
 * position. Update measures that midpoint through shownCentre, then moves the row by the opposite
 * amount, at once the first time and by easing afterwards.
 */
#include "game/screens/gameplay/menu/IconRowCentring.h"

#include <algorithm>
#include <limits>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/RectTransform.h"

bool IconRowCentring::shownCentre(float& centre) const {
    float lo = std::numeric_limits<float>::max(), hi = std::numeric_limits<float>::lowest();
    auto take = [&](const weave::SceneObject& o, float base) {
        const auto* r = o.getComponent<weave::RectTransform>();
        // Skipping buttons off the line keeps them from pulling the centre.
        if (!r || !o.activeSelf() || r->anchoredPosition.y != 0) return;
        lo = std::min(lo, base + r->anchoredPosition.x);
        hi = std::max(hi, base + r->anchoredPosition.x);
    };
    const bool settingsOpen = settingsGroup && settingsGroup->currentState() == settingsShownState;
    const weave::Transform& t = row->transform();
    for (int i = 0; i < t.childCount(); ++i) {
        const weave::SceneObject& o = t.child(i)->sceneObject();
        const auto* r = o.getComponent<weave::RectTransform>();
        if (!r || !o.activeSelf()) continue;
        if (!o.getComponent<weave::Animator>()) {
            take(o, 0);
            continue;
        }
        const bool isSettings = settingsGroup && &o == &settingsGroup->sceneObject();
        // Takes the settings group when it is open and the other group when it is not; with no
        // settings group linked, each active group counts.
        if (isSettings != settingsOpen) continue;
        for (int j = 0; j < o.transform().childCount(); ++j)
            take(o.transform().child(j)->sceneObject(), r->anchoredPosition.x);
    }
    // Nothing was taken, so the bounds still hold their starting extremes.
    if (lo > hi) return false;
    centre = 0.5f * (lo + hi);
    return true;
}

void IconRowCentring::Update() {
    if (!row) return;
    float centre = 0;
    if (!shownCentre(centre)) return;
    if (!placed_) {
        homeX_ = row->anchoredPosition.x;
        shift_ = -centre;
        placed_ = true;
    } else {
        // At rate 14 and 1/60 s a frame covers about 23% of what is left; the cap at 1 stops a
        // long frame from overshooting.
        shift_ += (-centre - shift_) * std::min(1.0f, rate * world().time().unscaledDeltaTime);
    }
    row->anchoredPosition.x = homeX_ + shift_;
}
