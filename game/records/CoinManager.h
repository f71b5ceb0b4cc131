#pragma once
// The player's coin balance: loaded from the preference store once per launch, kept in
// memory, written back the moment it changes. Also the coins collected in the current run.
//
// Sums saturate at the limits of a 32-bit signed balance instead of wrapping round.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Instance.h"

namespace QuillonGames {

class CoinManager : public weave::ComponentOf<CoinManager> {
public:
    static CoinManager* Instance() { return weave::Instance<CoinManager>::get(); }
    /// Raised with the new balance after every AddCoins and RemoveCoins; starts with one
    /// empty handler.
    static inline weave::ClassEvent<int> CoinsUpdated;
    static inline const std::string PPK_COINS = "QUILLON_COINS";

    /// Balance used when nothing is stored.
    int initialCoins = 0;
    /// The balance in memory, read by everybody.
    int currentCoins = 0;

    int Coins() const { return currentCoins; }
    /// Sets the balance in memory only: nothing stored, no event.
    void SetCoins(int value) { currentCoins = value; }
    int CoinsCountOnGame() const { return coinsCountOnGame_; }
    void SetCoinsCountOnGame(int value) { coinsCountOnGame_ = value; }

    void AddCoins(int amount);
    /// No lower bound: callers check the balance first.
    void RemoveCoins(int amount);
    void AddCoinsCount(int amount);
    void ResetCoinsCount();
    /// Reloads the balance from the store (initialCoins when absent); no event.
    void Reset();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    /// Stores the balance, then announces it.
    void SaveAndAnnounce();

    int coinsCountOnGame_ = 0;
};

}  // namespace QuillonGames
