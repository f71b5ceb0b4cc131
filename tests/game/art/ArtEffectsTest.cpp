/*
 * Runs each particle effect in a real world and checks what a player would notice: its colour, its
 * fading, how long it lasts and which way it moves. The fixture's show sets an effect up on an
 * inactive object and then activates it, and run advances the shared world in small frames.
 * Effects shown earlier in a test stay in that world and keep being stepped while later ones are
 * checked.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/World.h"
#include "engine/render/ParticleSystem.h"
#include "game/art/Art.h"

using namespace weave;

namespace {

enum class Tint { OrangeRed, Gold, Green };

struct EffectCase {
    const char* name;
    void (*setUp)(art::Cache&, ParticleSystem&);
    bool looping;
    Tint tint;
};

const EffectCase kEffects[] = {
    {"burning", art::burningEffect, true, Tint::OrangeRed},
    {"money burst", art::moneyBurstEffect, false, Tint::Gold},
    {"healing star", art::healingStarEffect, false, Tint::Green},
    {"healing aura", art::healingAuraEffect, false, Tint::Green},
    {"fire", art::fireEffect, true, Tint::OrangeRed},
};

// Tests rough colour bands, not exact values, so a shade can be tuned freely. The bands overlap: a
// gold such as 1, 0.8, 0.2 also passes as OrangeRed.
bool hasTint(Color c, Tint t) {
    switch (t) {
        case Tint::OrangeRed: return c.r > 0.8f && c.r > c.g && c.g > c.b;
        case Tint::Gold: return c.r > 0.8f && c.g > 0.6f && c.b < 0.4f;
        case Tint::Green: return c.g > 0.8f && c.g > c.r && c.g > c.b;
    }
    return false;
}

class ArtEffects : public ::testing::Test {
protected:
    World world;

    /// Set up while inactive, then shown, as a pooled effect is.
    ParticleSystem& show(void (*setUp)(art::Cache&, ParticleSystem&)) {
        SceneObject* obj = world.createObject("effect");
        obj->setActive(false);
        auto* ps = obj->addComponent<ParticleSystem>();
        setUp(art::cacheOf(world), *ps);
        obj->setActive(true);
        return *ps;
    }
    void run(float seconds) {
        // Frames of 0.05 seconds let emission and ageing proceed gradually, as in play, rather
        // than in one large jump.
        for (float t = 0; t < seconds; t += 0.05f) world.frame(0.05f);
    }
};

}  // namespace

TEST_F(ArtEffects, EachEffectPlaysInItsColourAndEndsOnlyIfOneOff) {
    for (const EffectCase& e : kEffects) {
        SCOPED_TRACE(e.name);
        ParticleSystem& ps = show(e.setUp);
        EXPECT_EQ(ps.looping, e.looping);
        EXPECT_TRUE(hasTint(ps.startColor, e.tint));
        ASSERT_TRUE(ps.material);
        EXPECT_TRUE(ps.material->mainTexture);
        EXPECT_TRUE(ps.material->transparent);
        EXPECT_LT(ps.endColor.a, 0.05f) << "particles fade out rather than pop";

        run(0.5f);
        EXPECT_GT(ps.particleCount(), 0u);
        // By now 3.5 seconds have passed in all, by which time a one-off effect must have stopped
        // and a looping one must still play.
        run(3.0f);
        EXPECT_EQ(ps.isPlaying(), e.looping);
    }
}

TEST_F(ArtEffects, MoneyBurstsAtOnceAndLastsAboutASecond) {
    ParticleSystem& ps = show(art::moneyBurstEffect);
    // No frame has run yet, so these particles can come only from the activation itself.
    EXPECT_GE(ps.particleCount(), 20u) << "the flecks come in one burst";
    EXPECT_NEAR(ps.startLifetimeMultiplier(), 1.0f, 0.25f);
    // The longest lifetime allowed above is 1.25 seconds, so after 1.3 the last fleck must be
    // gone.
    run(1.3f);
    EXPECT_EQ(ps.particleCount(), 0u);
}

TEST_F(ArtEffects, FlamesRise) {
    for (auto setUp : {art::burningEffect, art::fireEffect}) {
        ParticleSystem& ps = show(setUp);
        run(0.6f);
        // Also keeps the average below from dividing by zero.
        ASSERT_GT(ps.particleCount(), 0u);
        float rising = 0;
        for (const auto& p : ps.particles()) rising += p.velocity.y;
        // Only the mean upward speed counts; single particles may drift sideways or sink.
        EXPECT_GT(rising / static_cast<float>(ps.particleCount()), 0.5f);
    }
}
