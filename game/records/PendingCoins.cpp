#include "game/records/PendingCoins.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/records/CoinManager.h"

using QuillonGames::CoinManager;

namespace {

int storedPending(const weave::PlayerPrefs& prefs) {
    return std::max(0, prefs.GetInt(PendingCoins::kPendingKey, 0));
}

void settle(weave::PlayerPrefs& prefs, int coins) {
    int left = storedPending(prefs) - coins;
    if (left > 0)
        prefs.SetInt(PendingCoins::kPendingKey, left);
    else if (prefs.HasKey(PendingCoins::kPendingKey))
        prefs.DeleteKey(PendingCoins::kPendingKey);
}

/// The stored balance plus `coins`, held at the top of a 32-bit balance as AddCoins holds it.
void addToStoredBalance(weave::PlayerPrefs& prefs, int coins) {
    int64_t sum = static_cast<int64_t>(prefs.GetInt(CoinManager::PPK_COINS, 0)) + coins;
    prefs.SetInt(CoinManager::PPK_COINS, static_cast<int>(std::min<int64_t>(sum, INT32_MAX)));
}

}  // namespace

void PendingCoins::promise(weave::World& world, int coins) {
    if (coins <= 0) return;
    weave::PlayerPrefs& prefs = world.prefs();
    int64_t total = static_cast<int64_t>(storedPending(prefs)) + coins;
    prefs.SetInt(kPendingKey, static_cast<int>(std::min<int64_t>(total, INT32_MAX)));
    prefs.Save();
}

void PendingCoins::recover(weave::PlayerPrefs& prefs) {
    int pending = storedPending(prefs);
    if (!prefs.HasKey(kPendingKey)) return;
    if (pending > 0) addToStoredBalance(prefs, pending);
    prefs.DeleteKey(kPendingKey);
    prefs.Save();
}

void PendingCoins::countOne() {
    if (remaining_ <= 0) return;
    --remaining_;
    if (auto* coins = CoinManager::Instance()) coins->AddCoins(1);
    settle(world_->prefs(), 1);
}

PendingCoins::~PendingCoins() {
    if (remaining_ <= 0) return;
    weave::PlayerPrefs& prefs = world_->prefs();
    // While the world is torn down the balance may have gone before the popup: the stored
    // balance is then the one the next launch reads.
    if (auto* coins = CoinManager::Instance())
        coins->AddCoins(remaining_);
    else
        addToStoredBalance(prefs, remaining_);
    settle(prefs, remaining_);
    remaining_ = 0;
    prefs.Save();
}
