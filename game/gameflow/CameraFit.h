#pragma once
// Places the gameplay camera for the screen's shape: on a tall phone the road, not the sky,
// fills the screen, with the car low and the traffic ahead big; landscape keeps the view it
// was designed on. Chosen when the scene is laid out and again whenever the shape changes.
//
// Only the camera's height, pitch and field of view change, never its z: the follow camera
// measured its distance to the car along z and keeps moving along z alone.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace weave {
class Camera;
}

class CameraFit : public weave::ComponentOf<CameraFit> {
public:
    /// Where the camera stands at one screen shape.
    struct Placement {
        /// Screen width over height.
        float aspect;
        /// World units above the road.
        float height;
        /// Degrees down from level.
        float pitch;
    };
    /// From tall to wide; shapes between two rows blend them, shapes beyond the ends take the
    /// end's.
    static constexpr Placement kPlacements[] = {
        // Upright phones: high enough that the car stays in the lowest third while the
        // follow camera trails it at speed, steep enough that the road fills the top.
        {0.5625f, 24, 31},
        {1.0f, 11, 20},  // square and wider: the landscape view
    };
    /// Vertical, degrees; widened where the walls beside the car would leave the screen.
    float fieldOfView = 60;
    /// What stays in view across on every shape: the middle of either wall's top beside the
    /// rear of the car, measured from the car's start.
    weave::Vec3 viewEdge{};
    /// The camera's x and z from the car's start, which the fit leaves alone.
    weave::Vec3 offset{};

    static Placement placementFor(float aspect);

    void Start() override;
    void Update() override;

private:
    void fit(float aspect);

    float fittedAspect_ = -1;
};
