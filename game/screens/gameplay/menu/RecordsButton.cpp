// The Records button on the menu, and the run log that keeps what the screen shows: each
// run's numbers are written as the run ends.

#include "game/screens/gameplay/menu/RecordsButton.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "game/gameflow/GameManager.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/UIManager.h"
#include "game/screens/gameplay/menu/MenuFeatureRow.h"
#include "game/screens/kit/ScreenKit.h"
#include "game/screens/records/RunLog.h"

using namespace screenkit;

void layOutRecordsButton(GameplayCanvas& s, weave::Transform& menu) {
    weave::World& world = s.world;
    UIManager* ui = &s.ui;
    world.createObject("RunLog")->addComponent<RunLog>();
    button(world, "recordsBtn", menuCorner(world, menu), kCenter, {0, 0}, kFeatureButtonSize,
           {kBlue, "chart", "", 0, -1}, [ui] {
               ui->PlayButtonSound();
               // As the other screens are reached: after the button's sound, and not from a run.
               if (GameManager* game = GameManager::Instance()) game->LoadScene("Records", 0.3f);
           });
}
