// Every scene can be the first one a process loads: it brings the services it needs.

#include "tests/game/GameFixture.h"

class SceneStartTest : public GameFixture, public ::testing::WithParamInterface<const char*> {};

TEST_P(SceneStartTest, OpensAndRunsWithoutTheGameplaySceneBeforeIt) {
    world.loadSceneNow(GetParam());
    step(30);
    EXPECT_EQ(world.activeSceneName(), GetParam());
    EXPECT_NE(world.find("backBtn"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Scenes, SceneStartTest, ::testing::Values("Character", "Upgrade"));
