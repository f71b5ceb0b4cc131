#pragma once
// Captures the screenshot that sharing sends when a run ends: at the change to GameOver,
// before the game-over panel comes up over the road half a second later.

#include "engine/core/Component.h"
#include "game/gameflow/GameState.h"

class GameOverScreenshot : public weave::ComponentOf<GameOverScreenshot> {
public:
    void GameManager_GameStateChanged(GameState state);

    void OnEnable() override;
    void OnDisable() override;
};
