// A reward the popup announces is kept whole, however the count ends: every way out of the
// game-over screen (restart, Upgrade, Cars, quitting the game) taken before the popup shows,
// at its first coin, half way and at its last coin, for the gift and for a video's coins.
// A process killed in the middle of a count gets the rest on its next launch.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/ads/AdManager.h"
#include "game/gameflow/GameManager.h"
#include "game/records/CoinManager.h"
#include "game/records/DailyRewardManager.h"
#include "game/records/PendingCoins.h"
#include "game/scenes/Scenes.h"
#include "tests/game/screens/ScreenProbe.h"

using QuillonGames::CoinManager;

namespace {

namespace fs = std::filesystem;

constexpr int kStartCoins = 300;
constexpr int kGift = 150;
constexpr int kVideo = 60;

enum class Reward { Gift, Video };
enum class WayOut { Restart, Upgrade, Cars, Quit };

struct Cut {
    Reward reward;
    /// Coins counted when the player leaves; -1: before the popup shows.
    int counted;
    WayOut way;
};

std::string name(const Cut& c) {
    static const char* ways[] = {"Restart", "Upgrade", "Cars", "Quit"};
    std::string at = c.counted < 0 ? "BeforeThePopup" : "After" + std::to_string(c.counted);
    return std::string(c.reward == Reward::Gift ? "Gift" : "Video") + at + ways[static_cast<int>(c.way)];
}

std::string readFile(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// One data folder and the game opened on it, closed as the desktop closes it.
class Launches {
public:
    // A folder of its own from mkdtemp: a name made of the pid can meet a folder left by an
    // earlier process of that pid, or one of another machine's sharing the temporary folder.
    Launches() {
        std::string tmpl = (fs::temp_directory_path() / "weave-reward-XXXXXX").string();
        if (!mkdtemp(tmpl.data())) throw std::runtime_error("cannot make " + tmpl);
        dir_ = tmpl;
    }
    ~Launches() {
        game_.reset();
        fs::remove_all(dir_);
    }
    weave::World& open(const fs::path& dir) {
        game_ = std::make_unique<weave::HeadlessBackend>(60.0f, dir.string());
        world().log().setEcho(false);
        startGame(world());
        game_->step();
        return world();
    }
    weave::World& open() { return open(dir_); }
    void quit() {
        world().prefs().Save();
        game_.reset();
    }
    weave::World& world() { return game_->world(); }
    weave::HeadlessBackend& game() { return *game_; }
    const fs::path& dir() const { return dir_; }

    /// Into a run and out of it, onto the game-over screen.
    void reachGameOver() {
        screenprobe::press(world(), "playBtn");
        game_->step();
        GameManager::Instance()->GameOver();
        game_->run(0.6);
    }
    void win(Reward reward) {
        if (reward == Reward::Gift) {
            auto* gift = QuillonGames::DailyRewardManager::Instance();
            gift->minRewardValue = gift->maxRewardValue = kGift;
            screenprobe::press(world(), "dailyRewardBtn");
        } else {
            auto* ads = QuillonGames::AdManager::Instance();
            ads->minRewardedCoins = ads->maxRewardedCoins = kVideo;
            ads->OnRewardedVideoClosed(true);
        }
        game_->step();
    }
    int balance() { return CoinManager::Instance()->Coins(); }
    /// Steps until the balance shows `coins` counted.
    void countTo(int coins) {
        for (int i = 0; i < 2000 && balance() < kStartCoins + coins; ++i) game_->step();
        ASSERT_EQ(balance(), kStartCoins + coins);
    }

private:
    fs::path dir_;
    std::unique_ptr<weave::HeadlessBackend> game_;
};

class RewardKept : public ::testing::TestWithParam<Cut> {};

std::vector<Cut> everyCut() {
    std::vector<Cut> cuts;
    for (Reward r : {Reward::Gift, Reward::Video}) {
        int amount = r == Reward::Gift ? kGift : kVideo;
        for (int counted : {-1, 1, amount / 2, amount - 1})
            for (WayOut w : {WayOut::Restart, WayOut::Upgrade, WayOut::Cars, WayOut::Quit})
                cuts.push_back({r, counted, w});
    }
    return cuts;
}

}  // namespace

TEST_P(RewardKept, EveryCoinAnnouncedIsCreditedAndStored) {
    const Cut cut = GetParam();
    const int amount = cut.reward == Reward::Gift ? kGift : kVideo;
    Launches launches;
    launches.open().prefs().SetInt(CoinManager::PPK_COINS, kStartCoins);
    CoinManager::Instance()->Reset();
    launches.reachGameOver();

    launches.win(cut.reward);
    if (cut.counted >= 0) launches.countTo(cut.counted);
    ASSERT_LT(launches.balance(), kStartCoins + amount) << "the count must still be running";

    const int whole = kStartCoins + amount;
    if (cut.way == WayOut::Quit) {
        launches.quit();
    } else {
        static const char* buttons[] = {"restartBtn", "upgradeBtn", "characterBtn"};
        screenprobe::press(launches.world(), buttons[static_cast<int>(cut.way)]);
        launches.game().run(1.0);
        EXPECT_EQ(launches.balance(), whole) << "credited when the scene went";
        EXPECT_EQ(launches.world().prefs().GetInt(CoinManager::PPK_COINS), whole);
        launches.game().run(3.0);
        EXPECT_EQ(launches.balance(), whole) << "and never twice";
        launches.quit();
    }
    EXPECT_NE(readFile(launches.dir() / "prefs.json").find("\"QUILLON_COINS\":" + std::to_string(whole)),
              std::string::npos)
        << readFile(launches.dir() / "prefs.json");
    launches.open();
    EXPECT_EQ(launches.balance(), whole) << "the next launch, nothing added twice";
}

INSTANTIATE_TEST_SUITE_P(EveryWayOut, RewardKept, ::testing::ValuesIn(everyCut()),
                         [](const auto& info) { return name(info.param); });

TEST(RewardKeptAfterAKill, TheNextLaunchCreditsWhatTheCountHadNotReached) {
    Launches launches;
    launches.open().prefs().SetInt(CoinManager::PPK_COINS, kStartCoins);
    CoinManager::Instance()->Reset();
    launches.reachGameOver();
    launches.win(Reward::Gift);
    launches.countTo(40);

    // What the disk holds at this frame is all a kill leaves behind.
    fs::path killed = launches.dir() / "killed";
    fs::create_directories(killed);
    fs::copy_file(launches.dir() / "prefs.json", killed / "prefs.json");
    std::string left = readFile(killed / "prefs.json");
    EXPECT_NE(left.find("\"" + PendingCoins::kPendingKey + "\":" + std::to_string(kGift - 40)),
              std::string::npos)
        << left;

    launches.open(killed);
    EXPECT_EQ(launches.balance(), kStartCoins + kGift);
    EXPECT_FALSE(launches.world().prefs().HasKey(PendingCoins::kPendingKey));
    launches.quit();
    launches.open(killed);
    EXPECT_EQ(launches.balance(), kStartCoins + kGift) << "credited once";
}
