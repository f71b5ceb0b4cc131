// The coins popup of the gameplay scene.

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/art/Art.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/popup/RewardedCoinsController.h"
#include "game/screens/kit/ScreenKit.h"

using namespace screenkit;

namespace {

/// The card's colour: opaque, so nothing of the screen it covers shows through.
constexpr weave::Color kPopupCard{0.11f, 0.13f, 0.19f, 1};

/// A rounded card filling its parent.
weave::Image* stretchedShape(weave::World& world, const std::string& name, weave::Transform& parent,
                             weave::Color color, float radius) {
    weave::Image* img = shape(world, name, parent, kCenter, {0, 0}, {0, 0}, color, radius);
    auto* rt = img->sceneObject().getComponent<weave::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    return img;
}

}  // namespace

void layOutCoinsPopup(GameplayCanvas& s) {
    weave::World& world = s.world;
    UIManager& ui = s.ui;
    // Over the run's result and best score, which its opaque card covers whole, clear of the
    // restart button; catching no presses: the player may restart, or leave, while coins are
    // still being counted in (they are credited all the same).
    weave::SceneObject* popup = stretched(world, "rewardedCoinsControl", s.canvas);
    weave::Transform& t = popup->transform();

    // On a landscape screen the card stands over the left column, where the result is, from
    // above its "NEW BEST!" to under its best score, 40 reference pixels in from the screen's
    // side.
    weave::SceneObject* group = element(world, "coinsPopupGroup", t, kTop, {0, -462}, {1000, 540});
    inLandscape(*group, kTop, {-480, -310}, {880, 560});
    weave::Transform& g = group->transform();
    weave::Image* card = stretchedShape(world, "coinsPopupCard", g, kPopupCard, 44);
    // The sunburst turns behind the count, within the card whatever its angle.
    weave::Image* sun = shape(world, "sunbrust", g, kCenter, {0, 0}, {380, 380}, {1, 0.86f, 0.35f, 0.8f});
    sun->sprite = art::sunburst(art::cacheOf(world));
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
