/*
 * Sets the store's write delay anew on each state change while enabled.
 */
#include "game/records/WritesDuringRun.h"

#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/gameflow/GameManager.h"

void WritesDuringRun::OnEnable() {
    GameManager::GameStateChanged.subscribe(this, [this](GameState state) {
        world().prefs().setWriteDelay(state == GameState::Playing ? kDelaySeconds : 0);
    });
}

void WritesDuringRun::OnDisable() {
    GameManager::GameStateChanged.unsubscribe(this);
    // After a disable during Playing, no later event here would clear the 2-second delay.
    world().prefs().setWriteDelay(0);
}
