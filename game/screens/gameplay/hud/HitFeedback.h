#pragma once
// A hit you can see: when a hit costs health, the amount lost rises from the car ("−7"), the
// screen's edges flash red and the view shakes for a fraction of a second. The shake moves
// only the drawn picture (Camera::viewOffset), never the camera's transform, which the follow
// camera owns. With "Reduce motion" on there is neither shake nor flash; the number still
// shows.
//
// It hears the bar's updates (healthBarUpdated) as the health flash does: only a drop at the
// same maximum is a hit. The component sits on the canvas root; the number and the flash lie
// on the heads-up display (HitFeedbackLayout.cpp). A pause ends what still shows of a hit.

#include "engine/core/Component.h"
#include "engine/core/Link.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

struct GameplayCanvas;

namespace weave {
class Image;
class Label;
class RectTransform;
class Transform;
}  // namespace weave

class HitFeedback : public weave::ComponentOf<HitFeedback> {
public:
    /// The amount lost; its rectangle is placed over the car while it rises.
    weave::Link<weave::Label> hitAmountTxt{this};
    /// Stretched over the screen; shown only while it flashes.
    weave::Link<weave::Image> hitEdgeImg{this};
    /// The number's colour at full strength; it fades from there.
    weave::Color amountColor{1, 1, 1, 1};
    /// Seconds the number rises for, and reference pixels it rises by.
    float riseTime = 0.8f;
    float riseHeight = 170;
    /// Seconds of the edge flash and of the shake.
    float flashTime = 0.35f;
    float shakeTime = 0.25f;
    /// Largest shift of the picture, as a fraction of the screen's shorter side.
    float shakeAmplitude = 0.012f;

    weave::Routine RisingAmount(float amount);
    weave::Routine FlashingEdges();
    weave::Routine Shaking();

    void OnEnable() override;
    void OnDisable() override;

private:
    void feelHit(float maxHealth, float currentHealth);
    /// Puts the number's rectangle over the car, `rise` reference pixels up; false when the
    /// car is not in front of the camera.
    bool placeOverCar(float rise);
    void stopShake();
    /// Ends whatever of the hit still shows, at once (the run pauses).
    void finishNow();

    float shownMaxHealth_ = -1, shownHealth_ = -1;
    weave::RoutineHandle rising_, flashing_, shaking_;
};

/// The number and the edge flash, on the heads-up display `hud`.
void layOutHitFeedback(GameplayCanvas& s, weave::Transform& hud);
