// The web build's ad network under the real adapter and ad rules: loads wait for the
// publisher's configuration, units without a tag keep the house ads, and the page's answers
// reach only the load they were given.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AdRig.h"
#include "game/ads/AdPage.h"
#include "game/ads/VastAdNetwork.h"
#include "game/services/DeploymentSettings.h"

using namespace QuillonGames;
using Event = VastAdNetwork::PageEvent;

namespace {

/// A page whose configuration the test sets, recording what it was asked.
struct ScriptedPage : AdPage {
    struct Load {
        int ticket;
        Kind kind;
        std::string unit;
    };
    bool known = false;
    std::vector<std::string> tagged;
    std::string appId;
    std::vector<Load> loads;
    std::vector<int> shows, hides, drops;

    void initialize(const std::string& id) override { appId = id; }
    Serving serves(const std::string& unit) const override {
        if (!known) return Serving::Unknown;
        for (const std::string& t : tagged)
            if (t == unit) return Serving::Tag;
        return Serving::House;
    }
    void load(int ticket, Kind kind, const std::string& unit) override {
        loads.push_back({ticket, kind, unit});
    }
    void show(int ticket) override { shows.push_back(ticket); }
    void hide(int ticket) override { hides.push_back(ticket); }
    void drop(int ticket) override { drops.push_back(ticket); }

    int last(Kind kind) const {
        for (auto it = loads.rbegin(); it != loads.rend(); ++it)
            if (it->kind == kind) return it->ticket;
        return 0;
    }
    int count(Kind kind) const {
        int n = 0;
        for (const Load& l : loads) n += l.kind == kind;
        return n;
    }
};

/// The ad rig with the VAST network put under its adapter before the first frame, as the
/// browser build does.
struct VastRig {
    ScriptedPage page;  // outlives the world, whose adapter tells it to drop what it had
    AdRig rig;
    std::shared_ptr<VastAdNetwork> network;

    explicit VastRig(std::vector<std::string> tagged) {
        page.tagged = std::move(tagged);
        network = std::make_shared<VastAdNetwork>(rig.admob->sdk, page);
        rig.admob->sdk = network;
        rig.ads->bannerAdType = BannerAdType::ADMOB;
        // The scene's every-third-game-over rule: set-up asks for an interstitial too.
        rig.ads->listShowInterstitialAdConfig = {ShowAdConfig{}};
        rig.ads->listShowInterstitialAdConfig[0].ListInterstitialAdType = {InterstitialAdType::ADMOB};
    }
    void configure() {
        page.known = true;
        network->configurationKnown();
    }
};

const DeploymentSettings& ids() { return DeploymentSettings::current(); }

TEST(VastAdNetwork, LoadsWaitForTheConfigurationThenGoToTheTagsItNames) {
    VastRig v({ids().admobRewardedId, ids().admobInterstitialId, ids().admobBannerId});
    v.rig.run(1);  // set-up asks for both videos; the banner comes after its delay
    EXPECT_EQ(v.page.appId, ids().admobAppId);
    EXPECT_TRUE(v.page.loads.empty()) << "nothing may be requested before the configuration";
    EXPECT_FALSE(v.rig.admob->IsRewardedVideoReady());
    EXPECT_EQ(v.rig.network->loadsStarted(), 0) << "the house network stood in for a tagged unit";

    v.configure();
    ASSERT_EQ(v.page.loads.size(), 3u);
    EXPECT_EQ(v.page.count(AdPage::Kind::Rewarded), 1) << "the readiness question while waiting asked twice";
    for (const ScriptedPage::Load& l : v.page.loads) {
        const std::string& unit = l.kind == AdPage::Kind::Banner         ? ids().admobBannerId
                                  : l.kind == AdPage::Kind::Interstitial ? ids().admobInterstitialId
                                                                         : ids().admobRewardedId;
        EXPECT_EQ(l.unit, unit);
    }

    // Loaded: the rules see it ready; failed: not, and the next question asks again.
    v.network->pageEvent(v.page.last(AdPage::Kind::Rewarded), Event::Loaded);
    EXPECT_TRUE(v.rig.admob->IsRewardedVideoReady());
    v.network->pageEvent(v.page.last(AdPage::Kind::Interstitial), Event::Failed);
    EXPECT_FALSE(v.rig.admob->IsInterstitialReady());
    EXPECT_EQ(v.page.count(AdPage::Kind::Interstitial), 2);
}

TEST(VastAdNetwork, UnitsWithoutATagKeepTheHouseAds) {
    VastRig v({ids().admobInterstitialId});
    v.rig.run(1);
    v.configure();
    v.rig.run(1);
    EXPECT_EQ(v.page.count(AdPage::Kind::Rewarded), 0);
    EXPECT_EQ(v.page.count(AdPage::Kind::Banner), 0);
    EXPECT_EQ(v.page.count(AdPage::Kind::Interstitial), 1);
    EXPECT_TRUE(v.rig.network->bannerShown()) << "the house banner did not come";
    ASSERT_TRUE(v.rig.ads->IsRewardedVideoAdReady()) << "the house video did not load";

    // The house video through the new network pays as before.
    v.rig.watchVideo(true);
    EXPECT_TRUE(v.rig.ads->isRewarded.load());
}

struct VideoOutcome {
    const char* name;
    std::vector<Event> events;
    bool paid;
};

TEST(VastAdNetwork, ARewardedVideoPaysOnlyWhenItPlayedToItsEnd) {
    const VideoOutcome cases[] = {
        {"watched to the end", {Event::Rewarded, Event::Closed}, true},
        {"closed early", {Event::Closed}, false},
        // The video stopped playing: the page closes it without a reward.
        {"failed while playing", {Event::Failed, Event::Closed}, false},
    };
    for (const VideoOutcome& c : cases) {
        SCOPED_TRACE(c.name);
        VastRig v({ids().admobRewardedId});
        v.rig.step();
        v.configure();
        const int ticket = v.page.last(AdPage::Kind::Rewarded);
        v.network->pageEvent(ticket, Event::Loaded);
        ASSERT_TRUE(v.rig.ads->IsRewardedVideoAdReady());
        v.rig.enter(GameState::Playing);
        v.rig.enter(GameState::Revive);
        v.rig.ads->ShowRewardedVideoAd();
        v.rig.run(0.5);  // the adapter's 0.2 s of real time
        ASSERT_EQ(v.page.shows, std::vector<int>{ticket});

        for (Event e : c.events) v.network->pageEvent(ticket, e);
        v.rig.step();
        EXPECT_EQ(v.rig.game->GameState(), c.paid ? GameState::Playing : GameState::GameOver);
        EXPECT_EQ(v.page.count(AdPage::Kind::Rewarded), 2) << "the next video did not start loading";
        EXPECT_NE(v.page.last(AdPage::Kind::Rewarded), ticket);
    }
}

TEST(VastAdNetwork, OneRewardedLoadAtATimeHoweverOftenTheGameAsks) {
    VastRig v({ids().admobRewardedId});
    v.rig.step();
    v.configure();
    for (int i = 0; i < 5; ++i) EXPECT_FALSE(v.rig.admob->IsRewardedVideoReady());
    EXPECT_EQ(v.page.count(AdPage::Kind::Rewarded), 1);
    // A late answer for nobody, and one for the load itself.
    v.network->pageEvent(999, Event::Loaded);
    EXPECT_FALSE(v.rig.admob->IsRewardedVideoReady());
    v.network->pageEvent(v.page.last(AdPage::Kind::Rewarded), Event::Failed);
    EXPECT_FALSE(v.rig.admob->IsRewardedVideoReady());
    EXPECT_EQ(v.page.count(AdPage::Kind::Rewarded), 2) << "a failed load was not tried again when asked";
}

TEST(VastAdNetwork, AnAnswerCountsOnlyForItsOwnInterstitial) {
    VastRig v({ids().admobInterstitialId});
    v.rig.step();
    v.configure();
    const int first = v.page.last(AdPage::Kind::Interstitial);
    EXPECT_FALSE(v.rig.admob->IsInterstitialReady());  // replaces the one still loading
    const int second = v.page.last(AdPage::Kind::Interstitial);
    ASSERT_NE(first, second);
    EXPECT_EQ(v.page.drops, std::vector<int>{first}) << "the replaced interstitial was not forgotten";

    v.network->pageEvent(first, Event::Loaded);
    EXPECT_FALSE(v.rig.admob->interstitial->isLoaded()) << "the old load's answer loaded its successor";
    v.network->pageEvent(second, Event::Loaded);
    ASSERT_TRUE(v.rig.admob->interstitial->isLoaded());

    // Shown and closed: the adapter loads the next one at once.
    v.rig.admob->interstitial->show();
    EXPECT_EQ(v.page.shows, std::vector<int>{second});
    v.network->pageEvent(second, Event::Closed);
    EXPECT_EQ(v.page.count(AdPage::Kind::Interstitial), 3);
    EXPECT_FALSE(v.rig.admob->interstitial->isLoaded());
}

TEST(VastAdNetwork, ABannerIsHiddenAndDroppedWithItsObject) {
    VastRig v({ids().admobBannerId});
    v.configure();
    v.rig.run(1);  // the banner's delay
    const int first = v.page.last(AdPage::Kind::Banner);
    ASSERT_NE(first, 0);
    v.rig.admob->HideBanner();
    EXPECT_EQ(v.page.hides, std::vector<int>{first});
    v.rig.admob->LoadAndShowBanner(0);
    v.rig.step();
    EXPECT_EQ(v.page.count(AdPage::Kind::Banner), 2);
    EXPECT_EQ(v.page.drops, std::vector<int>{first}) << "the old banner stayed on the page";
    EXPECT_FALSE(v.rig.network->bannerShown()) << "the house banner showed beside the tagged one";
}

}  // namespace
