#include "engine/core/World.h"
#include "game/scenes/GameplaySteps.h"

void buildGameplayServices(weave::World& world) {
    addRecordAndSoundServices(world);
    addRosterService(world);
    addShareAndGiftServices(world);
    addAdService(world);
}
