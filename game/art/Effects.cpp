// The particle effects. Each setter configures every setting it relies on, so a pooled
// effect can be set up once and played many times; the materials and their soft textures
// are shared between all effects of a kind.

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/Art.h"
#include "game/art/Cache.h"
#include "game/art/Raster.h"

namespace art {

using raster::Vec2;
using weave::Color;
using weave::Material;
using weave::ParticleSystem;

namespace {

constexpr int kParticlePixels = 64;

// --- textures and materials -------------------------------------------------------------------

TexturePtr makeSoftDot() {
    return raster::paint("particle_dot", kParticlePixels, [](Vec2 p, float) {
        float r = std::sqrt(p.x * p.x + p.y * p.y);
        float k = weave::clamp01(1.0f - r);
        return k * k * (3.0f - 2.0f * k);
    });
}

TexturePtr makeStarSprite() {
    std::array<Vec2, 10> v;
    for (int i = 0; i < 10; ++i) {
        float a = (90.0f + 36.0f * static_cast<float>(i)) * weave::kDeg2Rad;
        float r = i % 2 == 0 ? 0.85f : 0.36f;
        v[static_cast<size_t>(i)] = {r * std::cos(a), r * std::sin(a)};
    }
    return raster::paint("particle_star", kParticlePixels, [v](Vec2 p, float pixel) {
        float d = raster::polygon(p, v);
        float halo = weave::clamp01(1.0f - std::sqrt(p.x * p.x + p.y * p.y)) * 0.35f;
        return std::max(raster::coverage(d, pixel), halo);
    });
}

TexturePtr makeRingSprite() {
    return raster::paint("particle_ring", kParticlePixels * 2, [](Vec2 p, float) {
        float r = std::sqrt(p.x * p.x + p.y * p.y);
        // A bright band near the rim that fades softly inward and sharply outward.
        float inner = weave::clamp01((r - 0.55f) / 0.3f);
        float outer = weave::clamp01((0.95f - r) / 0.08f);
        return inner * inner * outer;
    });
}

TexturePtr softDot(Cache& cache) { return once(cache.softDot, makeSoftDot); }
TexturePtr starSprite(Cache& cache) { return once(cache.starSprite, makeStarSprite); }
TexturePtr ringSprite(Cache& cache) { return once(cache.ringSprite, makeRingSprite); }

std::shared_ptr<Material> particleMaterial(const std::string& name, TexturePtr texture) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->mainTexture = std::move(texture);
    m->unlit = true;
    m->transparent = true;
    return m;
}

/// Puts an effect in a known state before the setter picks its own values.
void reset(ParticleSystem& ps) {
    ps.duration = 1;
    ps.looping = false;
    ps.startLifetime = 1;
    ps.startSpeed = 0;
    ps.startSize = 1;
    ps.startColor = Color::white();
    ps.endColor = Color::white();
    ps.endSizeMultiplier = 1;
    ps.emissionRate = 0;
    ps.burstCount = 0;
    ps.gravityModifier = 0;
    ps.shape = ParticleSystem::Shape::cone;
    ps.shapeRadius = 0;
    ps.shapeAngle = 25;
    ps.simulateInWorldSpace = true;
    ps.renderMode = ParticleSystem::RenderMode::billboard;
}

}  // namespace

void burningEffect(Cache& cache, ParticleSystem& ps) {
    const auto& material = once(cache.burning, [&] { return particleMaterial("burning", softDot(cache)); });
    reset(ps);
    ps.looping = true;
    ps.startLifetime = {0.6f, 1.1f};
    ps.startSpeed = {1.5f, 3.0f};
    ps.startSize = {0.5f, 0.9f};
    // Flames that cool into grey smoke as they rise and fade.
    ps.startColor = {1.0f, 0.42f, 0.1f, 0.95f};
    ps.endColor = {0.28f, 0.26f, 0.26f, 0.0f};
    ps.endSizeMultiplier = 2.2f;
    ps.emissionRate = 40;
    ps.gravityModifier = -0.15f;
    ps.shapeRadius = 0.6f;
    ps.shapeAngle = 20;
    ps.maxParticles = 80;
    ps.randomSeed = 11;
    ps.material = material;
}

void moneyBurstEffect(Cache& cache, ParticleSystem& ps) {
    const auto& material =
        once(cache.moneyBurst, [&] { return particleMaterial("moneyBurst", softDot(cache)); });
    reset(ps);
    ps.startLifetime = {0.75f, 1.1f};
    ps.startSpeed = {3.0f, 6.0f};
    ps.startSize = {0.15f, 0.3f};
    ps.startColor = {1.0f, 0.84f, 0.22f, 1.0f};
    ps.endColor = {1.0f, 0.62f, 0.1f, 0.0f};
    ps.endSizeMultiplier = 0.5f;
    ps.burstCount = 40;
    ps.gravityModifier = 1.0f;
    ps.shape = ParticleSystem::Shape::sphere;
    ps.shapeRadius = 0.4f;
    ps.maxParticles = 40;
    ps.randomSeed = 23;
    ps.material = material;
}

void healingStarEffect(Cache& cache, ParticleSystem& ps) {
    const auto& material =
        once(cache.healingStar, [&] { return particleMaterial("healingStar", starSprite(cache)); });
    reset(ps);
    ps.startLifetime = {0.8f, 1.2f};
    ps.startSpeed = {1.0f, 2.2f};
    ps.startSize = {0.35f, 0.6f};
    ps.startColor = {0.45f, 1.0f, 0.55f, 1.0f};
    ps.endColor = {0.2f, 0.9f, 0.4f, 0.0f};
    ps.burstCount = 12;
    ps.emissionRate = 10;
    ps.gravityModifier = -0.1f;
    ps.shapeRadius = 1.3f;
    ps.shapeAngle = 10;
    // The stars stay round the car as it drives on.
    ps.simulateInWorldSpace = false;
    ps.maxParticles = 30;
    ps.randomSeed = 37;
    ps.material = material;
}

void healingAuraEffect(Cache& cache, ParticleSystem& ps) {
    const auto& material =
        once(cache.healingAura, [&] { return particleMaterial("healingAura", ringSprite(cache)); });
    reset(ps);
    ps.startLifetime = 0.8f;
    ps.startSize = 2.6f;
    ps.startColor = {0.35f, 1.0f, 0.5f, 0.9f};
    ps.endColor = {0.35f, 1.0f, 0.5f, 0.0f};
    ps.endSizeMultiplier = 2.0f;
    // One ring at once and a second half-way through, flat on the road round the car.
    ps.burstCount = 1;
    ps.emissionRate = 2;
    ps.shape = ParticleSystem::Shape::sphere;
    ps.simulateInWorldSpace = false;
    ps.renderMode = ParticleSystem::RenderMode::horizontal;
    ps.maxParticles = 4;
    ps.randomSeed = 41;
    ps.material = material;
}

// The wreck's fire and smoke start all round the body and rise by their own lightness, so
// they go up however the thrown wreck has come to rest.
void fireEffect(Cache& cache, ParticleSystem& ps) {
    // Fire is light: it brightens the wreck behind it instead of covering it.
    const auto& material = once(cache.fire, [&] {
        auto m = particleMaterial("fire", softDot(cache));
        m->additive = true;
        return m;
    });
    reset(ps);
    ps.looping = true;
    ps.startLifetime = {0.6f, 1.0f};
    ps.startSpeed = {0.3f, 1.0f};
    ps.startSize = {0.9f, 1.4f};
    // Yellow at the base, dying away red at the tips.
    ps.startColor = {1.0f, 0.78f, 0.3f, 1.0f};
    ps.endColor = {1.0f, 0.22f, 0.05f, 0.0f};
    ps.endSizeMultiplier = 0.45f;
    ps.emissionRate = 80;
    ps.gravityModifier = -0.5f;
    ps.shape = ParticleSystem::Shape::sphere;
    ps.shapeRadius = 0.6f;
    ps.maxParticles = 110;
    ps.randomSeed = 53;
    ps.material = material;
}

void smokeEffect(Cache& cache, ParticleSystem& ps) {
    const auto& material = once(cache.smoke, [&] { return particleMaterial("smoke", softDot(cache)); });
    reset(ps);
    ps.looping = true;
    ps.startLifetime = {1.6f, 2.4f};
    ps.startSpeed = {0.3f, 0.8f};
    ps.startSize = {0.9f, 1.4f};
    ps.startColor = {0.32f, 0.3f, 0.3f, 0.6f};
    ps.endColor = {0.55f, 0.55f, 0.57f, 0.0f};
    ps.endSizeMultiplier = 2.6f;
    ps.emissionRate = 14;
    ps.gravityModifier = -0.3f;
    ps.shape = ParticleSystem::Shape::sphere;
    ps.shapeRadius = 0.6f;
    ps.maxParticles = 50;
    ps.randomSeed = 59;
    ps.material = material;
}

}  // namespace art
