// The pause button on the heads-up display and the pause panel over it.

#include "engine/core/SceneObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/pause/Pause.h"
#include "game/screens/gameplay/pause/PauseSwitches.h"
#include "game/screens/kit/BackHandler.h"
#include "game/screens/kit/ClickOnPress.h"
#include "game/screens/kit/ScreenKit.h"

using namespace screenkit;

Pause& layOutPauseButton(GameplayCanvas& s, weave::Transform& hud) {
    auto* pause = s.canvas.sceneObject().addComponent<Pause>();
    // Under the coin balance, clear of the score and of the thumbs at the bottom.
    weave::Button* btn =
        button(s.world, "pauseBtn", hud, kTopRight, {-92, -232}, {132, 132},
               {{0.08f, 0.09f, 0.12f, 0.6f}, "pause", "", 0, -1}, withSound(s.ui, *pause, &Pause::PauseBtn));
    btn->sceneObject().addComponent<ClickOnPress>()->button = btn;
    pause->pauseBtn = &btn->sceneObject();
    // Open only while a run can be paused.
    weave::SceneObject* pauseObj = &btn->sceneObject();
    onBack(*pauseObj, [pauseObj] {
        clickForBack(*pauseObj);
        return BackResult::Handled;
    });
    return *pause;
}

void layOutPausePanel(GameplayCanvas& s, Pause& pause) {
    weave::SceneObject* panel = stretched(s.world, "pauseUI", s.canvas);
    weave::Transform& t = panel->transform();
    // The dim catches presses, so nothing behind the panel is touched while it shows.
    weave::Image* dim = stretched(s.world, "pauseDim", t)->addComponent<weave::Image>();
    dim->color = kDim;
    bleed(dim->sceneObject());

    // On a landscape screen the title stands below the score, the switches beside Resume.
    weave::Label* title = label(s.world, "pauseTitle", t, kCenter, {0, 420}, {900, 150}, "PAUSED", 120);
    title->color = kGold;
    inLandscape(title->sceneObject(), kCenter, {0, 280});
    weave::Button* resume = button(s.world, "resumeBtn", t, kCenter, {0, 60}, {360, 360},
                                   {kGreen, "play", "", 0, -1}, withSound(s.ui, pause, &Pause::ResumeBtn));
    inLandscape(resume->sceneObject(), kCenter, {-380, -10});
    weave::Label* caption = label(s.world, "resumeCaption", t, kCenter, {0, -190}, {700, 90}, "Resume", 64);
    inLandscape(caption->sceneObject(), kCenter, {-380, -240});
    layOutPauseSwitches(s, t);
    weave::SceneObject* resumeObj = &resume->sceneObject();
    onBack(*panel, [resumeObj] {
        clickForBack(*resumeObj);
        return BackResult::Handled;
    });
    panel->setActive(false);
    pause.pauseUI = panel;
    pause.resumeBtn = resumeObj;
}
