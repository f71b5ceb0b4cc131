// The coin balance: loading, storing at once, the event, the run counter, one surviving
// instance, and sums that saturate at the 32-bit limits.

#include <limits>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "game/records/CoinManager.h"
#include "tests/game/GameFixture.h"

using QuillonGames::CoinManager;

namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr int kMin = std::numeric_limits<int>::min();

class CoinManagerTest : public GameFixture {
protected:
    CoinManager& coins() { return *CoinManager::Instance(); }
    // The odd fallback tells a missing key from a stored balance of 0.
    int stored() { return world.prefs().GetInt(CoinManager::PPK_COINS, -12345); }
};

// Reset takes the stored balance when there is one and initialCoins otherwise, so a stored 0 beats
// 50. Loading alone writes no key.
TEST_F(CoinManagerTest, AFreshInstallStartsAtInitialCoinsAndAStoredZeroWins) {
    startGameplay();
    EXPECT_EQ(coins().Coins(), 0);
    EXPECT_FALSE(world.prefs().HasKey(CoinManager::PPK_COINS));

    coins().initialCoins = 50;
    coins().Reset();
    EXPECT_EQ(coins().Coins(), 50);
    world.prefs().SetInt(CoinManager::PPK_COINS, 0);
    coins().Reset();
    EXPECT_EQ(coins().Coins(), 0);
}

// A hand-edited or damaged store may hold text under the key: that is no balance.
TEST_F(CoinManagerTest, AStoredTextReadsAsNoBalance) {
    world.prefs().SetString(CoinManager::PPK_COINS, "120");
    startGameplay();
    coins().initialCoins = 50;
    coins().Reset();
    EXPECT_EQ(coins().Coins(), 50);
}

TEST_F(CoinManagerTest, ChangesAreStoredAtOnceAndAnnouncedAfterwards) {
    world.prefs().SetInt(CoinManager::PPK_COINS, 5);
    startGameplay();
    ASSERT_EQ(coins().Coins(), 5);
    std::vector<std::pair<int, int>> seen;  // (event value, stored value at that moment)
    // The handler reads the store while the event runs, so each pair shows whether the write came
    // before the announcement.
    CoinManager::CoinsUpdated.subscribe(this, [&](int c) { seen.emplace_back(c, stored()); });

    coins().AddCoins(10);
    EXPECT_EQ(stored(), 15);
    // Taking more than the balance is not refused: 15 - 20 is stored as -5.
    coins().RemoveCoins(20);
    EXPECT_EQ(stored(), -5);
    EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{15, 15}, {-5, -5}}));

    // SetCoins changes memory only, so the store keeps -5 and no third event comes.
    coins().SetCoins(99);
    EXPECT_EQ(stored(), -5);
    EXPECT_EQ(seen.size(), 2u);
    // The event is static and outlives this test, while the handler refers to the local list, so
    // it has to go before the list does.
    CoinManager::CoinsUpdated.unsubscribe(this);
}

TEST_F(CoinManagerTest, TheRunCounterNeverTouchesTheBalance) {
    startGameplay();
    coins().AddCoins(7);
    coins().AddCoinsCount(3);
    coins().AddCoinsCount(4);
    EXPECT_EQ(coins().CoinsCountOnGame(), 7);
    coins().ResetCoinsCount();
    EXPECT_EQ(coins().CoinsCountOnGame(), 0);
    EXPECT_EQ(coins().Coins(), 7);
    EXPECT_EQ(stored(), 7);
}

TEST_F(CoinManagerTest, ALaterSceneKeepsTheFirstInstanceAndItsBalance) {
    startGameplay();
    CoinManager* first = &coins();
    // 42 is never stored, so finding it after the load proves that the first instance lived on; a
    // balance loaded again would differ.
    first->SetCoins(42);  // in memory only
    world.loadScene("Gameplay");
    step(2);
    EXPECT_EQ(CoinManager::Instance(), first);
    EXPECT_EQ(coins().Coins(), 42);
    int managers = 0;
    world.forEachObject([&](weave::SceneObject& o) { managers += o.getComponent<CoinManager>() != nullptr; });
    EXPECT_EQ(managers, 1);
}

struct SaturationCase {
    int balance;
    int add;
    int remove;
    int expected;
};

class CoinSaturationTest : public CoinManagerTest, public ::testing::WithParamInterface<SaturationCase> {};

TEST_P(CoinSaturationTest, SumsHoldAtTheLimits) {
    startGameplay();
    const SaturationCase c = GetParam();
    coins().SetCoins(c.balance);
    // A zero skips its call, so a row tests either adding or removing. SetCoins stores nothing, so
    // the stored value checked below comes from that one call.
    if (c.add) coins().AddCoins(c.add);
    if (c.remove) coins().RemoveCoins(c.remove);
    EXPECT_EQ(coins().Coins(), c.expected);
    EXPECT_EQ(stored(), c.expected);
}

// Removing kMin from 0 would give 2^31, one more than kMax, so it holds at kMax; negating the
// amount first would overflow. Two rows land exactly on a limit without being cut: -1 - kMax is
// kMin, and kMax - 10 + 10 is kMax.
INSTANTIATE_TEST_SUITE_P(
    Limits, CoinSaturationTest,
    ::testing::Values(SaturationCase{kMax - 5, 10, 0, kMax}, SaturationCase{kMax, kMax, 0, kMax},
                      SaturationCase{kMin + 5, 0, 10, kMin}, SaturationCase{0, 0, kMin, kMax},
                      SaturationCase{-1, 0, kMax, kMin}, SaturationCase{kMax - 10, 10, 0, kMax}));

}  // namespace
