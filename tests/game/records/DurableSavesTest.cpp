// What the player earns reaches the disk at the moments that matter: the end of a run, every
// purchase, unlock, selection and gift. Each case checks the last synced text itself, so a
// sync that comes before the change (or not at all) fails.

#include <gtest/gtest.h>

#include "engine/platform/PlayerPrefs.h"
#include "game/gameflow/GameManager.h"
#include "game/records/CoinManager.h"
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
        int syncs = 0;
        std::string synced;
    };
    explicit SyncRecorder(State& s) : s_(s) {}
    weave::StoredText read(std::string&, weave::StorageError&) override { return weave::StoredText::Absent; }
    bool write(const std::string& text, bool sync, weave::StorageError&) override {
        if (sync) {
            ++s_.syncs;
            s_.synced = text;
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
    bool syncedHolds(const std::string& pair) { return disk.synced.find(pair) != std::string::npos; }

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
    upgrade->UpgradeHealthBtn();
    EXPECT_TRUE(syncedHolds("\"HEALTH_LEVEL_KEY\":2")) << disk.synced;
    EXPECT_TRUE(syncedHolds("\"QUILLON_COINS\":900")) << disk.synced;
}

TEST_F(DurableSaves, AnUnlockSyncsTheCoinsTakenAndASelectionSyncsAtOnce) {
    CharacterManager* roster = CharacterManager::Instance();
    CharacterInfo* locked = nullptr;
    for (auto* c : roster->characters) {
        auto* info = c->getComponent<CharacterInfo>();
        if (!info->IsUnlocked() && info->characterPrice <= 1000) locked = info;
    }
    ASSERT_NE(locked, nullptr);
    ASSERT_TRUE(locked->Unlock());
    EXPECT_TRUE(syncedHolds("\"" + locked->characterName + "\":1")) << disk.synced;
    EXPECT_TRUE(syncedHolds("\"QUILLON_COINS\":" + std::to_string(1000 - locked->characterPrice)))
        << disk.synced;

    roster->SelectedIndex(2);
    EXPECT_TRUE(syncedHolds("\"QUILLON_CURRENT_CHARACTER\":2")) << disk.synced;
}

TEST_F(DurableSaves, TheGiftSyncsItsTimeAndThenEveryCoinCounted) {
    UIManager::Instance()->DailyRewardBtn();
    EXPECT_TRUE(syncedHolds("\"QUILLONGAMES_DAILY_REWARD_TIME\":\"-")) << disk.synced;
    run(12);
    int total = coins().Coins();
    EXPECT_GE(total, 1150);
    EXPECT_TRUE(syncedHolds("\"QUILLON_COINS\":" + std::to_string(total))) << disk.synced;
}
