#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/menu/SaveNotice.h"
#include "game/screens/kit/ScreenKit.h"

using namespace screenkit;

void layOutSaveNotice(GameplayCanvas& s, weave::Transform& menu) {
    weave::Label* notice = label(s.world, "saveNoticeTxt", menu, kBottom, {0, 490}, {1000, 120}, "", 40);
    notice->color = {1.0f, 0.62f, 0.5f, 1};
    notice->sceneObject().addComponent<SaveNotice>();
}
