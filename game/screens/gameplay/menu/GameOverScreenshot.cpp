/*
 * Asks the share manager for a screenshot at each change to GameOver, listening only while the
 * component is enabled; without a share manager the change passes unanswered.
 */
#include "game/screens/gameplay/menu/GameOverScreenshot.h"

#include "game/gameflow/GameManager.h"
#include "game/services/ShareManager.h"

void GameOverScreenshot::OnEnable() {
    GameManager::GameStateChanged.subscribe(this, [this](GameState s) { GameManager_GameStateChanged(s); });
}

void GameOverScreenshot::OnDisable() { GameManager::GameStateChanged.unsubscribe(this); }

void GameOverScreenshot::GameManager_GameStateChanged(GameState state) {
    if (state != GameState::GameOver) return;
    if (auto* share = QuillonGames::ShareManager::Instance()) share->CreateScreenshot();
}
