#include "game/records/CoinManager.h"

#include <cstdint>
#include <limits>

#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"

namespace QuillonGames {

namespace {

/// A 32-bit signed sum held at its limits: wrapping round is undefined behaviour and
/// would turn a rich player's balance negative.
int saturatingAdd(int a, int64_t b) {
    const int64_t sum = static_cast<int64_t>(a) + b;
    if (sum > std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (sum < std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(sum);
}

}  // namespace

void CoinManager::Awake() { weave::Instance<CoinManager>::claimOrDestroySelf(this); }

void CoinManager::Start() { Reset(); }

void CoinManager::OnDestroy() { weave::Instance<CoinManager>::release(this); }

void CoinManager::AddCoins(int amount) {
    currentCoins = saturatingAdd(currentCoins, amount);
    SaveAndAnnounce();
}

void CoinManager::RemoveCoins(int amount) {
    currentCoins = saturatingAdd(currentCoins, -static_cast<int64_t>(amount));
    SaveAndAnnounce();
}

void CoinManager::AddCoinsCount(int amount) { coinsCountOnGame_ = saturatingAdd(coinsCountOnGame_, amount); }

void CoinManager::ResetCoinsCount() { coinsCountOnGame_ = 0; }

void CoinManager::Reset() {
    // A stored value that is not a whole number reads as absent, like a missing key.
    currentCoins = world().prefs().GetInt(PPK_COINS, initialCoins);
}

void CoinManager::SaveAndAnnounce() {
    world().prefs().SetInt(PPK_COINS, currentCoins);
    CoinsUpdated.raise(currentCoins);
}

}  // namespace QuillonGames
