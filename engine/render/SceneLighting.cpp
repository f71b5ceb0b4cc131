#include "engine/render/SceneLighting.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"

namespace weave {

namespace {

/// The gradient never squeezes into less than this, so a camera looking almost level
/// still shows a soft sky rather than a band.
constexpr float kMinSkySpanDegrees = 8;

Color scaled(Color c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

float smooth01(float t) {
    t = clamp01(t);
    return t * t * (3 - 2 * t);
}

/// Elevation of the top edge of the view, degrees.
float topOfViewElevation(const Camera& camera) {
    Vec3 forward = camera.transform().forward();
    float pitch = std::asin(std::clamp(forward.y, -1.0f, 1.0f)) * kRad2Deg;
    return pitch + camera.verticalFieldOfView() * 0.5f;
}

}  // namespace

SceneLighting SceneLighting::fromSettings(const RenderSettings& s, const Camera& camera) {
    SceneLighting out;
    out.skyTop = s.skyTopColor;
    out.skyHorizon = camera.backgroundColor;
    float span = std::max(topOfViewElevation(camera), kMinSkySpanDegrees);
    out.skySpan = std::sin(std::min(span, 89.0f) * kDeg2Rad);
    out.fogStart = std::max(0.0f, s.fogStart);
    out.fogEnd = std::max(out.fogStart + 0.01f, s.fogEnd);
    out.toSun = (-s.defaultSunDirection).normalized();
    if (out.toSun.sqrLength() == 0) out.toSun = Vec3::up();
    out.sunColor = scaled(Color::white(), s.sunStrength);
    out.ambientSky = s.ambientSky;
    out.ambientGround = s.ambientGround;
    return out;
}

SceneLighting SceneLighting::resolve(const World& world, const Camera& camera) {
    static const RenderSettings defaults;
    const RenderSettings* found = RenderSettings::find(world);
    const RenderSettings& settings = found ? *found : defaults;
    SceneLighting out = fromSettings(settings, camera);
    for (const Light* light : Light::enabledLights()) {
        if (&light->world() != &world || light->type != Light::Type::directional) continue;
        // A light shines down its +z; the shaders want the way back to it.
        out.toSun = (-light->transform().forward()).normalized();
        out.sunColor = scaled(light->color, light->intensity * settings.sunStrength);
        break;
    }
    return out;
}

float SceneLighting::fogAmount(float distance) const {
    return smooth01((distance - fogStart) / (fogEnd - fogStart));
}

float SceneLighting::skyBlend(float rayY) const { return smooth01(rayY / skySpan); }

}  // namespace weave
