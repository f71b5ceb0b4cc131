#include "game/scenes/Scenes.h"

#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "game/art/Art.h"
#include "game/scenes/GameplaySteps.h"
#include "game/screens/gameplay/replay/RunReplayHooks.h"
#include "game/screens/records/RecordsScreen.h"

void addSceneLook(weave::World& world) {
    auto* look = world.createObject("RenderSettings")->addComponent<weave::RenderSettings>();
    look->skyTopColor = art::skyTopColor();
    look->iconTexture = &art::icon;
}

void buildGameplayScene(weave::World& world) {
    addSceneLook(world);
    buildGameplayServices(world);
    buildGameplayTrack(world);
    buildGameplayVehicle(world);
    buildGameplayScreens(world);
    buildGameplayAds(world);
}

void registerScenes(weave::World& world) {
    world.registerScene("Gameplay", buildGameplayScene);
    world.registerScene("Character", buildCharacterScene);
    world.registerScene("Upgrade", buildUpgradeScene);
    world.registerScene("Records", buildRecordsScene);
}

void startGame(weave::World& world) {
    registerScenes(world);
    replay::install(world);
    world.loadSceneNow("Gameplay");
}
