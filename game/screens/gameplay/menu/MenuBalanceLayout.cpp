/*
 * Places the coin icon and balance label in the menu's top-right corner, with a MenuBalance on the
 * label itself to fill it.
 */
#include "engine/core/SceneObject.h"
#include "engine/ui/Label.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/menu/MenuBalance.h"
#include "game/screens/kit/ScreenKit.h"

using namespace screenkit;

void layOutMenuBalance(GameplayCanvas& s, weave::Transform& menu) {
    // Where the heads-up display's balance stands during a run, room for seven digits.
    constexpr float kTopRow = -86;
    icon(s.world, "menuCoinsIcon", menu, kTopRight, {-300, kTopRow}, 64, "coin", kGold);
    weave::Label* coins =
        label(s.world, "menuCoinsTxt", menu, kTopRight, {-138, kTopRow}, {240, 70}, "0", 54);
    // The box starts at -258, just right of the icon's edge at -268, so the digits stay beside the
    // coin whatever their number.
    coins->align = weave::TextAlign::Left;
    coins->sceneObject().addComponent<MenuBalance>()->menuCoinsTxt = coins;
}
