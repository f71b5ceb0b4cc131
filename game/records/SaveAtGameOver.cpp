/*
 * Saves the preference store on GameOver while enabled; the handler captures this, so OnDisable
 * must unsubscribe under the same key.
 */
#include "game/records/SaveAtGameOver.h"

#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/gameflow/GameManager.h"

void SaveAtGameOver::OnEnable() {
    GameManager::GameStateChanged.subscribe(this, [this](GameState state) {
        if (state == GameState::GameOver) world().prefs().Save();
    });
}

void SaveAtGameOver::OnDisable() { GameManager::GameStateChanged.unsubscribe(this); }
