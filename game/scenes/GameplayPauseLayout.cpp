// The run's additions: the pause button and the health bar's flash on the heads-up display,
// the first-run steering hint, and the pause panel.

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/scenes/GameplayAdditions.h"
#include "game/scenes/GameplayScreensLayout.h"
#include "game/scenes/ScreenKit.h"
#include "game/screens/ClickOnPress.h"
#include "game/screens/SteerHint.h"
#include "game/screens/UIManager.h"

using namespace screenkit;
using weave::Vec2;

namespace {
constexpr weave::Color kHintInk{1, 1, 1, 0.55f};
}  // namespace

void addPauseButton(weave::World& world, UIManager& ui, weave::Transform& hud) {
    // Under the coin balance, clear of the score and of the thumbs at the bottom.
    weave::Button* pause =
        button(world, "pauseBtn", hud, kTopRight, {-92, -232}, {132, 132},
               {{0.08f, 0.09f, 0.12f, 0.6f}, "pause", "", 0, -1}, withSound(ui, &UIManager::PauseBtn));
    pause->sceneObject().addComponent<ClickOnPress>()->button = pause;
    ui.pauseBtn = &pause->sceneObject();
}

void addHealthFlash(weave::World& world, UIManager& ui, weave::Transform& healthBarBack) {
    weave::Image* flash =
        shape(world, "healthFlashImg", healthBarBack, kCenter, {0, 0}, {236, 46}, {1, 1, 1, 0}, 23);
    flash->raycastTarget = false;
    flash->sceneObject().setActive(false);
    ui.healthFlashImg = flash;
}

void addSteerHint(weave::World& world, weave::Transform& hud, weave::Transform& root) {
    weave::SceneObject* hint = stretched(world, "steerHint", hud);
    weave::Transform& t = hint->transform();
    // A chevron on each half says where to hold; the words sit above the car.
    icon(world, "steerHintLeft", t, kCenter, {-330, -120}, 220, "arrow_left", kHintInk);
    icon(world, "steerHintRight", t, kCenter, {330, -120}, 220, "arrow_right", kHintInk);
    label(world, "steerHintTxt", t, kCenter, {0, 150}, {1000, 90}, "Hold the left or right half", 62);
    label(world, "steerHintTxt2", t, kCenter, {0, 70}, {1000, 80}, "of the screen to steer", 52);
    weave::Label* keys = label(world, "steerHintKeys", t, kCenter, {0, -10}, {1000, 70},
                               "or press the arrow keys or A and D", 42);
    hint->setActive(false);

    auto* control = root.sceneObject().addComponent<SteerHint>();
    control->hint = hint;
    control->keysLine = &keys->sceneObject();
}

void layOutPausePanel(weave::World& world, UIManager& ui, weave::Transform& canvas) {
    weave::SceneObject* panel = stretched(world, "pauseUI", canvas);
    weave::Transform& t = panel->transform();
    // The dim catches presses, so nothing behind the panel is touched while it shows.
    weave::Image* dim = stretched(world, "pauseDim", t)->addComponent<weave::Image>();
    dim->color = kDim;
    bleed(dim->sceneObject());

    weave::Label* title = label(world, "pauseTitle", t, kCenter, {0, 420}, {900, 150}, "PAUSED", 120);
    title->color = kGold;
    button(world, "resumeBtn", t, kCenter, {0, 60}, {360, 360}, {kGreen, "play", "", 0, -1},
           withSound(ui, &UIManager::ResumeBtn));
    label(world, "resumeCaption", t, kCenter, {0, -190}, {700, 90}, "Resume", 64);
    panel->setActive(false);
    ui.pauseUI = panel;
}
