// The heads-up display, the revive offer and the coins popup of the gameplay scene.

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/art/Art.h"
#include "game/scenes/GameplayAdditions.h"
#include "game/scenes/GameplayScreensLayout.h"
#include "game/scenes/ScreenKit.h"
#include "game/screens/RewardedCoinsController.h"
#include "game/screens/UIManager.h"

using namespace screenkit;
using weave::Vec2;

namespace {
/// Height of the top row's centre below the top edge, reference pixels.
constexpr float kTopRow = -86;
constexpr float kHealthFont = 46;
}  // namespace

void layOutHud(weave::World& world, UIManager& ui, weave::Transform& canvas) {
    weave::SceneObject* hud = stretched(world, "gameplayUI", canvas);
    weave::Transform& t = hud->transform();

    // Top-left: health icon, bar, and the numbers under it ("21.4 /31.4").
    icon(world, "healthIcon", t, kTopLeft, {66, kTopRow}, 64, "health", kRed);
    weave::Image* back = shape(world, "healthBarBack", t, kTopLeft, {225, kTopRow}, {236, 46}, kInk, 23);
    back->raycastTarget = false;
    weave::Image* bar = shape(world, "healthBarImg", back->transform(), kCenter, {0, 0}, {224, 34}, kRed, 17);
    bar->fillMethod = weave::FillMethod::Horizontal;
    bar->raycastTarget = false;
    ui.healthBarImg = bar;
    // The two numbers meet under the bar's right end ("21.4 /31.4"); the widest health texts
    // (22.26023 and /98.60007) still fit their boxes.
    ui.currentHealthTxt =
        label(world, "currentHealthTxt", t, kTopLeft, {135, kTopRow - 66}, {240, 58}, "", kHealthFont);
    ui.currentHealthTxt->align = weave::TextAlign::Right;
    ui.maxHealthTxt =
        label(world, "maxHealthTxt", t, kTopLeft, {387, kTopRow - 66}, {240, 58}, "", kHealthFont);
    ui.maxHealthTxt->align = weave::TextAlign::Left;

    // Top centre: the score, large.
    ui.scoreTxt = label(world, "scoreTxt", t, kTop, {0, kTopRow - 6}, {400, 110}, "00:00:00", 76);

    // Top-right: the coin balance.
    // Room for a seven-digit balance.
    icon(world, "coinsIcon", t, kTopRight, {-300, kTopRow}, 64, "coin", kGold);
    ui.coinsTxt = label(world, "coinsTxt", t, kTopRight, {-138, kTopRow}, {240, 70}, "0", 54);
    ui.coinsTxt->align = weave::TextAlign::Left;

    addHealthFlash(world, ui, back->transform());
    addPauseButton(world, ui, t);
    addSteerHint(world, t, canvas);
    ui.gameplayUI = hud;
}

void layOutReviveOffer(weave::World& world, UIManager& ui, weave::Transform& canvas) {
    weave::SceneObject* revive = stretched(world, "reviveUI", canvas);
    weave::Transform& t = revive->transform();
    // The dim catches presses, so a tap on the offer never steers the wreck.
    weave::Image* dim = stretched(world, "reviveDim", t)->addComponent<weave::Image>();
    dim->color = kDim;
    bleed(dim->sceneObject());

    inLandscape(label(world, "reviveTitle", t, kCenter, {0, 470}, {900, 120}, "CONTINUE?", 88)->sceneObject(),
                kCenter, {0, 400});
    // The cover is a ring around a disc of its own, so the video icon keeps its dark ground
    // and stays white on it however far the countdown has emptied.
    weave::Image* circle = shape(world, "reviveCircle", t, kCenter, {0, 140}, {440, 440}, kInk, 220);
    inLandscape(circle->sceneObject(), kCenter, {-380, -60});
    weave::Image* cover =
        shape(world, "reviveCoverImg", circle->transform(), kCenter, {0, 0}, {400, 400}, kGold, 200);
    cover->fillMethod = weave::FillMethod::Radial360;
    cover->raycastTarget = false;
    weave::Image* disc =
        shape(world, "reviveDisc", circle->transform(), kCenter, {0, 0}, {300, 300}, kInk, 150);
    disc->raycastTarget = false;
    icon(world, "reviveIcon", circle->transform(), kCenter, {0, 0}, 170, "video", kWhite);
    ui.reviveCoverImg = cover;

    weave::Button* reviveBtn =
        button(world, "reviveBtn", t, kCenter, {0, -250}, {580, 160}, {kGreen, "video", "Revive", 64, -1},
               withSound(ui, &UIManager::ReviveBtn));
    inLandscape(reviveBtn->sceneObject(), kCenter, {360, 20});
    weave::Button* skipBtn = button(world, "skipBtn", t, kCenter, {0, -450}, {300, kMinButtonSide},
                                    {kGrey, "", "Skip", 50, -1}, withSound(ui, &UIManager::SkipBtn));
    inLandscape(skipBtn->sceneObject(), kCenter, {360, -190});

    ui.reviveUI = revive;
}

void layOutCoinsPopup(weave::World& world, UIManager& ui, weave::Transform& canvas) {
    // Above the restart button and catching no presses: the player may restart, or leave,
    // while coins are still being counted in.
    weave::SceneObject* popup = stretched(world, "rewardedCoinsControl", canvas);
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
