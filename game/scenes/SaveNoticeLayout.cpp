/*
 * Attaches SaveNotice to a label that starts out empty; its 120-high box, centred 490 above the
 * menu's bottom edge, spans 430 to 550.
 */
#include "game/scenes/SaveNoticeLayout.h"

#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/scenes/ScreenKit.h"
#include "game/screens/SaveNotice.h"

using namespace screenkit;

void layOutSaveNotice(weave::World& world, weave::Transform& menu) {
    weave::Label* notice = label(world, "saveNoticeTxt", menu, kBottom, {0, 490}, {1000, 120}, "", 40);
    notice->color = {1.0f, 0.62f, 0.5f, 1};
    notice->sceneObject().addComponent<SaveNotice>();
}
