// Missions: a run's numbers move them on, a finished one is claimed once through the coins
// popup and replaced by the next kind one level harder, stored and synced at the claim; an
// entry the game cannot use is set aside as the store does for any value, and replaced.

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/ads/LocalAdNetwork.h"
#include "game/gameflow/GameManager.h"
#include "game/records/CoinManager.h"
#include "game/scenes/Scenes.h"
#include "game/screens/gameplay/menu/MissionBoard.h"
#include "game/vehicles/PlayerController.h"
#include "tests/game/screens/gameplay/MissionStore.h"

namespace {

class MissionBoardTest : public ::testing::Test {
protected:
    /// The game on a store that starts from `text`, past its first frame.
    void start(const std::string& text = "") {
        store.stored = text;
        backend = std::make_unique<weave::HeadlessBackend>(
            60.0f, "", [this](const std::string&) { return std::make_unique<MissionStore>(store); });
        backend->world().log().setEcho(false);
        backend->world().log().addSink(
            [this](weave::LogLevel, const std::string& line) { log += line + "\n"; });
        backend->world().keep<QuillonGames::LocalAdSettings>().fills = false;  // no video, so no revive offer
        startGame(backend->world());
        backend->step();
        MissionBoard::MissionClaimed.subscribe(this, [this](int, const Mission&, int) { ++claims; });
    }
    ~MissionBoardTest() override { MissionBoard::MissionClaimed.unsubscribe(this); }

    MissionBoard& board() { return *MissionBoard::Instance(); }
    GameManager& game() { return *GameManager::Instance(); }
    /// A run of `seconds` on a road without traffic, ended by one big hit; after a game over
    /// the scene loads again and the run starts by itself, as Restart does.
    void runFor(double seconds) {
        if (game().GameState() == GameState::GameOver) {
            backend->world().loadScene("Gameplay");
            backend->steps(2);
        } else {
            game().PlayingGame();
        }
        game().minCarOnOnePath = game().maxCarOnOnePath = 0;
        backend->run(seconds);
        // A heal just taken guards the vehicle for a moment.
        for (int i = 0; i < 180 && game().GameState() != GameState::GameOver; ++i) {
            PlayerController::Instance()->TakeDamage(1000);
            backend->step();
        }
        backend->run(1);
    }
    std::set<MissionKind> kinds() {
        std::set<MissionKind> k;
        for (int slot = 0; slot < MissionBoard::kActive; ++slot) k.insert(board().mission(slot).kind);
        return k;
    }

    MissionStoreState store;
    std::unique_ptr<weave::HeadlessBackend> backend;
    std::string log;
    int claims = 0;
};

TEST_F(MissionBoardTest, AFinishedMissionIsClaimedOnceAndReplacedByTheNextHarderOne) {
    start();
    ASSERT_EQ(board().mission(0).kind, MissionKind::Survive);
    EXPECT_EQ(MissionBoard::target(MissionKind::Survive, 0), 30);
    EXPECT_FALSE(board().Claim(0)) << "not finished yet";

    runFor(20);
    EXPECT_EQ(game().GameState(), GameState::GameOver);
    // The score: a second at once and one a second after.
    EXPECT_EQ(board().progress(0), 21);
    EXPECT_FALSE(board().done(0));
    runFor(0);  // a short run keeps the best one's progress
    EXPECT_EQ(board().progress(0), 21);

    runFor(31);
    ASSERT_TRUE(board().done(0));
    const int balance = QuillonGames::CoinManager::Instance()->Coins();
    const int reward = MissionBoard::reward(MissionKind::Survive, 0);

    ASSERT_TRUE(board().Claim(0));
    EXPECT_FALSE(board().Claim(0)) << "claimed once";
    EXPECT_EQ(claims, 1);
    // The next kind not on the board, at its first level; Survive comes back a level harder.
    EXPECT_EQ(board().mission(0).kind, MissionKind::Streak);
    EXPECT_EQ(board().mission(0).level, 0);
    EXPECT_EQ(board().progress(0), 0);
    const auto synced = nlohmann::json::parse(store.synced);
    EXPECT_EQ(synced["WEAVE_MISSION_1"], "3,0,0,0");
    EXPECT_EQ(synced["WEAVE_MISSION_LEVELS"], "1,0,0,0,0,0,0,0");
    // The popup counts the reward in, coin by coin, all of it.
    backend->run(8);
    EXPECT_EQ(QuillonGames::CoinManager::Instance()->Coins(), balance + reward);
}

TEST_F(MissionBoardTest, BuyingAnUpgradeFinishesItsMission) {
    start(R"({"WEAVE_MISSION_1": "6,0,0,2", "HEALTH_LEVEL_KEY": 1, "HEALING_LEVEL_KEY": 1})");
    ASSERT_EQ(board().mission(0).kind, MissionKind::BuyUpgrade);
    EXPECT_FALSE(board().done(0));
    backend->world().prefs().SetInt("HEALTH_LEVEL_KEY", 2);
    EXPECT_TRUE(board().done(0));
}

TEST_F(MissionBoardTest, AnEntryTheGameCannotUseIsSetAsideAndReplaced) {
    struct Case {
        const char* name;
        const char* store;
    };
    for (const Case& c : {
             Case{"unknown kind", R"({"WEAVE_MISSION_1": "0,2,5,0", "WEAVE_MISSION_2": "42,0,0,0"})"},
             Case{"not a mission", R"({"WEAVE_MISSION_1": "0,2,5,0", "WEAVE_MISSION_2": "a car, please"})"},
             Case{"a number", R"({"WEAVE_MISSION_1": "0,2,5,0", "WEAVE_MISSION_2": 7})"},
             Case{"the same kind twice", R"({"WEAVE_MISSION_1": "0,2,5,0", "WEAVE_MISSION_2": "0,1,0,0"})"},
             Case{"levels cut short", R"({"WEAVE_MISSION_1": "0,2,5,0", "WEAVE_MISSION_LEVELS": "1,2"})"},
         }) {
        SCOPED_TRACE(c.name);
        store = {};
        log.clear();
        start(c.store);
        // The good entry stands, the board is whole, and play goes on.
        EXPECT_EQ(board().mission(0).kind, MissionKind::Survive);
        EXPECT_EQ(board().mission(0).level, 2);
        EXPECT_EQ(board().progress(0), 5);
        EXPECT_EQ(kinds().size(), 3u);
        EXPECT_EQ(kinds().count(MissionKind::Count), 0u);
        EXPECT_EQ(store.copiesKept, 1) << "the store as read is kept aside once";
        EXPECT_NE(log.find("WEAVE_MISSION"), std::string::npos) << log;
        game().PlayingGame();
        backend->step();
        EXPECT_EQ(game().GameState(), GameState::Playing);
        backend.reset();
    }
}

}  // namespace
