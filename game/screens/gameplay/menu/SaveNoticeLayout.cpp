#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/menu/SaveNotice.h"
#include "game/screens/kit/ScreenKit.h"

using namespace screenkit;

void layOutSaveNotice(GameplayCanvas& s, weave::Transform& menu) {
    // Under the icon row, which stands a share of the height up (MenuLayout.cpp), and under the
    // privacy button that the settings group shows there.
    weave::Label* notice =
        label(s.world, "saveNoticeTxt", menu, {0.5f, 0.255f}, {0, -260}, {1000, 100}, "", 40);
    notice->color = {1.0f, 0.62f, 0.5f, 1};
    // Sideways, under the right column's buttons: the left one holds the result and the popup.
    inLandscape(notice->sceneObject(), kBottom, {480, 200}, {900, 100});
    notice->sceneObject().addComponent<SaveNotice>();
}
