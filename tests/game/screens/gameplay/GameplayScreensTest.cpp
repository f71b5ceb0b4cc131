// The gameplay scene's screens, driven through the real scene and its buttons.

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiDrawList.h"
#include "game/ads/LocalAdNetwork.h"
#include "game/gameflow/GameManager.h"
#include "game/records/CoinManager.h"
#include "game/records/DailyRewardManager.h"
#include "game/records/ScoreManager.h"
#include "game/screens/gameplay/GameplayScreens.h"
#include "game/screens/gameplay/UIManager.h"
#include "game/services/DeploymentSettings.h"
#include "tests/game/GameFixture.h"
#include "tests/game/screens/ScreenProbe.h"

using namespace screenprobe;
using QuillonGames::CoinManager;
using QuillonGames::DailyRewardManager;

namespace {

// Drives the title menu, HUD, revive offer and game-over screen by pressing named buttons and
// letting simulated time pass, then reads back what is shown, the label texts and the game state.
// The helpers bring a test to a given screen, and each starts the scene itself, so prefs, ad
// settings and the restart flag have to be set before them. Many checks come in pairs just before
// and just after a delay should end, which pins the delay from both sides. The fixtures derived
// from this one add parameters for ads and stored best scores.
class GameplayScreens : public GameFixture {
protected:
    GameManager& game() { return *GameManager::Instance(); }
    UIManager& ui() { return *UIManager::Instance(); }
    bool shown(const std::string& name) { return screenprobe::shown(world, name); }
    std::string text(const std::string& name) { return screenprobe::text(world, name); }
    void press(const std::string& name) { screenprobe::press(world, name); }

    /// From the title menu into play and straight to the game-over screen.
    void reachGameOverScreen() {
        startGameplay();
        press("playBtn");
        step();
        game().GameOver();
        // The panel comes up half a second after GameOver, so 0.6 s is just enough to have it on
        // screen.
        run(0.6);
    }
    /// The same once the ads had time to load, a video among them only if `videoLoads`.
    void reachGameOverScreenAfterLoads(bool videoLoads) {
        // The settings go in before the scene starts, so that its ads load under them.
        QuillonGames::LocalAdSettings& ads = world.keep<QuillonGames::LocalAdSettings>();
        ads.fills = videoLoads;
        startGameplay();
        // Waits out the load time with a margin, so that whether a video is ready is settled
        // before the game-over screen appears.
        run(ads.loadSeconds + 0.2);
        press("playBtn");
        step();
        game().GameOver();
        run(0.6);
    }
    /// From the title menu into play and to the revive offer on screen.
    void reachReviveOffer() {
        startGameplay();
        press("playBtn");
        step();
        game().Revive();
        run(0.5);
        step();  // the offer's buttons take a tap from their first frame on
        // A failing ASSERT returns from this helper only; the calling test carries on after it.
        ASSERT_TRUE(shown("reviveUI"));
    }
};

TEST_F(GameplayScreens, FirstLoadShowsTheTitleMenuAndStillRefreshesTheBestScore) {
    // 90061 seconds is 86400 + 3600 + 60 + 1, one of each unit, so the expected text 1.01:01:01
    // exercises the day part too. The label is hidden on the title menu but must hold the new text
    // all the same.
    world.prefs().SetInt("BESTSCORE", 90061);
    startGameplay();

    EXPECT_TRUE(shown("gameOverUI"));
    EXPECT_TRUE(shown("playBtn"));
    EXPECT_TRUE(shown("gameNameTxt"));
    EXPECT_EQ(text("gameNameTxt"), "WEAVE");
    for (const char* hidden : {"gameplayUI", "reviveUI", "rewardedCoinsControl", "bestScoreTxt",
                               "freeCoinsBtn", "dailyRewardBtn", "restartBtn"})
        EXPECT_FALSE(shown(hidden)) << hidden;
    EXPECT_EQ(text("bestScoreTxt"), "BEST: 1.01:01:01");
    EXPECT_EQ(text("scoreTxt"), "00:00:00");
}

TEST_F(GameplayScreens, AfterAGameOverTheSceneLaysNothingOutAndPlayShowsTheHud) {
    // The static flag is set before the load, which makes the scene go straight to Playing without
    // a press on the play button.
    GameManager::isRestart = true;
    startGameplay();

    EXPECT_EQ(game().GameState(), GameState::Playing);
    EXPECT_TRUE(shown("gameplayUI"));
    EXPECT_FALSE(shown("gameOverUI"));
    // The title layout would have hidden these; the Playing reaction leaves them alone.
    EXPECT_TRUE(object(world, "restartBtn")->activeSelf());
    EXPECT_TRUE(object(world, "bestScoreTxt")->activeSelf());
}

TEST_F(GameplayScreens, PlayButtonStartsTheRunWithTheScoreAsElapsedTime) {
    startGameplay();
    press("playBtn");
    step();
    EXPECT_EQ(game().GameState(), GameState::Playing);
    EXPECT_TRUE(shown("gameplayUI"));
    EXPECT_FALSE(shown("gameOverUI"));
    // The score counts the second under way: it is 1 from the first frame of play, so two more
    // seconds make 3.
    EXPECT_EQ(text("scoreTxt"), "00:00:01");
    run(2.0);
    EXPECT_EQ(text("scoreTxt"), "00:00:03");
}

TEST_F(GameplayScreens, ReviveCountdownEmptiesTheCoverAndEndsTheRunAfterTheWait) {
    reachReviveOffer();
    auto* cover = object(world, "reviveCoverImg")->getComponent<weave::Image>();
    // The fill runs from 1 to 0 over a four-second wait: 2.0 s leaves 0.5, at 3.9 s the offer
    // still stands, and at 4.1 s the run is over.
    EXPECT_NEAR(cover->fillAmount(), 1.0f, 0.02f);
    run(2.0);
    EXPECT_NEAR(cover->fillAmount(), 0.5f, 0.02f);
    run(1.9);
    EXPECT_EQ(game().GameState(), GameState::Revive);
    run(0.2);
    EXPECT_EQ(game().GameState(), GameState::GameOver);
    EXPECT_FALSE(shown("reviveUI"));
}

TEST_F(GameplayScreens, SkipEndsTheRunAtOnce) {
    reachReviveOffer();
    press("skipBtn");
    // The state changes within the press itself, with no frame in between; the game-over panel
    // still needs its half second.
    EXPECT_EQ(game().GameState(), GameState::GameOver);
    EXPECT_FALSE(shown("reviveUI"));
    run(0.6);
    EXPECT_TRUE(shown("gameOverUI"));
    EXPECT_TRUE(shown("restartBtn"));
}

TEST_F(GameplayScreens, ReviveHidesTheOfferAndStopsTheCountdownWithoutEndingTheRun) {
    reachReviveOffer();
    run(1.0);
    press("reviveBtn");
    EXPECT_FALSE(shown("reviveUI"));
    step(2);
    auto* cover = object(world, "reviveCoverImg")->getComponent<weave::Image>();
    float frozen = cover->fillAmount();
    // With the 1.0 s already spent this passes 4.5 s, beyond the four-second wait, so a countdown
    // still running would have ended the run. The state stays Revive because the button press by
    // itself does not resume play.
    run(3.5);
    EXPECT_EQ(cover->fillAmount(), frozen);
    EXPECT_EQ(game().GameState(), GameState::Revive);
}

TEST_F(GameplayScreens, GameOverScreenShowsBestScoreRestartAndGiftAfterHalfASecond) {
    startGameplay();
    press("playBtn");
    run(1.0);
    game().GameOver();
    // The screenshot for sharing is taken before the panel comes up over the road.
    ASSERT_EQ(platform().screenshotCount, 1);
    // 0.4 s and then 0.6 s after GameOver lie on either side of the half-second delay.
    run(0.4);
    EXPECT_FALSE(shown("gameOverUI"));
    run(0.2);
    EXPECT_TRUE(shown("gameOverUI"));
    EXPECT_FALSE(shown("gameplayUI"));
    EXPECT_FALSE(shown("gameNameTxt"));
    EXPECT_FALSE(shown("playBtn"));
    EXPECT_TRUE(shown("restartBtn"));
    EXPECT_TRUE(shown("dailyRewardBtn"));
    EXPECT_EQ(text("bestScoreTxt"), "BEST: 00:00:02");
    EXPECT_EQ(text("dailyRewardText"), "Gift");
}

class FreeCoinsButton : public GameplayScreens, public ::testing::WithParamInterface<bool> {};

TEST_P(FreeCoinsButton, ShowsOnlyWithAVideoReadyAndHidesOncePressed) {
    const bool videoLoads = GetParam();
    reachGameOverScreenAfterLoads(videoLoads);
    ASSERT_EQ(shown("freeCoinsBtn"), videoLoads);
    // Without a video there is no button to press, so the case ends with the check above.
    if (!videoLoads) return;
    press("freeCoinsBtn");
    EXPECT_FALSE(shown("freeCoinsBtn"));
    run(1.0);
    EXPECT_FALSE(shown("freeCoinsBtn")) << "hidden until the next game-over screen";
}

INSTANTIATE_TEST_SUITE_P(VideoLoads, FreeCoinsButton, ::testing::Bool());

TEST_F(GameplayScreens, GiftPressShowsTheCountdownNextFrameAndCountsTheCoinsInHalfASecondLater) {
    reachGameOverScreen();
    // Equal bounds leave one possible reward, which makes the counted coins predictable.
    DailyRewardManager::Instance()->minRewardValue = DailyRewardManager::Instance()->maxRewardValue = 5;
    CoinManager& coins = *CoinManager::Instance();
    int before = coins.Coins();

    press("dailyRewardBtn");
    // The press leaves the label alone; the countdown text and the disabled button come with the
    // next frame.
    EXPECT_EQ(text("dailyRewardText"), "Gift");
    step();
    EXPECT_EQ(text("dailyRewardText"), "6:0:0");
    EXPECT_FALSE(ui().dailyRewardBtn->interactable);
    EXPECT_TRUE(shown("dailyRewardBtn"));

    run(0.4);
    EXPECT_FALSE(shown("rewardedCoinsControl"));
    std::vector<int> counted;
    // Samples frame by frame and notes each new gain once while the panel is up. A count that
    // skipped a number, or a panel already visible with nothing gained, would change the list: the
    // latter would put a 0 in front of 1, 2, 3, 4, 5.
    for (int frame = 0; frame < 30; ++frame) {
        step();
        int gained = coins.Coins() - before;
        if (!shown("rewardedCoinsControl")) continue;
        if (gained < 5) {
            EXPECT_FALSE(shown("sunbrust")) << "the sunburst waits for the count";
        }
        // The empty check must come first, since back() on an empty vector is undefined.
        if (counted.empty() || counted.back() != gained) counted.push_back(gained);
    }
    EXPECT_EQ(counted, (std::vector<int>{1, 2, 3, 4, 5}));
    EXPECT_EQ(text("coinTxt"), "5");
    EXPECT_TRUE(shown("sunbrust"));
    run(3.1);
    EXPECT_FALSE(shown("rewardedCoinsControl"));
    EXPECT_EQ(coins.Coins(), before + 5);
}

TEST_F(GameplayScreens, EmptyRewardOnlySpinsAndTheSunburstCarriesOnFromItsLastAngle) {
    reachGameOverScreen();
    CoinManager& coins = *CoinManager::Instance();
    int before = coins.Coins();
    weave::SceneObject* sun = object(world, "sunbrust");
    // One whole reward: the panel is still up after about 2.9 s and gone after about 3.1 s, which
    // sets its length at 3 s.
    auto spinOnce = [&] {
        ui().StartReward(0, 0);
        step();
        EXPECT_TRUE(shown("sunbrust"));
        run(2.9);
        EXPECT_TRUE(shown("rewardedCoinsControl"));
        run(0.2);
        EXPECT_FALSE(shown("rewardedCoinsControl"));
    };
    std::string shownBefore = text("coinTxt");
    spinOnce();
    float after = sun->transform().eulerAngles().z;
    EXPECT_GT(after, 280.0f) << "about 300 degrees in 3 s";
    EXPECT_EQ(text("coinTxt"), shownBefore);
    EXPECT_EQ(coins.Coins(), before);

    spinOnce();
    float second = sun->transform().eulerAngles().z;
    // The angle wraps at 360, hence fmod: from 300, another 300 degrees gives 600, which reads as
    // 240. A sunburst reset between rewards would read 300 again, far outside the tolerance of 5.
    EXPECT_NEAR(second, std::fmod(after + 300.0f, 360.0f), 5.0f) << "never reset between rewards";
}

TEST_F(GameplayScreens, HealthBarShowsBothNumbersAndFillsOverHalfASecond) {
    startGameplay();
    // A full second outlasts the half-second fill, so no fill begun with the scene can disturb the
    // one measured below.
    run(1.0);
    std::vector<std::pair<float, float>> calls;
    // The handler captures a local by reference, so it has to be unsubscribed before the test
    // returns.
    healthBarUpdated.subscribe(this, [&](float max, float cur) { calls.push_back({max, cur}); });
    auto* bar = object(world, "healthBarImg")->getComponent<weave::Image>();
    // Starting from 0 gives the fill its whole way to go: half of it after 0.25 s, and exactly 1
    // once the half second is over.
    bar->setFillAmount(0);

    ui().UpdateHealthBar(30, 30);
    EXPECT_EQ(text("maxHealthTxt"), "/30");
    EXPECT_EQ(text("currentHealthTxt"), "30");
    run(0.25);
    EXPECT_NEAR(bar->fillAmount(), 0.5f, 0.05f);
    run(0.3);
    EXPECT_EQ(bar->fillAmount(), 1.0f);

    // The maximum comes first and the current value second, in the call as in the event. The
    // fractions check that the labels print the floats unrounded.
    ui().UpdateHealthBar(98.60007f, 31.4f);
    EXPECT_EQ(text("maxHealthTxt"), "/98.60007");
    EXPECT_EQ(text("currentHealthTxt"), "31.4");
    healthBarUpdated.unsubscribe(this);
    EXPECT_EQ(calls, (std::vector<std::pair<float, float>>{{30, 30}, {98.60007f, 31.4f}}));
}

TEST_F(GameplayScreens, SwitchPairsFollowTheStoredSwitchesEveryFrame) {
    startGameplay();
    EXPECT_TRUE(object(world, "soundOnBtn")->activeSelf());
    EXPECT_FALSE(object(world, "soundOffBtn")->activeSelf());
    EXPECT_TRUE(object(world, "musicOnBtn")->activeSelf());
    EXPECT_FALSE(object(world, "musicOffBtn")->activeSelf());

    // The two keys run opposite ways: 1 in MutePreference turns the sound off, while 0 in
    // MusicPreference turns the music off. They are written straight to the store to show that the
    // buttons follow it without a press.
    world.prefs().SetInt("MutePreference", 1);
    world.prefs().SetInt("MusicPreference", 0);
    step();
    EXPECT_FALSE(object(world, "soundOnBtn")->activeSelf());
    EXPECT_TRUE(object(world, "soundOffBtn")->activeSelf());
    EXPECT_FALSE(object(world, "musicOnBtn")->activeSelf());
    EXPECT_TRUE(object(world, "musicOffBtn")->activeSelf());

    press("soundOffBtn");
    step();
    EXPECT_TRUE(object(world, "soundOnBtn")->activeSelf());
    EXPECT_FALSE(object(world, "soundOffBtn")->activeSelf());
}

TEST_F(GameplayScreens, GearAndBackSwapTheServicesAndSettingsGroups) {
    startGameplay();
    auto* services = object(world, "servicesBtns")->getComponent<weave::Animator>();
    auto* settings = object(world, "settingBtns")->getComponent<weave::Animator>();
    press("settingBtn");
    // The animator state switches during the press, but the scale needs time to follow. A group is
    // put away by shrinking to scale 0, so the scales are read only after 0.4 s.
    EXPECT_EQ(services->currentState(), ui().servicesBtns_Hide);
    EXPECT_EQ(settings->currentState(), ui().settingBtns_Show);
    run(0.4);
    EXPECT_EQ(object(world, "settingBtns")->transform().localScale().x, 1.0f);
    EXPECT_EQ(object(world, "servicesBtns")->transform().localScale().x, 0.0f);

    press("backBtn");
    EXPECT_EQ(settings->currentState(), ui().settingBtns_Hide);
    EXPECT_EQ(services->currentState(), ui().servicesBtns_Show);
}

TEST_F(GameplayScreens, ServiceButtonsShareRateAndLeaveForTheOtherScenes) {
    startGameplay();
    press("rateBtn");
    EXPECT_EQ(platform().openedUrls, (std::vector<std::string>{DeploymentSettings::current().storeUrl}));
    press("shareBtn");
    EXPECT_EQ(platform().shares.size(), 1u);
    press("facebookBtn");
    EXPECT_EQ(platform().openedUrls.size(), 2u);

    // This press comes last because it leaves the scene and its buttons behind. The change happens
    // between 0.4 s and 0.6 s after it.
    press("upgradeBtn");
    run(0.4);
    EXPECT_EQ(world.activeSceneName(), "Gameplay");
    run(0.2);
    EXPECT_EQ(world.activeSceneName(), "Upgrade");
}

}  // namespace

// --- what the game-over screen adds, and how its rows stand ----------------------------------

struct RunCase {
    int storedBest;  // -1: none stored
    // Has to be from 1 to 9: the expected time puts a single digit after a fixed zero, and the
    // first frame of play already scores 1.
    int runSeconds;
    bool newBest;
};

class RunResult : public GameplayScreens, public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunResult, GameOverShowsTheRunsTimeAndCoinsAndMarksOnlyABeatenBest) {
    const RunCase c = GetParam();
    if (c.storedBest >= 0) world.prefs().SetInt("BESTSCORE", c.storedBest);
    startGameplay();
    EXPECT_FALSE(shown("runResultUI")) << "not on the title menu";
    // Coins owned before the run must not count: the balance goes from 50 to 70, but the screen
    // shows +20.
    CoinManager::Instance()->SetCoins(50);
    press("playBtn");
    step();
    CoinManager::Instance()->AddCoins(10);
    CoinManager::Instance()->AddCoins(10);
    // The first frame has scored 1 already, so a run of 4 adds 3. GameOver follows at once, before
    // time can add more.
    QuillonGames::ScoreManager::Instance()->AddScore(c.runSeconds - 1);
    game().GameOver();
    run(0.6);
    EXPECT_TRUE(shown("runResultUI"));
    EXPECT_EQ(text("runTimeTxt"), "00:00:0" + std::to_string(c.runSeconds));
    EXPECT_EQ(text("runCoinsTxt"), "+20");
    EXPECT_EQ(shown("newBestMark"), c.newBest);
    EXPECT_TRUE(shown("bestScoreTxt"));
}

// A stored 0 is treated like no best at all, so 4 against 0 earns no mark although it is higher; 4
// against 3 does.
INSTANTIATE_TEST_SUITE_P(Best, RunResult,
                         ::testing::Values(RunCase{-1, 4, false},  // a first run beats nothing
                                           RunCase{0, 4, false}, RunCase{3, 4, true},
                                           RunCase{4, 4, false},  // equal is no new best
                                           RunCase{75, 4, false}));

class GiftRow : public GameplayScreens, public ::testing::WithParamInterface<bool> {};

TEST_P(GiftRow, GiftStandsCentredAloneAndBesideFreeCoinsAsAPair) {
    const bool videoReady = GetParam();
    reachGameOverScreenAfterLoads(videoReady);
    auto centreX = [&](const std::string& name) {
        // Takes the centre from the screen rectangle, so buttons can be compared with each other
        // and with half the platform's width whatever their parents are.
        return object(world, name)->getComponent<weave::RectTransform>()->screenRect().center().x;
    };
    const float middle = platform().width * 0.5f;
    ASSERT_EQ(shown("freeCoinsBtn"), videoReady);
    if (!videoReady) {
        EXPECT_NEAR(centreX("dailyRewardBtn"), middle, 0.5f);
        return;
    }
    // As a pair neither button is centred; the midpoint between them is, with the gift on the
    // left.
    EXPECT_NEAR((centreX("dailyRewardBtn") + centreX("freeCoinsBtn")) * 0.5f, middle, 0.5f);
    EXPECT_LT(centreX("dailyRewardBtn"), centreX("freeCoinsBtn"));
    press("freeCoinsBtn");
    // The video has to play to its end, plus a margin, before its close button is clicked; the row
    // is measured one frame later.
    run(QuillonGames::LocalAdNetwork::kRewardedVideoSeconds + 0.5);
    weave::Button::clickByName(world, "adCloseBtn");
    step();
    EXPECT_NEAR(centreX("dailyRewardBtn"), middle, 0.5f) << "closes up once free coins are used";
}

INSTANTIATE_TEST_SUITE_P(VideoReady, GiftRow, ::testing::Bool());

namespace {
// The weights add up to 1, so white gives 1 and black 0. Alpha is ignored.
float luminance(weave::Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; }
// The order of the arguments does not matter. Results run from 1 for equal luminance to 1.05 /
// 0.05 = 21 for black on white.
float contrast(weave::Color a, weave::Color b) {
    float la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}
}  // namespace

TEST_F(GameplayScreens, ReviveIconStandsOutOfWhatIsBeneathItAsTheCountdownEmpties) {
    reachReviveOffer();
    // The values must fall, because the cover only empties and the loop below waits for it to come
    // down to each one. At 0.05 about 0.2 s of the four-second wait remains.
    for (float left : {0.9f, 0.5f, 0.05f}) {
        SCOPED_TRACE(testing::Message() << "cover at " << left);
        while (ui().reviveCoverImg->fillAmount() > left) step();
        std::vector<weave::UiDrawList::Item> items;
        weave::UiDrawList::collect(world, items);
        auto icon = std::find_if(items.begin(), items.end(), [](const auto& it) {
            return it.image && it.image->sceneObject().name() == "reviveIcon";
        });
        ASSERT_NE(icon, items.end());
        weave::Vec2 centre = (icon->corners[0] + icon->corners[2]) * 0.5f;
        // The nearest image drawn before the icon that covers its centre (a radial cover only
        // while it is still more than half full there).
        const weave::UiDrawList::Item* beneath = nullptr;
        // A reverse iterator made from the icon starts at the item drawn just before it, so the
        // walk goes down through the layers and stops at the first match.
        for (auto it = std::make_reverse_iterator(icon); it != items.rend() && !beneath; ++it) {
            // Items without an image and those less than half opaque do not count as the
            // background.
            if (!it->image || it->color.a < 0.5f) continue;
            weave::Vec2 lo = it->corners[0], hi = it->corners[2];
            bool covers = centre.x > lo.x && centre.x < hi.x && centre.y > lo.y && centre.y < hi.y;
            // At 0.9 the cover itself is the background. The 0.5 step stops with the fill at or
            // below one half, so the cover is passed over and an image further down is compared.
            bool filled = it->image->fillMethod == weave::FillMethod::None || it->image->fillAmount() > 0.5f;
            if (covers && filled) beneath = &*it;
        }
        ASSERT_NE(beneath, nullptr);
        EXPECT_GE(contrast(icon->color, beneath->color), 4.5f)
            << "beneath: " << beneath->image->sceneObject().name();
    }
}
