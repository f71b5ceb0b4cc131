#pragma once
// The view the scene is drawn from, and the conversions between world, viewport and screen.
//
// The camera looks down its object's +z with +y up; its object's scale is ignored. Viewport
// points run 0..1 from the bottom-left corner of the screen, screen points are pixels from the
// same corner, and z is the distance in front of the camera in world units. The aspect comes
// from the platform's screen size on every call, so a resized window needs no notice.
//
// main() reads the world's list of enabled cameras, in the order they were enabled; the tag
// is checked at the call, so retagging needs no notice either.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace weave {

class Camera : public ComponentOf<Camera> {
public:
    /// Vertical, degrees.
    float fieldOfView = 60;
    /// Horizontal, degrees: on a screen too narrow for it at `fieldOfView`, the vertical angle
    /// widens until this much is in view across. 0 keeps `fieldOfView` on every shape.
    float minHorizontalFieldOfView = 0;
    /// World units in front of the camera.
    float nearClip = 0.3f;
    float farClip = 1000;
    /// What the screen is cleared to before drawing (the sky behind the fog).
    Color backgroundColor{0.53f, 0.75f, 0.92f, 1};
    /// Shifts the drawn picture by these fractions of the screen's width and height (a view
    /// shake). Only drawing sees it: the transform and the conversions below ignore it.
    Vec2 viewOffset{};

    /// Screen width over height; 1 while the screen has no size.
    float aspect() const;
    /// The vertical angle drawn with on a screen of this aspect (or the current one), degrees.
    float verticalFieldOfView(float aspect) const;
    float verticalFieldOfView() const { return verticalFieldOfView(aspect()); }
    /// World to camera space (+z ahead).
    Mat4 viewMatrix() const;
    /// Camera space to clip space, depth mapped to -1..1.
    Mat4 projectionMatrix() const;

    /// x, y in 0..1 from the bottom-left; z in world units ahead. Behind the camera z is
    /// negative and x, y are mirrored through the centre, as the projection gives them:
    /// check z before placing anything there.
    Vec3 WorldToViewportPoint(Vec3 world) const;
    /// As WorldToViewportPoint, with x, y in pixels from the bottom-left.
    Vec3 WorldToScreenPoint(Vec3 world) const;
    /// Pixels from the bottom-left to 0..1; z is kept.
    Vec3 ScreenToViewportPoint(Vec3 screen) const;

    /// The first enabled camera of `world` whose object is tagged "MainCamera".
    static Camera* main(const World& world);
};

}  // namespace weave
