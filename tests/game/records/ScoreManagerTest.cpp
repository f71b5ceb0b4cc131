// The score and the stored best score.

#include <string>
#include <vector>

#include "engine/platform/PlayerPrefs.h"
#include "game/records/ScoreManager.h"
#include "tests/game/GameFixture.h"

using QuillonGames::ScoreManager;

namespace {

// Both events go into one list, which shows their order as well. The entry for a best score also
// reads the store inside the handler, proving that the value was written before it was announced.
class ScoreManagerTest : public GameFixture {
protected:
    // Subscribing in the constructor comes before startGameplay, so events raised while loading
    // are caught too.
    ScoreManagerTest() {
        ScoreManager::ScoreUpdated.subscribe(
            this, [this](int s) { events.push_back("score " + std::to_string(s)); });
        ScoreManager::BestScoreUpdated.subscribe(this, [this](int s) {
            events.push_back("best " + std::to_string(s) + " stored " + std::to_string(stored()));
        });
    }
    // The events are static and outlive the fixture; handlers left behind would call into a
    // destroyed object.
    ~ScoreManagerTest() override {
        ScoreManager::ScoreUpdated.unsubscribe(this);
        ScoreManager::BestScoreUpdated.unsubscribe(this);
    }
    ScoreManager& scores() { return *ScoreManager::Instance(); }
    int stored() { return world.prefs().GetInt(ScoreManager::BESTSCORE, -1); }

    std::vector<std::string> events;
};

TEST_F(ScoreManagerTest, TheFirstPointOfAFreshInstallIsStoredAtOnceAsTheBest) {
    startGameplay();
    EXPECT_EQ(scores().BestScore(), 0);
    scores().AddScore(1);
    EXPECT_EQ(scores().BestScore(), 1);
    EXPECT_EQ(stored(), 1);
    EXPECT_TRUE(scores().HasNewBestScore());
    EXPECT_EQ(events, (std::vector<std::string>{"score 1", "best 1 stored 1"}));
}

TEST_F(ScoreManagerTest, EqualingTheBestChangesNothingAndAZeroStepClearsTheFlag) {
    world.prefs().SetInt(ScoreManager::BESTSCORE, 3);
    startGameplay();
    // Three points only equal the stored 3, and a new best has to be greater.
    for (int i = 0; i < 3; ++i) scores().AddScore(1);
    EXPECT_FALSE(scores().HasNewBestScore());
    EXPECT_EQ(stored(), 3);

    scores().AddScore(1);
    EXPECT_TRUE(scores().HasNewBestScore());
    EXPECT_EQ(stored(), 4);
    // The score stays at 4, which no longer exceeds the best of 4, so even an empty step clears
    // the flag.
    scores().AddScore(0);
    EXPECT_FALSE(scores().HasNewBestScore());

    events.clear();
    // Neither the equal 4 nor the lower 2 replaces the best, and Reset clears the score without an
    // event.
    scores().UpdateHighScore(4);
    scores().UpdateHighScore(2);
    scores().Reset();
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(scores().Score(), 0);
    EXPECT_EQ(scores().BestScore(), 4);
    EXPECT_FALSE(scores().HasNewBestScore());
}

TEST_F(ScoreManagerTest, SettersStoreNothing) {
    startGameplay();
    scores().SetBestScore(50);
    scores().SetScore(60);
    EXPECT_EQ(stored(), -1);
    EXPECT_TRUE(events.empty());
}

}  // namespace
