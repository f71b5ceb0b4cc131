#include "game/screens/gameplay/menu/IconRowFit.h"

#include <algorithm>

#include "engine/core/SceneObject.h"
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
    if (started_ && shown != applied_) apply(shown);
}

void IconRowFit::apply(bool roomForExtra) {
    applied_ = roomForExtra;
    float scale = 1, shift = 0;
    if (roomForExtra) {
        // One slot more, closed up to fit: the buttons keep their size, the gaps shrink.
        const float span = static_cast<float>(slots) * step;
        scale = span > 0 ? std::min(1.0f, (maxWidth - itemWidth) / span) : 1.0f;
        shift = step * scale * 0.5f;
        const float firstSlot = centre - 0.5f * static_cast<float>(slots - 1) * step;
        extra->anchoredPosition.x = centre + (firstSlot - step - centre) * scale + shift;
    }
    for (size_t i = 0; i < members.size(); ++i)
        if (members[i]) members[i]->anchoredPosition.x = centre + (memberX_[i] - centre) * scale + shift;
    for (size_t i = 0; i < inner.size(); ++i)
        if (inner[i]) inner[i]->anchoredPosition.x = innerX_[i] * scale;
}
