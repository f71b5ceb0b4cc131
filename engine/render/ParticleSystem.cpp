/*
 * Live particles fill the front of one buffer, and sim_.alive marks where they end: spawn pushes
 * it up, age pulls it down. Play readies the state and fires the first burst, then each Update
 * with time to simulate runs prepare, age and emit in that order. Emission and ageing are
 * independent, so particles left after a stop still move and die. Every random value comes from
 * one generator, so the order of draws is part of what makes a run repeat.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"

namespace weave {

namespace {
constexpr float kStandardGravity = 9.81f;
/// A looping cycle shorter than this would repeat its burst without bound in one frame.
constexpr float kMinCycle = 0.01f;
}  // namespace

void ParticleSystem::setStartLifetimeMultiplier(float seconds) {
    if (startLifetime.max > 0) {
        // The minimum keeps its proportion: {1, 2} set to 4 seconds gives k = 2 and {2, 4}.
        // Without a positive maximum there is no proportion to keep.
        float k = seconds / startLifetime.max;
        startLifetime = {startLifetime.min * k, seconds};
    } else {
        startLifetime = {seconds};
    }
}

// --- control -------------------------------------------------------------------------------

void ParticleSystem::Play() {
    if (sim_.playing || !isActiveAndEnabled()) return;
    // Must come before the burst, since spawn stops at the buffer's size and an unsized buffer
    // would drop it all.
    prepare();
    sim_.playing = true;
    sim_.emitting = true;
    sim_.cycleTime = 0;
    sim_.emissionDebt = 0;
    spawn(burstCount);
}

void ParticleSystem::Stop() {
    // Update does not check this flag, so leftover particles keep ageing, and Play can start a new
    // cycle among them.
    sim_.playing = false;
    sim_.emitting = false;
}

void ParticleSystem::Clear() {
    sim_.alive = 0;
    if (!sim_.emitting) sim_.playing = false;
}

void ParticleSystem::OnEnable() {
    if (playOnEnable) Play();
}

void ParticleSystem::OnDisable() {
    Stop();
    Clear();
}

void ParticleSystem::prepare() {
    auto capacity = static_cast<std::size_t>(std::max(0, maxParticles));
    if (sim_.buffer.size() != capacity) {
        sim_.buffer.resize(capacity);
        // After shrinking, the count must not reach past the end of the buffer.
        sim_.alive = std::min(sim_.alive, capacity);
    }
    // Seeding only on a changed seed means a replay continues the random sequence instead of
    // repeating the last one.
    if (!sim_.seeded || sim_.seededWith != randomSeed) {
        sim_.rng.initState(randomSeed);
        sim_.seeded = true;
        sim_.seededWith = randomSeed;
    }
}

// --- simulation ----------------------------------------------------------------------------

void ParticleSystem::Update() {
    float dt = world().time().deltaTime;
    if (dt <= 0) return;
    // An effect that played on enable before it was configured picks up its buffer and seed.
    prepare();
    // Ageing first frees slots for this frame's emission, and leaves newborn particles at their
    // starting point with age 0.
    age(dt);
    if (sim_.emitting) emit(dt);
    if (!sim_.emitting && sim_.alive == 0) sim_.playing = false;
}

void ParticleSystem::age(float dt) {
    Vec3 gravity = Vec3{0, -kStandardGravity * gravityModifier, 0};
    // Local particles turn with the object, so world down is turned back into the object's own
    // axes.
    if (!simulateInWorldSpace) gravity = transform().rotation().inverse().rotate(gravity);
    std::size_t i = 0;
    while (i < sim_.alive) {
        Particle& p = sim_.buffer[i];
        p.age += dt;
        if (p.age >= p.lifetime) {
            // Order carries no meaning, so the last live particle fills the gap.
            p = sim_.buffer[--sim_.alive];
            // The index stays put so that the particle just moved in is aged in this pass too.
            continue;
        }
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        // Below 1 here, as expired particles have left above; spawn admits only positive
        // lifetimes, so the division holds.
        float t = p.age / p.lifetime;
        p.color = lerp(startColor, endColor, t);
        p.size = p.startSize * lerp(1.0f, endSizeMultiplier, t);
        ++i;
    }
}

void ParticleSystem::emit(float dt) {
    // A one-off effect of zero duration gets a cycle of 0 and ends here at once, leaving only the
    // burst from Play.
    float cycle = looping ? std::max(duration, kMinCycle) : std::max(duration, 0.0f);
    float remaining = dt;
    // A frame may span cycles: 0.95 s into a looping 1 s cycle, a 0.1 s frame emits for 0.05 s,
    // restarts with a burst, then emits for the other 0.05 s.
    while (sim_.emitting) {
        // 1. Emit for the part of the frame that lies in this cycle.
        float step = std::min(remaining, cycle - sim_.cycleTime);
        sim_.emissionDebt += step * std::max(0.0f, emissionRate);
        auto owed = static_cast<int>(sim_.emissionDebt);
        // The fraction carries over: 2.5 owed spawns 2 and keeps 0.5, so a low rate still emits at
        // any frame rate.
        sim_.emissionDebt -= static_cast<float>(owed);
        spawn(owed);
        sim_.cycleTime += step;
        remaining -= step;
        if (sim_.cycleTime < cycle) break;
        // 2. The cycle is over: a looping effect starts the next one with its burst.
        if (!looping) {
            sim_.emitting = false;
            break;
        }
        sim_.cycleTime = 0;
        spawn(burstCount);
        if (remaining <= 0) break;
    }
}

void ParticleSystem::spawn(int count) {
    Transform& t = transform();
    // A full buffer ends the loop, and the particles not made are not owed later.
    for (int n = 0; n < count && sim_.alive < sim_.buffer.size(); ++n) {
        float lifetime = draw(startLifetime);
        if (lifetime <= 0) continue;
        Vec3 position, direction;
        sampleShape(position, direction);
        Particle& p = sim_.buffer[sim_.alive++];
        p.lifetime = lifetime;
        p.age = 0;
        p.startSize = draw(startSize);
        p.size = p.startSize;
        p.color = startColor;
        Vec3 velocity = direction * draw(startSpeed);
        // World particles take the object's transform once, at birth; local ones get it in
        // worldPosition, so they follow the object.
        if (simulateInWorldSpace) {
            p.position = t.transformPoint(position);
            p.velocity = t.rotation().rotate(velocity);
        } else {
            p.position = position;
            p.velocity = velocity;
        }
    }
}

void ParticleSystem::sampleShape(Vec3& position, Vec3& direction) {
    float radius = std::max(0.0f, shapeRadius);
    switch (shape) {
        case Shape::sphere: {
            direction = unitVector();
            // The cube root spreads points evenly through the volume, not bunched at the centre.
            position = direction * (radius * std::cbrt(sim_.rng.value()));
            break;
        }
        case Shape::cone: {
            // The square root spreads points evenly over the disc: a draw of 0.25 gives half the
            // radius, which encloses a quarter of the area.
            float spread = std::sqrt(sim_.rng.value());
            float theta = sim_.rng.range(0.0f, 2 * kPi);
            Vec3 radial{std::cos(theta), 0, std::sin(theta)};
            position = radial * (radius * spread);
            // Particles from the rim lean out the most, as from the mouth of a cone.
            float tilt = shapeAngle * kDeg2Rad * (radius > 0 ? spread : sim_.rng.value());
            // Both vectors are unit length and perpendicular, so the direction is too and the tilt
            // does not change the speed.
            direction = Vec3::up() * std::cos(tilt) + radial * std::sin(tilt);
            break;
        }
        case Shape::circle: {
            float theta = sim_.rng.range(0.0f, 2 * kPi);
            direction = {std::cos(theta), 0, std::sin(theta)};
            position = direction * radius;
            break;
        }
    }
}

// Equal ends take nothing from the generator, so widening a constant into a range shifts the draws
// after it.
float ParticleSystem::draw(Range r) { return r.min == r.max ? r.min : sim_.rng.range(r.min, r.max); }

Vec3 ParticleSystem::unitVector() {
    // Uniform height with a uniform angle covers the sphere evenly; the clamp below keeps rounding
    // from putting a negative under the root.
    float z = sim_.rng.range(-1.0f, 1.0f);
    float phi = sim_.rng.range(0.0f, 2 * kPi);
    float r = std::sqrt(std::max(0.0f, 1 - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
    return simulateInWorldSpace ? p.position : transform().transformPoint(p.position);
}

}  // namespace weave
