#pragma once
// Writes the preference store through to the disk the moment a run ends, so the run's coins
// and best score survive a game closed on the game-over screen.

#include "engine/core/Component.h"
#include "game/gameflow/GameState.h"

class SaveAtGameOver : public weave::ComponentOf<SaveAtGameOver> {
public:
    void OnEnable() override;
    void OnDisable() override;
};
