#pragma once
// The name of the vehicle at the centre of the character screen's row, under it: the one the
// row stands on, or is snapping to. Sideways it shares one line under the car with the Unlock
// or Select button: it ends left of the middle where the button starts right of it, and
// stands in the middle when neither button shows (a locked car the balance cannot pay for).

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

    /// Sideways, reference pixels from the middle: the name's box when a button stands beside
    /// it, the button's centre at minus this.
    static constexpr float kBesideButtonX = -310;

    void Update() override;
};

/// Sideways, reference pixels above the bottom: the line of the name and the buttons, under
/// the stage's pad and over the banner, clear of the cars on either side.
inline constexpr float kLandscapeCarActionsY = 255;

/// Lays the name out under the row, above the Unlock and Select buttons, on the screen's
/// canvas `canvas`.
void layOutCarName(weave::World& world, weave::Transform& canvas, CharacterScroller& scroller);
