/*
 * Drives particle systems through a real World and checks counts, ages, motion and emission
 * shapes. The fixture's make() configures a system while its object is inactive and then activates
 * it, so the first burst exists before any frame has run. step() then advances the world by fixed
 * frames, from which the expected numbers follow. Most effects start from burst(), and a test
 * overrides single fields after calling it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"

using namespace weave;

namespace {

/// A one-off burst of `count` particles living half a second, still and weightless.
void burst(ParticleSystem& ps, int count) {
    // With no emission over time the particle count is exactly `count`, and with one fixed
    // lifetime all of them expire in the same frame. Overrides must come after this call or they
    // are overwritten.
    ps.duration = 0.5f;
    ps.burstCount = count;
    ps.emissionRate = 0;
    ps.startLifetime = 0.5f;
    ps.startSpeed = 0;
}

class ParticleSystemTest : public ::testing::Test {
protected:
    World world;

    /// An effect configured while its object is inactive, then activated: the path a
    /// pooled effect takes, which plays it on enable.
    ParticleSystem& make(const std::function<void(ParticleSystem&)>& configure) {
        SceneObject* obj = world.createObject("effect");
        // Deactivated before the component is added, so that the first enable comes after
        // configure(). Otherwise the effect would start playing with its default settings.
        obj->setActive(false);
        auto* ps = obj->addComponent<ParticleSystem>();
        configure(*ps);
        obj->setActive(true);
        return *ps;
    }
    // The default frame of 0.125 s is exact in binary, so four frames add up to exactly 0.5 s and
    // a lifetime ends in the expected frame rather than one later.
    void step(int frames, float dt = 0.125f) {
        for (int i = 0; i < frames; ++i) world.frame(dt);
    }
};

}  // namespace

TEST_F(ParticleSystemTest, ABurstSpawnsAtOnceAndExpiresAfterItsLifetime) {
    ParticleSystem& ps = make([](ParticleSystem& p) { burst(p, 12); });
    EXPECT_EQ(ps.particleCount(), 12u);
    EXPECT_TRUE(ps.isPlaying());

    step(3);  // 0.375 s
    EXPECT_EQ(ps.particleCount(), 12u);
    EXPECT_FLOAT_EQ(ps.particles()[0].age, 0.375f);
    step(1);  // 0.5 s: every lifetime reached
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isPlaying()) << "a one-off effect ends with its last particle";
}

TEST_F(ParticleSystemTest, ALoopingEmitterSettlesAtRateTimesLifetime) {
    ParticleSystem& ps = make([](ParticleSystem& p) {
        p.looping = true;
        p.duration = 0.75f;  // the cycle restarting must not disturb the rate
        p.emissionRate = 8;
        p.startLifetime = 1;
    });
    // Nine frames are 1.125 s, just past the first lifetime. From then on 8 a second times 0.125 s
    // gives one birth a frame, matched by one death, so the count stays at 8.
    step(9);
    for (int frame = 0; frame < 60; ++frame) {
        step(1);
        ASSERT_EQ(ps.particleCount(), 8u) << "frame " << frame;
    }
    EXPECT_TRUE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanMaxParticles) {
    ParticleSystem& ps = make([](ParticleSystem& p) {
        p.looping = true;
        p.burstCount = 50;
        p.emissionRate = 1000;
        p.startLifetime = 5;
        p.maxParticles = 20;
    });
    // The burst asks for 50 and is cut to the limit of 20 at activation.
    EXPECT_EQ(ps.particleCount(), 20u);
    const ParticleSystem::Particle* storage = ps.particles().data();
    // In these 1.25 s the rate asks for 1250 more particles while none of the first twenty reaches
    // its lifetime of 5 s, so the buffer stays full throughout.
    step(10);
    EXPECT_EQ(ps.particleCount(), 20u);
    EXPECT_EQ(ps.particles().data(), storage) << "the buffer is never reallocated while running";
}

TEST_F(ParticleSystemTest, PlaysAgainAfterStopAndClear) {
    ParticleSystem& ps = make([](ParticleSystem& p) { burst(p, 6); });
    ps.Play();
    EXPECT_EQ(ps.particleCount(), 6u) << "Play while playing adds no second burst";

    ps.Stop();
    EXPECT_FALSE(ps.isPlaying());
    step(1);
    EXPECT_EQ(ps.particleCount(), 6u) << "stopped particles live out their lives";
    // Clearing first means the six particles counted after the next Play can come from the new
    // burst alone.
    ps.Clear();
    EXPECT_EQ(ps.particleCount(), 0u);
    ps.Play();
    EXPECT_EQ(ps.particleCount(), 6u);
    EXPECT_TRUE(ps.isPlaying());
}

TEST_F(ParticleSystemTest, APooledEffectComesBackFresh) {
    ParticleSystem& ps = make([](ParticleSystem& p) { burst(p, 6); });
    // Lets the particles age by one frame, so that the age of zero checked after reactivation
    // proves they are new.
    step(1);
    ps.sceneObject().setActive(false);
    EXPECT_EQ(ps.particleCount(), 0u);
    EXPECT_FALSE(ps.isPlaying());

    ps.sceneObject().setActive(true);
    // Activation has already started the effect, so this second start must leave six particles and
    // not twelve.
    ps.Play();  // the pool activates and plays it
    EXPECT_EQ(ps.particleCount(), 6u);
    EXPECT_FLOAT_EQ(ps.particles()[0].age, 0.0f);
    EXPECT_FLOAT_EQ(ps.startLifetimeMultiplier(), 0.5f);
    step(4);
    EXPECT_EQ(ps.particleCount(), 0u) << "gone one start lifetime after the play";
}

TEST_F(ParticleSystemTest, ACloneStartsItsOwnRunRatherThanCopyingParticles) {
    ParticleSystem& ps = make([](ParticleSystem& p) {
        burst(p, 4);
        p.emissionRate = 16;
    });
    // Two frames emit 16 * 0.25 = 4 particles on top of the burst, so the original has outgrown
    // its starting count before it is cloned.
    step(2);
    ASSERT_GT(ps.particleCount(), 4u);
    SceneObject* copy = world.clone(ps.sceneObject());
    EXPECT_EQ(copy->getComponent<ParticleSystem>()->particleCount(), 4u);
}

TEST_F(ParticleSystemTest, IdenticalSystemsRunIdenticallyAndLeaveTheSharedGeneratorAlone) {
    auto configure = [](uint32_t seed) {
        // The seed is captured by value because the returned lambda outlives this call.
        return [seed](ParticleSystem& p) {
            p.looping = true;
            p.shape = ParticleSystem::Shape::sphere;
            p.burstCount = 10;
            p.emissionRate = 30;
            p.startLifetime = {0.5f, 1.5f};
            p.startSpeed = {1, 4};
            p.startSize = {0.2f, 0.6f};
            p.gravityModifier = 0.3f;
            p.randomSeed = seed;
        };
    };
    // A copy of the world's generator, taken before any system exists. At the end both draw their
    // next value, and these match only if the systems drew nothing from the shared one in between.
    Random shared = world.random();
    ParticleSystem& a = make(configure(7));
    ParticleSystem& b = make(configure(7));
    ParticleSystem& other = make(configure(8));
    step(40, 1 / 60.f);

    ASSERT_EQ(a.particleCount(), b.particleCount());
    bool differs = false;
    for (size_t i = 0; i < a.particleCount(); ++i) {
        const auto &p = a.particles()[i], &q = b.particles()[i];
        ASSERT_EQ(p.position, q.position) << i;
        ASSERT_EQ(p.size, q.size) << i;
        ASSERT_EQ(p.lifetime, q.lifetime) << i;
        // Lifetimes are random, so the other system may hold fewer particles; the bound keeps the
        // index inside its list.
        if (i < other.particleCount() && !(other.particles()[i].position == p.position)) differs = true;
    }
    EXPECT_TRUE(differs) << "another seed gives another effect";
    EXPECT_EQ(shared.value(), world.random().value());
}

TEST_F(ParticleSystemTest, ParticlesFallBlendAndShrinkOverTheirLives) {
    ParticleSystem& ps = make([](ParticleSystem& p) {
        burst(p, 1);
        p.startLifetime = 1;
        p.duration = 1;
        p.gravityModifier = 1;
        p.startSize = 2;
        p.endSizeMultiplier = 0;
        p.startColor = {1, 0, 0, 1};
        p.endColor = {0, 0, 1, 0};
    });
    step(4);  // half its life
    const auto& p = ps.particles()[0];
    // Half a second at 9.81 gives about -4.9. At half its life the particle is also midway between
    // its start and end values: size 2 to 0 reads 1, and red to transparent blue reads half of
    // each.
    EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 1e-4f);
    EXPECT_LT(p.position.y, 0.0f);
    EXPECT_FLOAT_EQ(p.size, 1.0f);
    EXPECT_EQ(p.color, Color(0.5f, 0, 0.5f, 0.5f));
}

TEST_F(ParticleSystemTest, WorldSpaceParticlesStayBehindAMovingEmitter) {
    for (bool worldSpace : {true, false}) {
        ParticleSystem& ps = make([worldSpace](ParticleSystem& p) {
            burst(p, 1);
            // A radius of zero puts the particle exactly at the emitter, so its x depends on the
            // emitter's move alone.
            p.shapeRadius = 0;
            p.simulateInWorldSpace = worldSpace;
        });
        // Moved after the burst has spawned: a world-space particle stays at x = 0, a local one is
        // carried along to x = 10.
        ps.transform().setPosition({10, 0, 0});
        step(1);
        Vec3 at = ps.worldPosition(ps.particles()[0]);
        EXPECT_NEAR(at.x, worldSpace ? 0.0f : 10.0f, 1e-5f) << "world space " << worldSpace;
    }
}

// One emission shape with the rule its fresh particles must obey, given a position relative to the
// emitter and a unit direction.
struct ShapeCase {
    ParticleSystem::Shape shape;
    const char* name;
    std::function<bool(Vec3 position, Vec3 direction)> holds;
};

TEST_F(ParticleSystemTest, ShapesEmitFromTheirVolumeInTheirDirections) {
    const float radius = 2, angle = 25;
    const ShapeCase cases[] = {
        {ParticleSystem::Shape::sphere, "sphere: inside, moving out",
         [&](Vec3 pos, Vec3 dir) { return pos.length() <= radius + 1e-4f && dot(pos, dir) >= -1e-4f; }},
        {ParticleSystem::Shape::cone, "cone: on the base disc, within the angle of up",
         [&](Vec3 pos, Vec3 dir) {
             // The base disc is flat at y = 0. The dot product of two unit vectors is the cosine
             // of the angle between them, so 25 degrees asks for at least about 0.906.
             return std::fabs(pos.y) < 1e-5f && pos.length() <= radius + 1e-4f &&
                    dot(dir, Vec3::up()) >= std::cos(angle * kDeg2Rad) - 1e-4f;
         }},
        {ParticleSystem::Shape::circle, "circle: on the rim, moving outward",
         [&](Vec3 pos, Vec3 dir) {
             return std::fabs(pos.y) < 1e-5f && std::fabs(pos.length() - radius) < 1e-4f &&
                    dot(pos.normalized(), dir) > 0.9999f;
         }},
    };
    for (const auto& c : cases) {
        ParticleSystem& ps = make([&](ParticleSystem& p) {
            burst(p, 200);
            p.shape = c.shape;
            p.shapeRadius = radius;
            p.shapeAngle = angle;
            // burst() sets the speed to zero, which would leave no direction to normalize. No
            // frame is stepped either, so positions are still the spawn points.
            p.startSpeed = 1;
        });
        ASSERT_EQ(ps.particleCount(), 200u);
        for (const auto& p : ps.particles())
            ASSERT_TRUE(c.holds(p.position, p.velocity.normalized())) << c.name;
    }
}

TEST(ParticleSystemSettings, StartLifetimeMultiplierScalesTheRange) {
    ParticleSystem ps;
    ps.startLifetime = {1, 2};
    EXPECT_FLOAT_EQ(ps.startLifetimeMultiplier(), 2);
    // The multiplier reads as the top of the range. Setting 4 where it was 2 doubles both ends, so
    // 1 to 2 becomes 2 to 4.
    ps.setStartLifetimeMultiplier(4);
    EXPECT_FLOAT_EQ(ps.startLifetime.min, 2);
    EXPECT_FLOAT_EQ(ps.startLifetime.max, 4);
}
