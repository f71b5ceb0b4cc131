#pragma once
// Moves the gameplay camera forward along world z with the vehicle while playing, keeping
// the distance measured before the first frame, with critically damped smoothing so that
// it trails a little as the vehicle speeds up. x, y and rotation stay as the scene set them.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class CameraController : public weave::ComponentOf<CameraController> {
public:
    /// Seconds; 0.0001 is used when it is 0 or below.
    float smoothTime = 0.15f;
    /// Running velocity of the smoothing, world units per second; never reset.
    weave::Vec3 velocity{};
    /// Distance along z to the vehicle, measured before the first frame.
    float originalZDistance = 0;

    void Start() override;
    void Update() override;

    /// One critically damped step from `current` towards `target`, no speed limit.
    static weave::Vec3 SmoothDamp(weave::Vec3 current, weave::Vec3 target, weave::Vec3& velocity,
                                  float smoothTime, float dt);
};
