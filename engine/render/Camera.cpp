/*
 * Builds the camera's matrices and converts points between world, viewport and screen pixels.
 * World points go through viewMatrix() and projectionMatrix() in WorldToViewportPoint(), and
 * WorldToScreenPoint() only scales that result. The projection takes its angle from
 * verticalFieldOfView(), which in turn depends on aspect().
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Platform.h"

namespace weave {

namespace {
/// Closer than this to the camera's plane the perspective divide would blow up.
constexpr float kMinDepth = 1e-6f;
/// A perspective view stops short of a half turn.
constexpr float kMaxAngle = 170;
}  // namespace

float Camera::aspect() const {
    Platform& p = world().platform();
    int w = p.screenWidth(), h = p.screenHeight();
    // The fallback keeps a zero height out of this division and a zero aspect out of
    // verticalFieldOfView(), which divides by it.
    return (w > 0 && h > 0) ? static_cast<float>(w) / static_cast<float>(h) : 1.0f;
}

Mat4 Camera::viewMatrix() const { return Mat4::view(transform().position(), transform().rotation()); }

float Camera::verticalFieldOfView(float screenAspect) const {
    if (minHorizontalFieldOfView <= 0) return fieldOfView;
    const float halfAcross = std::min(minHorizontalFieldOfView, kMaxAngle) * 0.5f * kDeg2Rad;
    // Aspect relates the tangents of the half angles, not the angles: 60 degrees across at aspect
    // 0.5 needs about 98 vertically, while at aspect 2 it needs about 32 and a fieldOfView of 60
    // stands.
    const float needed = 2.0f * std::atan(std::tan(halfAcross) / screenAspect) * kRad2Deg;
    return std::max(fieldOfView, std::min(needed, kMaxAngle));
}

Mat4 Camera::projectionMatrix() const {
    return Mat4::perspective(verticalFieldOfView(), aspect(), nearClip, farClip);
}

Vec3 Camera::WorldToViewportPoint(Vec3 worldPoint) const {
    Vec3 eye = viewMatrix().transformPoint(worldPoint);
    float w = 0;
    Vec3 clip = projectionMatrix().project(eye, w);
    // The sign of w is kept, so a point just behind the camera still comes out mirrored.
    if (std::fabs(w) < kMinDepth) w = w < 0 ? -kMinDepth : kMinDepth;
    return {(clip.x / w + 1.0f) * 0.5f, (clip.y / w + 1.0f) * 0.5f, eye.z};
}

Vec3 Camera::WorldToScreenPoint(Vec3 worldPoint) const {
    Vec3 v = WorldToViewportPoint(worldPoint);
    Platform& p = world().platform();
    return {v.x * static_cast<float>(p.screenWidth()), v.y * static_cast<float>(p.screenHeight()), v.z};
}

Vec3 Camera::ScreenToViewportPoint(Vec3 screen) const {
    Platform& p = world().platform();
    int w = p.screenWidth(), h = p.screenHeight();
    if (w <= 0 || h <= 0) return {0, 0, screen.z};
    return {screen.x / static_cast<float>(w), screen.y / static_cast<float>(h), screen.z};
}

Camera* Camera::main(const World& world) {
    for (Camera* c : world.enabled<Camera>())
        if (c->sceneObject().compareTag("MainCamera")) return c;
    return nullptr;
}

}  // namespace weave
