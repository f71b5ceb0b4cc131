// What the first picture does not show, made after it: reserved as the scene asks, made by
// makeLaterStep into the very objects the scene holds, and the same as made at once.

#include <gtest/gtest.h>

#include <string>

#include "AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/art/Art.h"
#include "game/art/ArtSteps.h"
#include "game/art/Cache.h"
#include "game/art/SoundBank.h"
#include "game/gameflow/GameManager.h"
#include "tests/game/GameFixture.h"
#include "tests/game/screens/ScreenProbe.h"

namespace {

using art::Environment;

void makeAllLater(art::Cache& cache) {
    while (art::makeLaterStep(cache)) {
    }
}

TEST(ArtLater, PropsAndSoundsAreReservedThenFilledInPlaceAsMadeAtOnce) {
    art::Cache later, atOnce;
    art::makeUnseenLater(later);
    const art::Look props = art::groundPropsLater(later, Environment::City, 1, true, 40, 60);
    const auto clip = art::soundLater(later, "hitCar");
    ASSERT_TRUE(props.mesh && clip);
    EXPECT_TRUE(props.mesh->positions.empty());
    EXPECT_FALSE(clip->ready());
    // Asked again (a scene loaded again), the same reservation.
    EXPECT_EQ(art::groundPropsLater(later, Environment::City, 1, true, 40, 60).mesh, props.mesh);
    EXPECT_EQ(art::soundLater(later, "hitCar"), clip);
    EXPECT_EQ(art::soundLater(later, "nonsense"), nullptr);
    EXPECT_EQ(later.later.size(), 2u);

    const uint32_t version = props.mesh->version;
    makeAllLater(later);
    EXPECT_FALSE(art::makeLaterStep(later)) << "nothing left";
    // The renderer uploads a mesh again when its version moves.
    EXPECT_GT(props.mesh->version, version);
    const art::Look made = art::groundProps(atOnce, Environment::City, 1, true, 40, 60);
    EXPECT_EQ(props.mesh->positions.size(), made.mesh->positions.size());
    EXPECT_EQ(props.mesh->bounds().size(), made.mesh->bounds().size());
    ASSERT_TRUE(clip->ready());
    EXPECT_EQ(clip->samples, art::sound(atOnce, "hitCar")->samples);
}

TEST(ArtLater, TheMusicIsMadeASliceAStepBeforeWhatIsReservedAfterIt) {
    art::Cache later;
    art::makeUnseenLater(later);
    const auto music = art::soundLater(later, "background");
    const auto click = art::soundLater(later, "button");
    ASSERT_TRUE(music && click);
    EXPECT_FALSE(music->ready());
    int steps = 0;
    // The steps may fall between a run's frames.
    bench::AllocationScope allocations;
    while (!music->ready()) {
        ASSERT_TRUE(art::makeLaterStep(later));
        ++steps;
    }
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_FALSE(click->ready()) << "the music has the nearest need";
    EXPECT_GE(steps, 40) << "a slice a step, each short";
    EXPECT_EQ(music->samples, art::sounds::backgroundMusic());
    makeAllLater(later);
    EXPECT_TRUE(click->ready());
}

TEST(ArtLater, WithoutTheSwitchEverythingIsMadeAtOnce) {
    art::Cache cache;
    EXPECT_FALSE(art::groundPropsLater(cache, Environment::Snow, 0, false, 40, 60).mesh->positions.empty());
    EXPECT_TRUE(art::soundLater(cache, "button")->ready());
    EXPECT_TRUE(cache.later.empty());
}

// The web start's order: the scene built with the unseen reserved, its first frames, the
// rest made between frames; then a run's frames allocate nothing.
class GameplayLater : public GameFixture {};

TEST_F(GameplayLater, ARunReachingEveryEnvironmentAllocatesNothingOnceTheRestIsMade) {
    art::makeUnseenLater(art::cacheOf(world));
    startGameplay();
    step(2);
    EXPECT_FALSE(art::cacheOf(world).later.empty());
    makeAllLater(art::cacheOf(world));
    step(30);
    // A new environment every two seconds of score: the run meets all of them soon.
    GameManager::Instance()->survivingTime = 2;
    screenprobe::press(world, "playBtn");
    run(1);
    bench::AllocationScope allocations;
    run(12);
    EXPECT_EQ(allocations.count(), 0u);
    const auto& city = GameManager::Instance()->listEnvironment[static_cast<int>(Environment::City)];
    ASSERT_FALSE(city.listLeftGround.empty());
    const auto* props =
        city.listLeftGround.front()->transform().child(1)->sceneObject().getComponent<weave::MeshRenderer>();
    ASSERT_NE(props, nullptr);
    EXPECT_FALSE(props->mesh->positions.empty());
}

}  // namespace
