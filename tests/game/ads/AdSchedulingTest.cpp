// The ad rules against the local test network: interstitials on every N-th entry of a
// state, rewarded-video outcomes handled in the per-frame step, and the banner.

#include <gtest/gtest.h>

#include <string>

#include "AdRig.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/RectTransform.h"

using namespace QuillonGames;

namespace {

// --- interstitial rules -----------------------------------------------------------------------

struct RuleCase {
    const char* name;
    // Handed to the rule as GameStateCountForShowingAd. A count of 0 is expected to behave as 1
    // does, with an ad on each counted entry.
    int count;
    bool fills;
    /// One character per game over: 'x' an interstitial came on screen, '.' none did.
    const char* pattern;
};

class AdInterstitialRules : public ::testing::TestWithParam<RuleCase> {};

// Plays six rounds of Playing, Revive and GameOver and writes one character per round, so the
// whole schedule is compared as one string. With a count of 3 the third and sixth game overs show
// an ad, giving "..x..x"; if Playing or Revive counted as well, the crosses would fall elsewhere.
TEST_P(AdInterstitialRules, ShowOnTheCountedGameOversOnly) {
    const RuleCase& c = GetParam();
    AdRig rig;
    rig.network->settings.fills = c.fills;
    ShowAdConfig rule;
    rule.GameStateCountForShowingAd = c.count;
    rule.ListInterstitialAdType = {InterstitialAdType::KOREL, InterstitialAdType::ADMOB};
    rig.ads->listShowInterstitialAdConfig = {rule};
    // The rule is in place before this first step, so the ad set-up finds it there.
    rig.step();

    std::string seen;
    for (int i = 0; i < 6; ++i) {
        // The log is emptied each round; otherwise the ad of round three would still be found in
        // rounds four and five.
        rig.log.clear();
        // Playing and Revive have no rule: their entries must not count.
        rig.enter(GameState::Playing);
        rig.enter(GameState::Revive);
        rig.enter(GameState::GameOver);
        rig.run(0.5);
        bool shown = rig.logged("shown:interstitial");
        seen += shown ? 'x' : '.';
        // An open interstitial has to be closed before the next round starts. The assertion also
        // proves that the logged ad really had a close button to press.
        if (shown) {
            ASSERT_TRUE(rig.pressClose());
            rig.step();
        }
    }
    EXPECT_EQ(seen, c.pattern);
    // Six entries are two full rounds of a count of 3, so the counter must be back at its starting
    // value. This holds for the case where nothing loads too: missing ads must not leave the
    // counter run down.
    EXPECT_EQ(rig.ads->listShowAdCount, std::vector<int>{c.count});
}

INSTANTIATE_TEST_SUITE_P(AdCounts, AdInterstitialRules,
                         ::testing::Values(RuleCase{"EveryThird", 3, true, "..x..x"},
                                           RuleCase{"CountOne", 1, true, "xxxxxx"},
                                           RuleCase{"CountZero", 0, true, "xxxxxx"},
                                           RuleCase{"NothingLoaded", 3, false, "......"}),
                         [](const auto& info) { return std::string(info.param.name); });

// The count is 1, so the delay alone holds the ad back. With a delay of 0.5 it must be absent
// after 0.4 seconds and on screen after 0.4 + 0.2 = 0.6.
TEST(AdInterstitialRule, WaitsItsDelayInGameTime) {
    AdRig rig;
    ShowAdConfig rule;
    rule.GameStateCountForShowingAd = 1;
    rule.ShowingAdDelay = 0.5f;
    rule.ListInterstitialAdType = {InterstitialAdType::ADMOB};
    rig.ads->listShowInterstitialAdConfig = {rule};
    rig.step();
    rig.enter(GameState::GameOver);
    rig.run(0.4);
    EXPECT_FALSE(rig.logged("shown:interstitial"));
    rig.run(0.2);
    EXPECT_TRUE(rig.logged("shown:interstitial"));
}

// --- rewarded-video outcomes ------------------------------------------------------------------

struct OutcomeCase {
    const char* name;
    GameState state;
    // True when the video is watched to its end, false when it is closed early.
    bool toTheEnd;
    GameState after;
};

class AdRewardedOutcome : public ::testing::TestWithParam<OutcomeCase> {};

// Watching a video only records its outcome; the state may change in the following step and not
// before. A finished video turns Revive into Playing, an early close turns it into GameOver, and
// an early close in Prepare leaves the state alone.
TEST_P(AdRewardedOutcome, TakesEffectOnTheNextFrame) {
    const OutcomeCase& c = GetParam();
    AdRig rig;
    rig.step();
    // Revive is reached through Playing, as in a real run. The Prepare case needs no entry,
    // because the rig is already in that state after its first step.
    if (c.state == GameState::Revive) {
        rig.enter(GameState::Playing);
        rig.enter(GameState::Revive);
    }
    rig.watchVideo(c.toTheEnd);
    EXPECT_EQ(rig.game->GameState(), c.state) << "consequences wait for the per-frame step";
    rig.step();
    EXPECT_EQ(rig.game->GameState(), c.after);
    // The revived mark goes with the continued run only, so both early-close cases expect it
    // unset.
    EXPECT_EQ(rig.game->IsRevived(), c.after == GameState::Playing);
}

INSTANTIATE_TEST_SUITE_P(AdStates, AdRewardedOutcome,
                         ::testing::Values(OutcomeCase{"FinishedInReviveContinues", GameState::Revive, true,
                                                       GameState::Playing},
                                           OutcomeCase{"ClosedEarlyInReviveEndsTheRun", GameState::Revive,
                                                       false, GameState::GameOver},
                                           OutcomeCase{"ClosedEarlyElsewhereChangesNothing",
                                                       GameState::Prepare, false, GameState::Prepare}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first video is finished outside Revive and its outcome is used up by the two steps after it.
// If its reward were still remembered, the second video, closed early, would continue the run
// instead of ending it.
TEST(AdRewardedVideo, AFinishedVideoDoesNotCountForTheNextOne) {
    AdRig rig;
    rig.step();
    rig.watchVideo(true);
    rig.step(2);
    rig.enter(GameState::Playing);
    rig.enter(GameState::Revive);
    rig.watchVideo(false);
    rig.step();
    EXPECT_EQ(rig.game->GameState(), GameState::GameOver);
}

struct TwoOutcomes {
    const char* name;
    // The arguments of two OnRewardedVideoClosed calls made in this order: true for a finished
    // video, false for an early close.
    bool first, last;
    GameState after;
};

class AdTwoOutcomesInOneFrame : public ::testing::TestWithParam<TwoOutcomes> {};

// Reports two outcomes with no step between them, calling the handler directly since one video
// cannot close twice. The later one decides: false then true continues the run, true then false
// ends it.
TEST_P(AdTwoOutcomesInOneFrame, OnlyTheLastIsHandledAndOnlyOnce) {
    const TwoOutcomes& c = GetParam();
    AdRig rig;
    rig.step();
    rig.enter(GameState::Playing);
    rig.enter(GameState::Revive);
    rig.ads->OnRewardedVideoClosed(c.first);
    rig.ads->OnRewardedVideoClosed(c.last);
    rig.step();
    EXPECT_EQ(rig.game->GameState(), c.after);

    // Back in Revive with no new video, an outcome left over from the first part would move the
    // state within these three steps.
    rig.enter(GameState::Playing);
    rig.enter(GameState::Revive);
    rig.step(3);
    EXPECT_EQ(rig.game->GameState(), GameState::Revive) << "an outcome is handled once";
}

INSTANTIATE_TEST_SUITE_P(AdOrders, AdTwoOutcomesInOneFrame,
                         ::testing::Values(TwoOutcomes{"EarlyThenFinished", false, true, GameState::Playing},
                                           TwoOutcomes{"FinishedThenEarly", true, false,
                                                       GameState::GameOver}),
                         [](const auto& info) { return std::string(info.param.name); });

// A loaded video is not enough: ShowRewardedVideoAd acts only once IsRewardedVideoAdReady has been
// asked. The first wait of 1 second is longer than the 0.3 that suffices below, so the missing
// video cannot be put down to the show delay.
TEST(AdRewardedVideo, ShowBeforeAnyReadinessCheckDoesNothing) {
    AdRig rig;
    rig.step(2);
    ASSERT_TRUE(rig.network->rewardBasedVideo().isLoaded());
    rig.ads->ShowRewardedVideoAd();
    rig.run(1);
    EXPECT_FALSE(rig.logged("shown:rewarded"));

    ASSERT_TRUE(rig.ads->IsRewardedVideoAdReady());
    rig.ads->ShowRewardedVideoAd();
    rig.run(0.3);
    EXPECT_TRUE(rig.logged("shown:rewarded"));
}

// When the video is gone by the time the show step runs, a revive the player asked for ends
// the run rather than leaving it in Revive with the offer hidden.
struct NotShownCase {
    const char* name;
    GameState state;
    GameState after;
};

class AdVideoNotShown : public ::testing::TestWithParam<NotShownCase> {};

// Takes the video away between the readiness check and the delayed show step, the one moment when
// the game believes in a video that no longer exists. In Revive the run must end; in Prepare the
// state must stay.
TEST_P(AdVideoNotShown, EndsAReviveAndLoadsAgain) {
    const NotShownCase& c = GetParam();
    AdRig rig;
    rig.step();
    if (c.state == GameState::Revive) {
        rig.enter(GameState::Playing);
        rig.enter(GameState::Revive);
    }
    // This question is also what lets the show call go ahead; without it the call would do nothing
    // and Revive would never end.
    ASSERT_TRUE(rig.ads->IsRewardedVideoAdReady());
    rig.network->withdraw();
    rig.ads->ShowRewardedVideoAd();
    rig.run(0.3);
    EXPECT_FALSE(rig.logged("shown:rewarded"));
    EXPECT_EQ(rig.game->GameState(), c.after);
    EXPECT_TRUE(rig.ads->IsRewardedVideoAdReady()) << "the show step started a new load";
}

INSTANTIATE_TEST_SUITE_P(AdStates, AdVideoNotShown,
                         ::testing::Values(NotShownCase{"InRevive", GameState::Revive, GameState::GameOver},
                                           NotShownCase{"Elsewhere", GameState::Prepare, GameState::Prepare}),
                         [](const auto& info) { return std::string(info.param.name); });

// --- banner -------------------------------------------------------------------------------------

struct BannerCase {
    const char* name;
    BannerAdType type;
    // Used for both the banners alive in the network and the times one was shown.
    int banners;
};

class AdBannerType : public ::testing::TestWithParam<BannerCase> {};

// Two seconds are well past the banner's delay, so a zero here means that no banner was requested,
// not that it is still to come.
TEST_P(AdBannerType, OnlyTheAdmobBannerIsEverRequested) {
    const BannerCase& c = GetParam();
    AdRig rig;
    rig.ads->bannerAdType = c.type;
    rig.run(2);
    EXPECT_EQ(rig.network->liveBanners(), c.banners);
    EXPECT_EQ(rig.count("shown:banner"), c.banners);
}

INSTANTIATE_TEST_SUITE_P(AdTypes, AdBannerType,
                         ::testing::Values(BannerCase{"None", BannerAdType::NONE, 0},
                                           BannerCase{"Korel", BannerAdType::KOREL, 0},
                                           BannerCase{"Admob", BannerAdType::ADMOB, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Follows one banner through loading, replacement and hiding. It is absent at 0.45 seconds and
// shown by 0.65, which brackets the delay.
TEST(AdBanner, LoadedTwiceLeavesOneBannerAlongTheBottom) {
    AdRig rig;
    rig.admob->HideBanner();  // none yet: nothing to hide
    rig.ads->bannerAdType = BannerAdType::ADMOB;
    rig.run(0.45);
    EXPECT_EQ(rig.count("shown:banner"), 0) << "requested only after its delay";
    rig.run(0.2);
    ASSERT_EQ(rig.count("shown:banner"), 1);

    // The second load must close the first banner: two shown and one closed leave one alive.
    // Without the close, banners would pile up in the network.
    rig.admob->LoadAndShowBanner(0);
    rig.run(0.2);
    EXPECT_EQ(rig.network->liveBanners(), 1);
    EXPECT_EQ(rig.count("closed:banner"), 1);
    EXPECT_EQ(rig.count("shown:banner"), 2);

    weave::SceneObject* strip = rig.world.find("adBanner");
    ASSERT_NE(strip, nullptr);
    weave::Rect r = strip->getComponent<weave::RectTransform>()->screenRect();
    // A y of 0 puts the strip on the bottom edge, and its width is that of the whole platform
    // screen.
    EXPECT_FLOAT_EQ(r.y, 0);
    EXPECT_FLOAT_EQ(r.width, static_cast<float>(rig.backend().platform().width));

    // Hiding takes the strip out of the world but must not close the banner, so the live count
    // stays at one.
    rig.admob->HideBanner();
    rig.step();
    EXPECT_EQ(rig.world.find("adBanner"), nullptr);
    EXPECT_EQ(rig.network->liveBanners(), 1) << "hidden, still loaded";
}

}  // namespace
