#pragma once

#include <vector>

#include "game/ads/AdTypes.h"
#include "game/gameflow/GameState.h"

namespace QuillonGames {

/// One interstitial rule: show on every N-th entry into a game state.
struct ShowAdConfig {
    GameState GameStateForShowingAd = GameState::GameOver;
    int GameStateCountForShowingAd = 3;
    /// Seconds of game time before the interstitial is shown.
    float ShowingAdDelay = 0.2f;
    std::vector<InterstitialAdType> ListInterstitialAdType;
};

}  // namespace QuillonGames
