// What the player earns reaches the disk at the moments that matter: the end of a run, every
// purchase, unlock, selection and gift. Each case checks the last synced text itself, so a
// sync that comes before the change (or not at all) fails.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "game/gameflow/GameManager.h"
#include "game/records/CoinManager.h"
#include "game/records/ScoreManager.h"
#include "game/screens/character/CharacterInfo.h"
#include "game/screens/character/CharacterManager.h"
#include "game/screens/gameplay/UIManager.h"
#include "game/screens/upgrade/UpgradeController.h"
#include "tests/game/GameFixture.h"
#include "tests/game/screens/ScreenProbe.h"

using QuillonGames::CoinManager;

namespace {

class SyncRecorder : public weave::PrefsStorage {
public:
    struct State {
        int syncs = 0, writes = 0, soonWrites = 0;
        std::string synced, last;
        /// Every synced text, oldest first.
        std::vector<std::string> history;
    };
    explicit SyncRecorder(State& s) : s_(s) {}
    weave::StoredText read(std::string&, weave::StorageError&) override { return weave::StoredText::Absent; }
    bool writeSoon(const std::string& text, weave::StorageError& error) override {
        ++s_.soonWrites;
        return write(text, false, error);
    }
    bool write(const std::string& text, bool sync, weave::StorageError&) override {
        ++s_.writes;
        s_.last = text;
        if (sync) {
            ++s_.syncs;
            s_.synced = text;
            s_.history.push_back(text);
        }
        return true;
    }
    bool setAside(std::string&, weave::StorageError&) override { return false; }
    bool keepCopy(const std::string&, std::string&, weave::StorageError&) override { return false; }

private:
    State& s_;
};

class DurableSaves : public GameFixture {
protected:
    void SetUp() override {
        world.setPrefsStorage(std::make_unique<SyncRecorder>(disk));
        startGameplay();
        coins().SetCoins(1000);
    }
    CoinManager& coins() { return *CoinManager::Instance(); }
    bool syncedHolds(const std::string& pair) { return holds(disk.synced, pair); }
    /// `pair` whole in the JSON `text`: "QUILLON_COINS":100 is not found in "QUILLON_COINS":1000.
    static bool holds(const std::string& text, const std::string& pair) {
        for (size_t at = text.find(pair); at != std::string::npos; at = text.find(pair, at + 1)) {
            const size_t end = at + pair.size();
            if (end == text.size() || text[end] == ',' || text[end] == '}') return true;
        }
        return false;
    }

    SyncRecorder::State disk;
};

}  // namespace

TEST_F(DurableSaves, TheEndOfARunSyncsItsCoinsAndBestScore) {
    screenprobe::press(world, "playBtn");
    run(2.2);
    coins().AddCoins(10);
    GameManager::Instance()->GameOver();
    EXPECT_TRUE(syncedHolds("\"QUILLON_COINS\":1010")) << disk.synced;
    EXPECT_TRUE(syncedHolds("\"BESTSCORE\":3")) << disk.synced;
}

TEST_F(DurableSaves, APurchaseSyncsTheLevelAndThePrice) {
    world.loadSceneNow("Upgrade");
    step();
    auto* upgrade = screenprobe::object(world, "UpgradeController")->getComponent<UpgradeController>();
    // The first upgrade costs 100 and raises the level to 2, leaving 900 of the 1000 coins.
    upgrade->UpgradeHealthBtn();
    EXPECT_TRUE(syncedHolds("\"HEALTH_LEVEL_KEY\":2")) << disk.synced;
    EXPECT_TRUE(syncedHolds("\"QUILLON_COINS\":900")) << disk.synced;
}

TEST_F(DurableSaves, AnUnlockSyncsItsFlagAloneBeforeTheCoinsTakenAndASelectionSyncsAtOnce) {
    CharacterManager* roster = CharacterManager::Instance();
    CharacterInfo* locked = nullptr;
    for (auto* c : roster->characters) {
        auto* info = c->getComponent<CharacterInfo>();
        if (!info->IsUnlocked() && info->characterPrice <= 1000) locked = info;
    }
    ASSERT_NE(locked, nullptr);
    const std::string flag = "\"" + locked->characterName + "\":1";
    const std::string paid = "\"QUILLON_COINS\":" + std::to_string(1000 - locked->characterPrice);
    coins().AddCoins(0);  // the balance in the store, as play leaves it
    const size_t before = disk.history.size();
    ASSERT_TRUE(locked->Unlock());
    // The flag first, in a save of its own that still holds every coin; then the price.
    ASSERT_EQ(disk.history.size(), before + 2);
    const std::string& first = disk.history[before];
    EXPECT_TRUE(holds(first, flag)) << first;
    EXPECT_TRUE(holds(first, "\"QUILLON_COINS\":1000")) << first;
    EXPECT_TRUE(syncedHolds(flag)) << disk.synced;
    EXPECT_TRUE(syncedHolds(paid)) << disk.synced;

    roster->SelectedIndex(2);
    EXPECT_TRUE(syncedHolds("\"QUILLON_CURRENT_CHARACTER\":2")) << disk.synced;
}

TEST_F(DurableSaves, TheGiftSyncsItsTimeAndThenEveryCoinCounted) {
    UIManager::Instance()->DailyRewardBtn();
    EXPECT_NE(disk.synced.find("\"QUILLONGAMES_DAILY_REWARD_TIME\":\"-"), std::string::npos) << disk.synced;
    run(12);
    int total = coins().Coins();
    EXPECT_GE(total, 1150);
    EXPECT_TRUE(syncedHolds("\"QUILLON_COINS\":" + std::to_string(total))) << disk.synced;
}

// During a run the best score rises every second; the store gathers it into a background
// write every few seconds instead of a write each second, and the run's end syncs at once.
TEST_F(DurableSaves, ARunWritesItsBestScoreEveryFewSecondsInTheBackgroundAndSyncsAtItsEnd) {
    screenprobe::press(world, "playBtn");
    step();
    ASSERT_EQ(GameManager::Instance()->GameState(), GameState::Playing);
    const int before = disk.writes;
    for (int second = 0; second < 6 && GameManager::Instance()->GameState() == GameState::Playing; ++second) {
        run(1.0);
        const int best = QuillonGames::ScoreManager::Instance()->BestScore();
        // What the store last wrote is at most a few seconds behind.
        const size_t at = disk.last.find("\"BESTSCORE\":");
        const int written = at == std::string::npos ? 0 : std::stoi(disk.last.substr(at + 12));
        EXPECT_GE(written, best - 3) << "after " << second + 1 << " s: " << disk.last;
    }
    EXPECT_LE(disk.writes - before, 3) << "about one write in three seconds, not one a second";
    EXPECT_EQ(disk.soonWrites, disk.writes - before);
    GameManager::Instance()->GameOver();
    EXPECT_TRUE(
        syncedHolds("\"BESTSCORE\":" + std::to_string(QuillonGames::ScoreManager::Instance()->BestScore())))
        << disk.synced;
    EXPECT_EQ(world.prefs().writeDelay(), 0) << "out of play, changes are written at the end of their frame";
}
