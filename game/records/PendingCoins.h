#pragma once
// Coins a reward has announced but not yet counted into the balance.
//
// The coins popup credits a reward one coin at a time as it counts. A count cut short (the
// popup hidden, the scene left, the game quit) credits what it had still to count at once,
// in one AddCoins, and syncs the store: a reward shown is a reward kept. What is still to
// count is also kept in the store beside the balance, in the same write, so a process killed
// in the middle of a count gets the rest on its next launch.
//
// One PendingCoins lives in each routine that carries a reward; the routine's end (normal or
// not) destroys it, and its destructor settles the rest.

#include <string>

namespace weave {
class PlayerPrefs;
class World;
}  // namespace weave

class PendingCoins {
public:
    /// The store's total of coins announced and not yet counted, over every reward in hand.
    static inline const std::string kPendingKey = "WEAVE_REWARD_PENDING";

    /// Announces a reward: adds it to the stored total and syncs, so even a kill that follows
    /// keeps it.
    static void promise(weave::World& world, int coins);
    /// At launch, before the balance is read: credits what a killed process left uncounted.
    static void recover(weave::PlayerPrefs& prefs);

    /// Carries `coins` already promised.
    PendingCoins(weave::World& world, int coins) : world_(&world), remaining_(coins > 0 ? coins : 0) {}
    PendingCoins(const PendingCoins&) = delete;
    PendingCoins& operator=(const PendingCoins&) = delete;
    ~PendingCoins();

    /// Credits one coin of the reward (AddCoins with 1).
    void countOne();
    /// Another holder carries the rest from now on.
    void handOver() { remaining_ = 0; }
    int remaining() const { return remaining_; }

private:
    weave::World* world_;
    int remaining_;
};
