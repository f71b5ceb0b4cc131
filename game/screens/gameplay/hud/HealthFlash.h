#pragma once
// A hit felt: when a hit costs health the bar flashes and a phone buzzes. It hears the
// bar's updates (healthBarUpdated): only a drop at the same maximum is a hit, since a run's
// start and a revive set the bar to full and a heal raises it.
//
// The component sits on the canvas root, which stays active, so a flash outlives nothing it
// should not; its image lies over the health bar (HealthFlashLayout.cpp).

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

struct GameplayCanvas;

namespace weave {
class Image;
class Transform;
}  // namespace weave

class HealthFlash : public weave::ComponentOf<HealthFlash> {
public:
    /// Over the health bar; shown only while it flashes.
    weave::Link<weave::Image> healthFlashImg{this};

    weave::Routine FlashingHealthBar();

    void OnEnable() override;
    void OnDisable() override;

private:
    void feelHit(float maxHealth, float currentHealth);

    /// The last values the bar was given.
    float shownMaxHealth_ = -1, shownHealth_ = -1;
};

/// The flash over the health bar's back `healthBarBack`.
void layOutHealthFlash(GameplayCanvas& s, weave::Transform& healthBarBack);
