#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/menu/MenuLayout.h"
#include "game/screens/gameplay/menu/SaveNotice.h"
#include "game/screens/kit/ScreenKit.h"

using namespace screenkit;

void layOutSaveNotice(GameplayCanvas& s, weave::Transform& menu) {
    // Under the icon row, which stands a share of the height up (MenuLayout.cpp): up to three
    // lines between the row and the banner. The privacy button of the settings group stands
    // there too; the notice steps aside while the group is open.
    weave::Label* notice =
        label(s.world, "saveNoticeTxt", menu, {0.5f, 0.255f}, {0, -141}, {1000, 150}, "", kMinFontSize);
    notice->color = {1.0f, 0.62f, 0.5f, 1};
    // Sideways, between the left column's result and its row, where the privacy button stands
    // while the settings are open: the right column's buttons reach down to the banner.
    inLandscape(notice->sceneObject(), kCenter,
                {menu::kLeftColumn, menu::kLandscapeIconRowY + menu::kLandscapePrivacyRise}, {900, 150});
    notice->sceneObject().addComponent<SaveNotice>();
}
