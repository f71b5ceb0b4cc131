#pragma once
// The name of the vehicle at the centre of the character screen's row, under it: the one the
// row stands on, or is snapping to.

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Object.h"

namespace weave {
class Label;
class World;
class Transform;
}  // namespace weave

class CharacterScroller;

class CarNameLabel : public weave::ComponentOf<CarNameLabel> {
public:
    weave::Link<CharacterScroller> scroller{this};
    weave::Link<weave::Label> nameTxt{this};

    void Update() override;
};

/// Lays the name out under the row, above the Unlock and Select buttons, on the screen's
/// canvas `canvas`.
void layOutCarName(weave::World& world, weave::Transform& canvas, CharacterScroller& scroller);
