#include "game/scenes/Scenes.h"

#include "engine/core/World.h"

void buildGameplayScene(weave::World& world);
void buildCharacterScene(weave::World& world);
void buildUpgradeScene(weave::World& world);

void registerScenes(weave::World& world) {
    world.registerScene("Gameplay", buildGameplayScene);
    world.registerScene("Character", buildCharacterScene);
    world.registerScene("Upgrade", buildUpgradeScene);
}
