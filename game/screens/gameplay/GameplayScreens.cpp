#include "game/screens/gameplay/GameplayScreens.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/gameflow/GameManager.h"
#include "game/records/SaveAtGameOver.h"
#include "game/records/WritesDuringRun.h"
#include "game/scenes/GameplaySteps.h"
#include "game/screens/gameplay/menu/GameOverScreenshot.h"
#include "game/screens/gameplay/pause/Pause.h"
#include "game/screens/kit/BackHandler.h"
#include "game/screens/kit/ScreenKit.h"

namespace {

/// A revive offer ignores Back; a run in play is the pause's (its button and panel are
/// layers over this one); the menus leave the game.
BackResult gameplayBack() {
    GameManager* game = GameManager::Instance();
    if (!game) return BackResult::Ignored;
    switch (game->GameState()) {
        case GameState::Playing: return BackResult::Handled;
        case GameState::Revive: return BackResult::Ignored;
        case GameState::Prepare:
        case GameState::GameOver: return BackResult::Leave;
    }
    return BackResult::Ignored;
}

/// The canvas buildGameplayScreens made, for the steps after it.
GameplayCanvas canvasOf(weave::World& world) {
    weave::SceneObject* root = world.find("UIManager");
    return {world, *root->getComponent<UIManager>(), root->transform()};
}

}  // namespace

// The screen controller sits on the canvas root, which is never hidden, so its routines
// outlive every panel it shows and hides. Panels are laid out in drawing order, over three
// steps: the popup last, over everything. A panel of a feature's own takes its line here.
void buildGameplayScreens(weave::World& world) {
    weave::Canvas* canvas = screenkit::canvas(world, "UIManager", 10);
    weave::SceneObject& root = canvas->sceneObject();
    auto* ui = root.addComponent<UIManager>();
    // The screens' own Back, asked when no panel or group over them is open.
    onBack(root, gameplayBack);
    // The run's coins and best score reach the disk as it ends.
    root.addComponent<SaveAtGameOver>();
    root.addComponent<WritesDuringRun>();
    root.addComponent<GameOverScreenshot>();
    world.createObject("EventSystem")->addComponent<weave::EventSystem>();
    GameplayCanvas s{world, *ui, root.transform()};

    layOutHud(s);
    layOutReviveOffer(s);
    layOutPausePanel(s, *scenePause(world));
}

void buildGameplayMenus(weave::World& world) {
    GameplayCanvas s = canvasOf(world);
    layOutGameOverMenu(s);
}

void buildGameplayPopup(weave::World& world) {
    GameplayCanvas s = canvasOf(world);
    layOutCoinsPopup(s);
}
