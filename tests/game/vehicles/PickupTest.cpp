// Money and health packs on the real gameplay scene.

#include "engine/physics/BoxCollider.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/ParticleSystem.h"
#include "game/ads/LocalAdNetwork.h"
#include "game/vehicles/ItemController.h"
#include "tests/game/vehicles/VehicleFixture.h"

using weave::Vec3;

namespace {

// Places money and health packs at or near the vehicle and checks what collecting them changes. A
// test creates a pack through the game, finds it in its pool by position, then steps so that the
// vehicle meets it. Coins, health, sounds and bursts are compared with values known before that
// step.
class PickupTest : public VehicleFixture {
protected:
    /// The first active object of a pool.
    /// The active pickup of a pool standing at `at`.
    static weave::SceneObject* placedAt(const std::vector<weave::SceneObject*>& pool, Vec3 at) {
        // The match is exact, so look a pack up with the same vector it was created with and
        // before any step can collect it. Null means no active pack stands there.
        for (weave::SceneObject* o : pool)
            if (o->activeInHierarchy() && o->transform().position() == at) return o;
        return nullptr;
    }
    int activeBursts() {
        int n = 0;
        for (weave::ParticleSystem* p : game().listMoneyExplodeParticle)
            n += p->sceneObject().activeInHierarchy();
        return n;
    }
};

TEST_F(PickupTest, AMoneyPackPaysTenCoinsWithOneSoundAndOneBurstOnTopOfItsBox) {
    startPlaying();
    step(60);
    const int balance = coins().Coins();
    const Vec3 at = position() + Vec3{0, 0.5f, 1};
    game().CreateMoneyPack(at);
    weave::SceneObject* pack = placedAt(game().listMoneyPack, at);
    ASSERT_NE(pack, nullptr);
    // Worked out before the step, because collecting sends the pack back to its pool.
    const Vec3 top =
        pack->transform().position() + Vec3{0, pack->getComponent<weave::BoxCollider>()->size.y / 2, 0};
    step();
    EXPECT_FALSE(pack->activeSelf()) << "collected and back in its pool";
    EXPECT_EQ(coins().Coins(), balance + 10);
    EXPECT_EQ(played(soundService().coin), 1);
    ASSERT_EQ(activeBursts(), 1);
    for (weave::ParticleSystem* p : game().listMoneyExplodeParticle) {
        if (p->sceneObject().activeInHierarchy()) {
            EXPECT_EQ(p->transform().position(), top);
        }
    }
    step(10);
    EXPECT_EQ(coins().Coins(), balance + 10) << "collected once";
}

TEST_F(PickupTest, AHealthPackHealsOnlyOutsideTheGuard) {
    world.prefs().SetInt("HEALING_LEVEL_KEY", 2);
    startPlaying();
    step(60);
    player().TakeDamage(10);
    const Vec3 at = position() + Vec3{0, 0.5f, 1};
    game().CreateHealthPack(at);
    weave::SceneObject* first = placedAt(game().listHealthPack, at);
    ASSERT_NE(first, nullptr);
    step();
    EXPECT_FALSE(first->activeSelf()) << "used up within the hit guard";
    EXPECT_EQ(player().currentHealth, 20.0f);
    EXPECT_EQ(played(soundService().healing), 0);

    run(0.6);
    game().CreateHealthPack(position() + Vec3{0, 0.5f, 1});
    step();
    // Level 2 heals 5.5, so 20 becomes 25.5. That is below the full 30 of health level 1, so no
    // upper limit can hide a wrong amount.
    EXPECT_EQ(player().currentHealth, 25.5f);
    EXPECT_EQ(played(soundService().healing), 1);
}

TEST_F(PickupTest, TheWreckStillCollectsAfterGameOver) {
    // Set before play starts, so no ad is on offer when the car is wrecked; the assertion below
    // confirms the run is over.
    world.keep<QuillonGames::LocalAdSettings>().fills = false;
    startPlaying();
    step(60);
    player().TakeDamage(100);
    ASSERT_EQ(game().GameState(), GameState::GameOver);
    const int balance = coins().Coins();
    game().CreateMoneyPack(position());
    step();
    EXPECT_EQ(coins().Coins(), balance + 10);
}

TEST_F(PickupTest, PacksSpinOnlyWhilePlaying) {
    startGameplay();
    // To the side and 40 units ahead, so the car does not collect the pack while its spin is
    // measured.
    const Vec3 at = position() + Vec3{3.3f, 1, 40};
    game().CreateMoneyPack(at);
    weave::SceneObject* pack = placedAt(game().listMoneyPack, at);
    ASSERT_NE(pack, nullptr);
    auto spin = [&] { return pack->transform().eulerAngles().y; };
    step(10);
    EXPECT_EQ(spin(), 0) << "still in Prepare";
    game().PlayingGame();
    step();
    const float before = spin();
    step(6);
    EXPECT_NEAR(spin() - before, 150 * 6 * dt(), 1e-2f);
}

}  // namespace
