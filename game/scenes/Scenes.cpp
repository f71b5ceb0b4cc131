#include "game/scenes/Scenes.h"

#include "engine/core/World.h"

void registerScenes(weave::World& world) {
    world.registerScene("Gameplay", buildGameplayScene);
    world.registerScene("Character", buildCharacterScene);
    world.registerScene("Upgrade", buildUpgradeScene);
}

void startGame(weave::World& world) {
    registerScenes(world);
    world.loadSceneNow("Gameplay");
}
