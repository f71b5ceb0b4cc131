// The record of runs: bounded in entries and bytes with the newest kept, an entry that does
// not read skipped (and the store told) without losing the rest, and a game over adding the
// run's own numbers.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "game/ads/LocalAdNetwork.h"
#include "game/gameflow/GameManager.h"
#include "game/scenes/Scenes.h"
#include "game/screens/records/RecordsScreen.h"
#include "game/screens/records/RunLog.h"
#include "game/vehicles/PlayerController.h"
#include "tests/game/screens/gameplay/MissionStore.h"

namespace {

TEST(RunLogTest, KeepsTheNewestHundredWithinTheStoresTextBound) {
    std::string text;
    // Room for the bound and more than one further entry, since an entry here takes about 36
    // characters. The pointer check after the loop relies on this: a reallocation would move the
    // text.
    text.reserve(weave::PlayerPrefs::kMaxTextBytes + 128);
    const auto* before = text.data();
    // Runs far longer than any real one, so the bytes bind before the count does.
    for (int i = 1; i <= 150; ++i)
        RunLog::append(text, {29'000'000 + i, 90'000 + i, 90'000, 99'990, 99, 999, 4},
                       weave::PlayerPrefs::kMaxTextBytes);
    EXPECT_EQ(text.data(), before) << "appending stays in the text's own room";
    EXPECT_LE(text.size(), weave::PlayerPrefs::kMaxTextBytes);
    std::vector<RunEntry> runs;
    ASSERT_TRUE(RunLog::parse(text, runs));
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs.back().score, 90'150);
    // Scores rise by one with each run, so this holds only if the runs kept are consecutive. With
    // 80 kept, the first would be 90,071 and the difference 79.
    EXPECT_EQ(runs.back().score - runs.front().score, static_cast<int>(runs.size()) - 1)
        << "oldest went first";

    // Ordinary runs: the count binds at a hundred.
    text.clear();
    for (int i = 1; i <= 150; ++i)
        RunLog::append(text, {1, i, i, 10, 1, 2, 0}, weave::PlayerPrefs::kMaxTextBytes);
    runs.clear();
    ASSERT_TRUE(RunLog::parse(text, runs));
    ASSERT_EQ(runs.size(), RunLog::kMaxRuns);
    // Of scores 1 to 150 the last hundred stay, which are 51 to 150.
    EXPECT_EQ(runs.front().score, 51);
    EXPECT_EQ(runs.back().score, 150);
}

// Runs the whole game headless on a store held in memory. The store is declared before the backend
// and so outlives it, which matters because the backend's store factory reaches it through this
// fixture.
class RunLogGame : public ::testing::Test {
protected:
    void start(const std::string& text) {
        // The text has to be in place before the backend is made, because the game reads its saved
        // log from it at launch.
        store.stored = text;
        backend = std::make_unique<weave::HeadlessBackend>(
            60.0f, "", [this](const std::string&) { return std::make_unique<MissionStore>(store); });
        backend->world().log().setEcho(false);
        backend->world().keep<QuillonGames::LocalAdSettings>().fills = false;
        startGame(backend->world());
        backend->step();
    }
    // Reads the log through the running game's preferences, not from the text kept in the store.
    std::vector<RunEntry> stored() { return RunLog::load(backend->world().prefs()); }

    MissionStoreState store;
    std::unique_ptr<weave::HeadlessBackend> backend;
};

TEST_F(RunLogGame, AGameOverAddsTheRunAndAnUnreadableEntryIsSkipped) {
    // Two entries of seven numbers with an unreadable one between them, so the test shows that
    // reading goes on after the bad entry.
    start(R"({"WEAVE_RUN_LOG": "29000000,40,41,20,2,3,1;not a run;29000100,60,61,30,1,5,0"})");
    EXPECT_EQ(store.copiesKept, 1) << "the store as read is kept aside";
    GameManager& game = *GameManager::Instance();
    // Set before the run starts. With no cars on the paths, the hits logged below are the ones
    // dealt here.
    game.minCarOnOnePath = game.maxCarOnOnePath = 0;
    game.PlayingGame();
    backend->run(5);
    PlayerController& player = *PlayerController::Instance();
    player.TakeDamage(3);
    backend->run(1);
    // Keeps striking until the game is over, for at most 120 frames, two seconds at 60 a second.
    // The log must still show two hits: the light one above and the fatal one.
    for (int i = 0; i < 120 && game.GameState() != GameState::GameOver; ++i) {
        player.TakeDamage(1000);
        backend->step();
    }
    ASSERT_EQ(game.GameState(), GameState::GameOver);
    backend->step();
    const std::vector<RunEntry> runs = stored();
    ASSERT_EQ(runs.size(), 3u) << "the two that read, then this run";
    EXPECT_EQ(runs[0].score, 40);
    EXPECT_EQ(runs[1].score, 60);
    const RunEntry& last = runs[2];
    EXPECT_EQ(last.score, 7);
    // Five seconds before the first hit and one after it.
    EXPECT_EQ(last.seconds, 6);
    EXPECT_EQ(last.hits, 2);
    EXPECT_EQ(last.nearMisses, 0);
    // The test does not fix how many coins are picked up, only that they come in tens; zero passes
    // too.
    EXPECT_EQ(last.coins % 10, 0);

    // The Records screen reads the same three.
    backend->world().loadScene("Records");
    backend->steps(2);
    RecordsScreen* screen = backend->world().enabled<RecordsScreen>()[0];
    ASSERT_TRUE(screen);
    int bars = 0;
    // Counts only bars that exist and are switched on, which must be one for each run.
    for (const auto& bar : screen->bars) bars += bar && bar->sceneObject().activeSelf() ? 1 : 0;
    EXPECT_EQ(bars, 3);
    EXPECT_EQ(screen->statTxt[0]->text, "Runs   3");
}

}  // namespace
