/*
 * Starts the replay of the last run and keeps its strip current. ReplayBtn sets the world's
 * RunReplay going and reloads the recorded scene; from then on Update, frame by frame, shows or
 * hides the controls, moves the progress bar and hands live taps to the speed and close buttons.
 * All of it reads the playing state from RunReplay rather than keeping a copy.
 */
#include "game/screens/gameplay/replay/ReplayControls.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/gameflow/GameManager.h"
#include "game/screens/kit/BackHandler.h"
#include "game/screens/kit/ScreenKit.h"

void ReplayControls::ReplayBtn() {
    weave::RunReplay& replay = world().replay();
    const weave::RunRecording& rec = replay.recordingOf();
    if (!rec.complete || replay.playing()) return;
    // A doubled speed left from an earlier replay must not carry over.
    replay.speed = 1;
    replay.play(weave::RunReplay::Pace::RealTime);
    world().loadScene(rec.scene);
}

void ReplayControls::Update() {
    weave::RunReplay& replay = world().replay();
    const bool playing = replay.playing();
    if (replayUI) replayUI->setActive(playing);
    if (replayBtn) {
        GameManager* game = GameManager::Instance();
        const bool over = game && game->GameState() == GameState::GameOver;
        // A replay reaches GameOver too, so the state alone is not enough; a recording of another
        // scene is not offered either.
        replayBtn->setActive(over && !playing && replay.recordingOf().complete &&
                             replay.recordingOf().scene == world().activeSceneName());
    }
    if (!playing) return;
    // Painted once on the first playing frame; later changes are repainted by ReplaySpeedBtn.
    if (!speedShown_) {
        speedShown_ = true;
        showSpeed();
    }
    takeTaps();
    if (progressImg && replay.framesTotal() > 0)
        progressImg->setFillAmount(static_cast<float>(replay.framesPlayed()) /
                                   static_cast<float>(replay.framesTotal()));
}

void ReplayControls::showSpeed() {
    // The switch shows the speed the replay plays at, gold when it is doubled.
    const bool fast = world().replay().speed > 1;
    if (speedTxt) speedTxt->text = fast ? "2\xC3\x97" : "1\xC3\x97";
    const weave::Color face = fast ? screenkit::kGold : screenkit::kBlue;
    if (speedImg) speedImg->color = face;
    if (speedTxt) speedTxt->color = screenkit::inkOn(face);
}

void ReplayControls::ReplaySpeedBtn() {
    weave::RunReplay& replay = world().replay();
    if (!replay.playing()) return;
    replay.speed = replay.speed > 1 ? 1.0f : 2.0f;
    showSpeed();
}

void ReplayControls::ReplayCloseBtn() {
    if (world().replay().playing()) world().replay().finish();
}

void ReplayControls::takeTaps() {
    weave::Vec2 tap;
    // The two buttons are hit-tested by hand because they are laid out with pointer and raycast
    // targeting off.
    if (!world().input().takeLiveTap(tap)) return;
    // As a tap on the button, sound included.
    if (closeBtn && closeBtn->containsScreenPoint(tap))
        clickForBack(closeBtn->sceneObject());
    else if (speedBtn && speedBtn->containsScreenPoint(tap))
        clickForBack(speedBtn->sceneObject());
}
