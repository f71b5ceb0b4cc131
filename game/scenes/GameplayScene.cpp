/*
 * Builds the gameplay scene in the given world by running its steps in turn, from look to ads.
 */
#include "engine/core/World.h"
#include "game/scenes/GameplaySteps.h"
#include "game/scenes/SceneLook.h"
#include "game/scenes/Scenes.h"

void buildGameplayScene(weave::World& world) {
    addSceneLook(world);
    buildGameplayServices(world);
    buildGameplayTrack(world);
    buildGameplayVehicle(world);
    buildGameplayScreens(world);
    buildGameplayAds(world);
}
