// The revive offer of the gameplay scene.

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/kit/ScreenKit.h"

using namespace screenkit;

void layOutReviveOffer(GameplayCanvas& s) {
    weave::World& world = s.world;
    UIManager& ui = s.ui;
    weave::SceneObject* revive = stretched(world, "reviveUI", s.canvas);
    weave::Transform& t = revive->transform();
    // The dim catches presses, so a tap on the offer never steers the wreck.
    weave::Image* dim = stretched(world, "reviveDim", t)->addComponent<weave::Image>();
    dim->color = kDim;
    bleed(dim->sceneObject());

    inLandscape(label(world, "reviveTitle", t, kCenter, {0, 470}, {900, 120}, "CONTINUE?", 88)->sceneObject(),
                kCenter, {0, 290});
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
