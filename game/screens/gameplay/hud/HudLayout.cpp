// The heads-up display of the gameplay scene, with the features that join it.

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/hud/HealthFlash.h"
#include "game/screens/gameplay/hud/HitFeedback.h"
#include "game/screens/gameplay/hud/SteerHint.h"
#include "game/screens/gameplay/pause/Pause.h"
#include "game/screens/kit/ScreenKit.h"

using namespace screenkit;
using weave::Vec2;

namespace {
/// Height of the top row's centre below the top edge, reference pixels.
constexpr float kTopRow = -86;
constexpr float kHealthFont = 46;
}  // namespace

void layOutHud(GameplayCanvas& s) {
    weave::World& world = s.world;
    UIManager& ui = s.ui;
    weave::SceneObject* hud = stretched(world, "gameplayUI", s.canvas);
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

    // The features on it, in drawing order.
    layOutHealthFlash(s, back->transform());
    layOutHitFeedback(s, t);
    layOutPauseButton(s, t);
    layOutSteerHint(s, t);
    ui.gameplayUI = hud;
}
