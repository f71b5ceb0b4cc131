// Pausing a run: the world's game time stands still (routines, physics and the score with
// it), the music pauses where it is, and the panel offers to resume. Real time goes on, so
// the ads' countdowns and the gift clock keep theirs.

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/gameflow/GameManager.h"
#include "game/screens/UIManager.h"
#include "game/services/SoundManager.h"

using QuillonGames::PlayingState;
using QuillonGames::SoundManager;

void UIManager::PauseBtn() {
    GameManager* game = GameManager::Instance();
    if (paused_ || !game || game->GameState() != GameState::Playing) return;
    setPaused(true);
}

void UIManager::ResumeBtn() {
    if (paused_) setPaused(false);
}

void UIManager::setPaused(bool paused) {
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
    PauseChanged.raise(paused);
}

void UIManager::followStateForPause(GameState state) {
    // States change only while the game runs; a pause left over would freeze the new one.
    if (paused_ && state != GameState::Playing) setPaused(false);
    if (pauseBtn) pauseBtn->setActive(state == GameState::Playing);
}
