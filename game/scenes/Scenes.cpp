#include "game/scenes/Scenes.h"

#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "game/art/Art.h"
#include "game/records/PendingCoins.h"
#include "game/scenes/GameplaySteps.h"

void addSceneLook(weave::World& world) {
    auto* look = world.createObject("RenderSettings")->addComponent<weave::RenderSettings>();
    look->skyTopColor = art::skyTopColor();
    look->iconTexture = &art::worldIcon;
}

void buildGameplayScene(weave::World& world) {
    addSceneLook(world);
    buildGameplayServices(world);
    buildGameplayTrack(world);
    buildGameplayVehicle(world);
    buildGameplayScreens(world);
    buildGameplayAds(world);
}

#define WEAVE_SCENE(name) void build##name##Scene(weave::World& world);
#include "game/scenes/SceneList.h"
#undef WEAVE_SCENE

void registerScenes(weave::World& world) {
#define WEAVE_SCENE(name) world.registerScene(#name, build##name##Scene);
#include "game/scenes/SceneList.h"
#undef WEAVE_SCENE
}

void startGame(weave::World& world) {
    registerScenes(world);
    // Before the balance is first read: a count the last process never finished.
    PendingCoins::recover(world.prefs());
    world.loadSceneNow("Gameplay");
}
