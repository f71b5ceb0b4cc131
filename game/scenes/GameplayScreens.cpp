#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/scenes/GameplayAdditions.h"
#include "game/scenes/GameplayScreensLayout.h"
#include "game/scenes/GameplaySteps.h"
#include "game/scenes/ScreenKit.h"
#include "game/screens/GameOverScreenshot.h"
#include "game/screens/UIManager.h"
#include "game/screens/gameplay/hud/NearMissPopup.h"
#include "game/screens/gameplay/menu/MissionsPanel.h"
#include "game/screens/gameplay/menu/RecordsButton.h"
#include "game/screens/gameplay/replay/ReplayControls.h"

// The screen controller sits on the canvas root, which is never hidden, so its routines
// outlive every panel it shows and hides. Parts are laid out in drawing order: the popup
// last, over everything.
void buildGameplayScreens(weave::World& world) {
    weave::Canvas* canvas = screenkit::canvas(world, "UIManager", 10);
    weave::SceneObject& root = canvas->sceneObject();
    auto* ui = root.addComponent<UIManager>();
    root.addComponent<GameOverScreenshot>();
    world.createObject("EventSystem")->addComponent<weave::EventSystem>();

    layOutHud(world, *ui, root.transform());
    layOutNearMiss(world);
    layOutReviveOffer(world, *ui, root.transform());
    layOutPausePanel(world, *ui, root.transform());
    layOutGameOverMenu(world, *ui, root.transform());
    layOutMissions(world, ui->gameOverUI->transform(), root.transform());
    layOutRecordsButton(world, ui->gameOverUI->transform());
    layOutReplay(world, ui->gameOverUI->transform(), root.transform());
    layOutCoinsPopup(world, *ui, root.transform());
}
