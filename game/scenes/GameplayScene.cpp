#include "engine/core/World.h"
#include "game/scenes/GameplaySteps.h"

void buildGameplayScene(weave::World& world) {
    buildGameplayServices(world);
    buildGameplayTrack(world);
    buildGameplayVehicle(world);
    buildGameplayScreens(world);
    buildGameplayAds(world);
}
