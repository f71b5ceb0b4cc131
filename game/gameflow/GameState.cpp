/*
 * Maps each run state to its name, and a value outside the enum to "?".
 */
#include "game/gameflow/GameState.h"

const char* toString(GameState s) {
    switch (s) {
        case GameState::Prepare: return "Prepare";
        case GameState::Playing: return "Playing";
        case GameState::Revive: return "Revive";
        case GameState::GameOver: return "GameOver";
    }
    return "?";
}
