#include "game/screens/gameplay/menu/GameOverScreenshot.h"

#include "engine/core/World.h"
#include "game/gameflow/GameManager.h"
#include "game/services/ShareManager.h"

void GameOverScreenshot::OnEnable() {
    GameManager::GameStateChanged.subscribe(this, [this](GameState s) { GameManager_GameStateChanged(s); });
}

void GameOverScreenshot::OnDisable() { GameManager::GameStateChanged.unsubscribe(this); }

void GameOverScreenshot::GameManager_GameStateChanged(GameState state) {
    // A replay stores nothing, not even the picture to share.
    if (state != GameState::GameOver || world().replay().playing()) return;
    if (auto* share = QuillonGames::ShareManager::Instance()) share->CreateScreenshot();
}
