#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/menu/MenuFeatureRow.h"
#include "game/screens/gameplay/replay/ReplayControls.h"
#include "game/screens/kit/ScreenKit.h"

using namespace screenkit;
using weave::Vec2;

namespace {
/// The strip stands over the far end of the road, under the score (upright also under the
/// pause button's place at the right): lower down, the car at a run's start (the lowest fifth
/// of an upright screen, the bottom's middle of a landscape one) would drive under it.
constexpr float kStripY = -420, kLandscapeStripY = -275;
constexpr Vec2 kStripSize{1000, 150};
}  // namespace

void layOutReplay(GameplayCanvas& s, weave::Transform& menu) {
    weave::World& world = s.world;
    weave::Transform& canvas = s.canvas;
    weave::SceneObject* host = world.createObject("ReplayControls", &canvas);
    auto* controls = host->addComponent<ReplayControls>();

    weave::Button* replay =
        button(world, "replayBtn", menuCorner(world, menu), kCenter, {0, 0}, kFeatureButtonSize,
               {kBlue, "play", "", 0, -1}, withSound(s.ui, *controls, &ReplayControls::ReplayBtn));
    replay->sceneObject().setActive(false);
    controls->replayBtn = &replay->sceneObject();

    weave::SceneObject* strip = element(world, "replayUI", canvas, kTop, {0, kStripY}, kStripSize);
    inLandscape(*strip, kTop, {0, kLandscapeStripY});
    weave::Transform& st = strip->transform();
    shape(world, "replayBack", st, kCenter, {0, 0}, kStripSize, kCard, 40)->raycastTarget = false;
    shape(world, "replayDot", st, kCenter, {-440, 18}, {34, 34}, kRed, 17)->raycastTarget = false;
    weave::Label* title = label(world, "replayTxt", st, kCenter, {-240, 18}, {360, 70}, "REPLAY", 52);
    title->align = weave::TextAlign::Left;
    weave::Image* track = shape(world, "replayTrack", st, kCenter, {-190, -42}, {560, 18}, kInk, 9);
    track->raycastTarget = false;
    weave::Image* fill =
        shape(world, "replayProgress", track->transform(), kCenter, {0, 0}, {560, 18}, kGold, 9);
    fill->fillMethod = weave::FillMethod::Horizontal;
    fill->raycastTarget = false;
    fill->setFillAmount(0);
    controls->progressImg = fill;

    // Pressed by the player's own taps, which the controls take, or by a script's click;
    // never by the run's recorded pointer, which passes through them.
    weave::Button* speed =
        button(world, "replaySpeedBtn", st, kCenter, {230, 0}, {170, 132}, {kBlue, "", "1\xC3\x97", 56, -1},
               withSound(s.ui, *controls, &ReplayControls::ReplaySpeedBtn));
    controls->speedBtn = speed->sceneObject().getComponent<weave::RectTransform>();
    controls->speedImg = speed->sceneObject().getComponent<weave::Image>();
    controls->speedTxt =
        speed->transform().find("replaySpeedBtnCaption")->sceneObject().getComponent<weave::Label>();
    weave::Button* close =
        button(world, "replayCloseBtn", st, kCenter, {410, 0}, {132, 132}, {kRed, "close", "", 0, -1},
               withSound(s.ui, *controls, &ReplayControls::ReplayCloseBtn));
    for (weave::Button* b : {speed, close}) {
        b->pointerTarget = false;
        b->sceneObject().getComponent<weave::Image>()->raycastTarget = false;
    }
    controls->closeBtn = close->sceneObject().getComponent<weave::RectTransform>();
    strip->setActive(false);
    controls->replayUI = strip;
}
