#pragma once
// A particle effect: settings, and the simulation a renderer draws from.
//
// How it runs: Play starts a cycle of `duration` seconds of game time; the start burst is
// emitted inside the Play call, then Update emits `emissionRate` particles a second for the
// rest of the cycle (a looping effect starts the next cycle, burst included). Each particle
// moves at its start velocity under `gravityModifier` times standard gravity, blends from
// the start to the end colour and size over its life, and dies when its age reaches its
// lifetime. Stop ends emission and lets the live particles finish; Clear removes them.
//
// Particles live in one buffer of `maxParticles`, sized at the first Play and again only
// when the setting changes, so frames never allocate; emission beyond it is dropped.
// Randomness comes from the effect's own generator seeded with `randomSeed`, never the
// world's, so a headless run repeats exactly and effects do not disturb gameplay draws.
//
// Enabling an effect with `playOnEnable` plays it (pooled effects shown by activation);
// disabling it stops and clears it, so a pooled effect comes back fresh.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Random.h"
#include "engine/render/Material.h"

namespace weave {

class ParticleSystem : public ComponentOf<ParticleSystem> {
public:
    /// A value drawn per particle, uniformly between min and max.
    struct Range {
        float min = 0, max = 0;
        constexpr Range() = default;
        constexpr Range(float value) : min(value), max(value) {}
        constexpr Range(float lo, float hi) : min(lo), max(hi) {}
    };

    enum class Shape : uint8_t {
        /// From a point inside the sphere, moving away from its centre.
        sphere,
        /// From a disc of `shapeRadius` across the object's up axis, moving up within
        /// `shapeAngle` of it (flames, smoke).
        cone,
        /// From the edge of a horizontal circle of `shapeRadius`, moving outward (rings).
        circle,
    };

    enum class RenderMode : uint8_t {
        /// Quads facing the camera.
        billboard,
        /// Quads lying flat, facing up (rings on the road).
        horizontal,
    };

    struct Particle {
        /// World position, or local to the effect's object unless simulated in world space.
        Vec3 position;
        /// Units per second, in the same space as position.
        Vec3 velocity;
        /// World units across, as drawn this frame.
        float size = 1;
        float startSize = 1;
        /// As drawn this frame.
        Color color;
        /// Seconds of game time lived.
        float age = 0;
        /// Seconds of game time it lives.
        float lifetime = 1;
    };

    // --- settings ----------------------------------------------------------------------
    /// Seconds of game time in one cycle.
    float duration = 1;
    bool looping = false;
    /// Plays each time it is enabled.
    bool playOnEnable = true;
    /// Seconds of game time each particle lives.
    Range startLifetime{1};
    /// World units per second.
    Range startSpeed{5};
    /// World units across.
    Range startSize{1};
    Color startColor = Color::white();
    /// Reached at the end of each particle's life.
    Color endColor = Color::white();
    /// Size at death as a multiple of the start size.
    float endSizeMultiplier = 1;
    /// Particles per second of game time while a cycle runs.
    float emissionRate = 10;
    /// Particles emitted at the start of each cycle.
    int burstCount = 0;
    /// Multiple of standard gravity (9.81 units/s² down); negative rises.
    float gravityModifier = 0;
    Shape shape = Shape::cone;
    /// World units.
    float shapeRadius = 1;
    /// Degrees from the cone's axis.
    float shapeAngle = 25;
    /// Particles stay where they were emitted as the object moves (smoke behind a car).
    bool simulateInWorldSpace = true;
    int maxParticles = 200;
    uint32_t randomSeed = 1;
    RenderMode renderMode = RenderMode::billboard;
    /// Shared between copies, as a mesh renderer's shared material is.
    std::shared_ptr<Material> material;

    /// The longest start lifetime: how long after the end of emission the last particle dies.
    float startLifetimeMultiplier() const { return startLifetime.max; }
    /// Scales both ends of the start lifetime so that the longest becomes `seconds`.
    void setStartLifetimeMultiplier(float seconds);

    // --- control -----------------------------------------------------------------------
    /// Starts a cycle; nothing while already playing. Needs the effect active and enabled.
    void Play();
    /// Ends emission; live particles finish their lives.
    void Stop();
    /// Removes every live particle; a running cycle goes on emitting.
    void Clear();
    /// From Play until Stop, or until a one-off cycle has ended and its last particle died.
    bool isPlaying() const { return sim_.playing; }

    // --- for the renderer --------------------------------------------------------------
    std::span<const Particle> particles() const { return {sim_.buffer.data(), sim_.alive}; }
    std::size_t particleCount() const { return sim_.alive; }
    /// Where a particle is in the world, whichever space it is simulated in.
    Vec3 worldPosition(const Particle& p) const;

    void Update() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    /// Sizes the buffer and seeds the generator when their settings changed.
    void prepare();
    void age(float dt);
    void emit(float dt);
    void spawn(int count);
    /// Start position and direction in the effect's own space.
    void sampleShape(Vec3& position, Vec3& direction);
    float draw(Range r);
    Vec3 unitVector();

    /// What a running effect holds; a copy of the effect (a clone) starts stopped and empty.
    struct Simulation {
        StorageVector<Particle> buffer;
        std::size_t alive = 0;
        Random rng;
        bool seeded = false;
        uint32_t seededWith = 0;
        bool playing = false;
        bool emitting = false;
        /// Seconds of game time into the current cycle.
        float cycleTime = 0;
        /// Fractional particles owed by the emission rate.
        float emissionDebt = 0;

        Simulation() = default;
        Simulation(const Simulation&) : Simulation() {}
        Simulation& operator=(const Simulation&) = delete;
    };
    Simulation sim_;
};

}  // namespace weave
