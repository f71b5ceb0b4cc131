#pragma once

/// The run's state, owned by the game controller.
enum class GameState : int { Prepare = 0, Playing = 1, Revive = 2, GameOver = 3 };

const char* toString(GameState s);
