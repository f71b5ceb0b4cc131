// The coins popup of the gameplay scene.

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/art/Art.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/popup/RewardedCoinsController.h"
#include "game/screens/kit/ScreenKit.h"

using namespace screenkit;

void layOutCoinsPopup(GameplayCanvas& s) {
    weave::World& world = s.world;
    UIManager& ui = s.ui;
    // Above the restart button and catching no presses: the player may restart, or leave,
    // while coins are still being counted in.
    weave::SceneObject* popup = stretched(world, "rewardedCoinsControl", s.canvas);
    weave::Transform& t = popup->transform();
    constexpr float y = 640;

    // On a landscape screen the card stands over the left column, clear of the restart button.
    weave::SceneObject* group = element(world, "coinsPopupGroup", t, kCenter, {0, y}, {900, 900});
    inLandscape(*group, kCenter, {-480, 0});
    weave::Transform& g = group->transform();
    weave::Image* sun = shape(world, "sunbrust", g, kCenter, {0, 0}, {900, 900}, {1, 0.86f, 0.35f, 0.8f});
    sun->sprite = art::sunburst(art::cacheOf(world));
    weave::Image* card = shape(world, "coinsPopupCard", g, kCenter, {0, 0}, {560, 380}, kCard, 44);
    icon(world, "coinsPopupIcon", g, kCenter, {0, 115}, 110, "coin", kGold);
    weave::Label* count = label(world, "coinTxt", g, kCenter, {0, -10}, {520, 150}, "0", 120);
    count->color = kGold;
    label(world, "coinsPopupCaption", g, kCenter, {0, -125}, {520, 70}, "COINS", 46);
    for (weave::Image* img : {sun, card}) img->raycastTarget = false;

    auto* control = popup->addComponent<RewardedCoinsController>();
    control->sunbrust = &sun->sceneObject();
    control->coinTxt = count;
    ui.rewardedCoinsControl = control;
}
