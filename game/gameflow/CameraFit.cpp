/*
 * Turns the screen's aspect into a camera height and pitch by blending kPlacements, then sets the
 * horizontal angle needed to keep viewEdge in sight. Start fits once, and Update fits again when
 * the aspect differs from fittedAspect_. Both find the Camera before calling fit, which needs one
 * on the same object.
 */
#include "game/gameflow/CameraFit.h"

#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"

CameraFit::Placement CameraFit::placementFor(float aspect) {
    const Placement* first = std::begin(kPlacements);
    const Placement* last = std::end(kPlacements) - 1;
    if (aspect <= first->aspect) return *first;
    if (aspect >= last->aspect) return *last;
    for (const Placement* p = first; p != last; ++p) {
        const Placement& a = p[0];
        const Placement& b = p[1];
        if (aspect > b.aspect) continue;
        // Aspect 0.78125 lies halfway between 0.5625 and 1, giving height 17.5 and pitch 25.5.
        float t = (aspect - a.aspect) / (b.aspect - a.aspect);
        return {aspect, weave::lerp(a.height, b.height, t), weave::lerp(a.pitch, b.pitch, t)};
    }
    return *last;
}

void CameraFit::Start() {
    if (auto* camera = sceneObject().getComponent<weave::Camera>()) fit(camera->aspect());
}

void CameraFit::Update() {
    auto* camera = sceneObject().getComponent<weave::Camera>();
    if (camera && camera->aspect() != fittedAspect_) fit(camera->aspect());
}

void CameraFit::fit(float aspect) {
    fittedAspect_ = aspect;
    const Placement place = placementFor(aspect);
    weave::Transform& t = transform();
    weave::Vec3 at = t.position();
    at.y = place.height;
    t.setPosition(at);
    t.setEulerAngles({place.pitch, 0, 0});

    auto* camera = sceneObject().getComponent<weave::Camera>();
    camera->fieldOfView = fieldOfView;
    // The horizontal angle that reaches the walls beside the car from here.
    const float pitch = place.pitch * weave::kDeg2Rad;
    const weave::Vec3 forward{0, -std::sin(pitch), std::cos(pitch)};
    const weave::Vec3 toEdge = viewEdge - weave::Vec3{offset.x, place.height, offset.z};
    // Sideways distance over depth along the tilted view is the tangent of half the angle, hence
    // the doubling.
    camera->minHorizontalFieldOfView =
        2.0f * std::atan(toEdge.x / weave::dot(toEdge, forward)) * weave::kRad2Deg;
}
