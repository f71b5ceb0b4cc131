#include "game/screens/gameplay/replay/ReplayControls.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/gameflow/GameManager.h"

void ReplayControls::ReplayBtn() {
    weave::RunReplay& replay = world().replay();
    const weave::RunRecording& rec = replay.recordingOf();
    if (!rec.complete || replay.playing()) return;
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
        replayBtn->setActive(over && !playing && replay.recordingOf().complete &&
                             replay.recordingOf().scene == world().activeSceneName());
    }
    if (!playing) return;
    takeTaps();
    if (progressImg && replay.framesTotal() > 0)
        progressImg->setFillAmount(static_cast<float>(replay.framesPlayed()) /
                                   static_cast<float>(replay.framesTotal()));
}

void ReplayControls::takeTaps() {
    weave::RunReplay& replay = world().replay();
    weave::Vec2 tap;
    if (!world().input().takeLiveTap(tap)) return;
    if (closeBtn && closeBtn->containsScreenPoint(tap)) {
        replay.finish();
    } else if (speedBtn && speedBtn->containsScreenPoint(tap)) {
        replay.speed = replay.speed > 1 ? 1.0f : 2.0f;
        if (speedTxt) speedTxt->text = replay.speed > 1 ? "1\xC3\x97" : "2\xC3\x97";
    }
}

void ReplayControls::remap(const weave::CloneMap& map) {
    replayBtn = map.map(replayBtn);
    replayUI = map.map(replayUI);
    speedBtn = map.map(speedBtn);
    speedTxt = map.map(speedTxt);
    closeBtn = map.map(closeBtn);
    progressImg = map.map(progressImg);
}
