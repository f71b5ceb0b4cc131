#include "game/screens/gameplay/pause/Pause.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/ui/Image.h"
#include "game/gameflow/GameManager.h"
#include "game/screens/kit/BackHandler.h"
#include "game/services/SoundManager.h"

using QuillonGames::PlayingState;
using QuillonGames::SoundManager;

void Pause::OnEnable() {
    GameManager::GameStateChanged.subscribe(this, [this](GameState s) { followState(s); });
}

void Pause::OnDisable() { GameManager::GameStateChanged.unsubscribe(this); }

void Pause::OnDestroy() {
    // A scene never leaves the world's time stopped behind it.
    if (paused_) world().time().paused = false;
}

void Pause::PauseBtn() {
    GameManager* game = GameManager::Instance();
    if (paused_ || !game || game->GameState() != GameState::Playing) return;
    setPaused(true);
}

void Pause::ResumeBtn() {
    if (paused_) setPaused(false);
}

void Pause::setPaused(bool paused) {
    paused_ = paused;
    world().time().paused = paused;
    SoundManager* sound = SoundManager::Instance();
    if (paused) {
        // Only music that plays is paused, and only that is resumed: a switch turned off
        // meanwhile, or music not yet started, stays as it is.
        pausedMusic_ = sound && sound->musicState == PlayingState::Playing;
        if (pausedMusic_) sound->PauseMusic();
    } else {
        if (pausedMusic_ && sound) sound->ResumeMusic();
        pausedMusic_ = false;
    }
    if (pauseUI) pauseUI->setActive(paused);
    if (pauseBtn) pauseBtn->setActive(!paused);
    drawButtonOrNot();
    PauseChanged.raise(paused);
}

void Pause::followState(GameState state) {
    // States change only while the game runs; a pause left over would freeze the new one.
    if (paused_ && state != GameState::Playing) setPaused(false);
    if (pauseBtn) pauseBtn->setActive(state == GameState::Playing);
    drawButtonOrNot();
}

void Pause::drawButtonOrNot() {
    // A replay plays its run's own pauses, and the player's finger does not reach it: the
    // button stays where it was for the run's recorded finger, which presses it exactly as
    // then, but is not seen, as it would pause nothing for the player. A replay's scene ends
    // at its game over, so the button never has to come back.
    if (!pauseBtn || !world().replay().playing()) return;
    weave::Transform& t = pauseBtn->transform();
    if (auto* img = pauseBtn->getComponent<weave::Image>()) img->color.a = 0;
    for (int i = 0; i < t.childCount(); ++i)
        if (auto* img = t.child(i)->sceneObject().getComponent<weave::Image>()) img->color.a = 0;
}

Pause* scenePause(weave::World& world) {
    auto pauses = world.enabled<Pause>();
    return pauses.empty() ? nullptr : pauses[0];
}

namespace {
Pause* pauseOfRunInPlay(weave::World& world) {
    GameManager* game = GameManager::Instance();
    if (!game || game->GameState() != GameState::Playing) return nullptr;
    return scenePause(world);
}
}  // namespace

void togglePause(weave::World& world) {
    // A replay plays its recorded pauses; a live key does not reach the run it replays.
    if (world.replay().playing() && !world.replay().replayingPause()) return;
    Pause* pause = pauseOfRunInPlay(world);
    if (!pause) return;
    weave::SceneObject* button = pause->IsPaused() ? pause->resumeBtn.get() : pause->pauseBtn.get();
    if (button) clickForBack(*button);
}

void pauseRun(weave::World& world) {
    if (world.replay().playing()) return;
    Pause* pause = pauseOfRunInPlay(world);
    if (pause && !pause->IsPaused()) pause->PauseBtn();
}
