#include "game/scenes/Scenes.h"

#include <iterator>

#include "engine/core/World.h"
#include "engine/render/RenderSettings.h"
#include "game/art/Art.h"
#include "game/records/PendingCoins.h"
#include "game/scenes/GameplaySteps.h"
#include "game/screens/gameplay/replay/RunReplayHooks.h"

void addSceneLook(weave::World& world) {
    auto* look = world.createObject("RenderSettings")->addComponent<weave::RenderSettings>();
    look->skyTopColor = art::skyTopColor();
    look->iconTexture = &art::worldIcon;
}

namespace {
/// The gameplay scene's build steps, in order (GameplaySteps.h).
void (*const kGameplaySteps[])(weave::World&) = {
    addSceneLook,         buildGameplayServices, buildGameplayTrack, buildGameplayVehicle,
    buildGameplayScreens, buildGameplayMenus,    buildGameplayPopup, buildGameplayAds};
}  // namespace

void buildGameplayScene(weave::World& world) {
    for (auto* step : kGameplaySteps) step(world);
}

#define WEAVE_SCENE(name) void build##name##Scene(weave::World& world);
#include "game/scenes/SceneList.h"
#undef WEAVE_SCENE

void registerScenes(weave::World& world) {
#define WEAVE_SCENE(name) world.registerScene(#name, build##name##Scene);
#include "game/scenes/SceneList.h"
#undef WEAVE_SCENE
    // Its steps one by one, so that a start in steps (startGameSteps) can give each a task.
    world.registerScene("Gameplay", std::vector<weave::World::SceneBuilder>(std::begin(kGameplaySteps),
                                                                            std::end(kGameplaySteps)));
}

std::vector<std::function<void()>> startGameSteps(weave::World& world) {
    registerScenes(world);
    std::vector<std::function<void()>> steps{[&world] {
        // Before the balance is first read: a count the last process never finished.
        PendingCoins::recover(world.prefs());
        replay::install(world);
    }};
    for (std::function<void()>& step : firstGroundsAhead(world)) steps.push_back(std::move(step));
    for (std::function<void()>& step : world.sceneLoadSteps("Gameplay")) steps.push_back(std::move(step));
    return steps;
}

void startGame(weave::World& world) {
    for (const std::function<void()>& step : startGameSteps(world)) step();
}
