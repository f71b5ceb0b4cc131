// The adapter and the local test network: loads, identifiers, and what the overlay shows
// while the game's own time stands still.

#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "AdRig.h"
#include "AllocationCounter.h"
#include "engine/core/ObjectStorage.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectTransform.h"
#include "game/services/DeploymentSettings.h"

using namespace QuillonGames;

namespace {

// The first frame runs the adapter's set-up, so the identifiers are read after a step. The
// patterns then check the deployed values' form: an app identifier joins its two numbers with a
// tilde, an ad unit with a slash, and regex_match accepts no extra characters around them.
TEST(AdAdapter, SetsTheNetworkUpWithTheDeployedIdentifiers) {
    AdRig rig;
    rig.step();
    const DeploymentSettings& s = DeploymentSettings::current();
    EXPECT_EQ(rig.network->appId(), s.admobAppId);
    EXPECT_EQ(rig.admob->androidRewardedBaseVideoId, s.admobRewardedId);

    const std::regex app("ca-app-pub-[0-9]{16}~[0-9]{10}");
    const std::regex unit("ca-app-pub-[0-9]{16}/[0-9]{10}");
    EXPECT_TRUE(std::regex_match(s.admobAppId, app)) << s.admobAppId;
    for (const std::string& id : {s.admobBannerId, s.admobInterstitialId, s.admobRewardedId})
        EXPECT_TRUE(std::regex_match(id, unit)) << id;
}

TEST(AdAdapter, EveryReadinessQuestionThatFindsNothingStartsANewLoad) {
    AdRig rig;
    // Set before the first frame, because set-up already starts a load, which must not fill
    // either.
    rig.network->settings.fills = false;
    rig.step();
    // The baseline is taken after set-up, so the sums below count only the loads the questions
    // start.
    int loads = rig.network->loadsStarted();

    EXPECT_FALSE(rig.admob->IsInterstitialReady());
    EXPECT_FALSE(rig.admob->IsInterstitialReady());
    EXPECT_EQ(rig.network->loadsStarted(), loads + 2);
    EXPECT_EQ(rig.network->liveInterstitials(), 1) << "each new interstitial replaces the last";

    EXPECT_FALSE(rig.admob->IsRewardedVideoReady());
    EXPECT_EQ(rig.network->loadsStarted(), loads + 3);

    rig.network->settings.fills = true;
    // Still false, since a question reports the present state; but it starts a load that can now
    // fill, and with the rig's zero delay the next frame completes it.
    EXPECT_FALSE(rig.admob->IsRewardedVideoReady());
    rig.step();
    EXPECT_TRUE(rig.admob->IsRewardedVideoReady());
}

TEST(AdAdapter, LoadsTakeTheNetworksDelayInRealTime) {
    AdRig rig;
    rig.network->settings.loadSeconds = 1;
    rig.world.time().timeScale = 0;
    rig.step();  // set-up starts the first load
    // At 60 frames a second the 1 s load needs 60 frames. After 57, or 0.95 s, it is not ready;
    // the 3 below complete it. Had the question in between restarted the load, it would be only
    // 0.05 s old by then.
    rig.step(57);
    EXPECT_FALSE(rig.admob->IsRewardedVideoReady());
    rig.step(3);
    EXPECT_TRUE(rig.admob->IsRewardedVideoReady()) << "asking again does not hold a filling load back";
}

// Gives null when no object has the name, so a test asserts the label exists before reading its
// text.
weave::Label* label(weave::World& world, const char* name) {
    weave::SceneObject* obj = world.find(name);
    return obj ? obj->getComponent<weave::Label>() : nullptr;
}

TEST(AdLocalNetwork, TheVideoCountsDownInRealTimeWhileTheGameIsPaused) {
    AdRig rig;
    rig.step();
    rig.world.time().timeScale = 0;
    ASSERT_TRUE(rig.ads->IsRewardedVideoAdReady());
    rig.ads->ShowRewardedVideoAd();
    rig.step(15);  // the 0.2 s before the show, then one frame to draw it
    ASSERT_TRUE(rig.logged("shown:rewarded"));
    ASSERT_NE(label(rig.world, "adCountdownTxt"), nullptr);
    EXPECT_EQ(label(rig.world, "adCountdownTxt")->text, "Reward in 5");

    // Counting down to the end, as a revive's video does, takes no heap memory.
    rig.log.reserve(8);
    // Starts after the log has room, since the reward is logged inside the measured span. Whatever
    // runs before the count is read is measured too, including the checks in between.
    bench::AllocationScope allocations;
    // 290 frames are about 4.83 s, just short of the five the countdown began with, so it reads 1
    // and no reward has come. The 15 frames after that carry it past the end.
    rig.step(60 * 4 + 50);
    EXPECT_FALSE(rig.logged("rewarded"));
    EXPECT_EQ(label(rig.world, "adCountdownTxt")->text, "Reward in 1");
    rig.step(15);
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_TRUE(rig.logged("rewarded"));
    EXPECT_NE(label(rig.world, "adCountdownTxt")->text.find("earned"), std::string::npos);
    EXPECT_EQ(label(rig.world, "adTaglineTxt")->text.find("Watch"), std::string::npos)
        << "the earned video still asks to be watched to the end";

    ASSERT_TRUE(rig.pressClose());
    rig.step();
    // Comparing the whole log also proves the order and that each event came once.
    EXPECT_EQ(rig.log, (std::vector<std::string>{"shown:rewarded", "rewarded", "closed:rewarded"}));
    EXPECT_EQ(rig.world.find("adFullScreen"), nullptr);
}

// A canvas of the game's own with one button in the middle of the screen.
struct GameScreen {
    explicit GameScreen(weave::World& world) {
        weave::SceneObject* root = world.createObject("GameCanvas");
        root->addComponent<weave::Canvas>()->sortingOrder = 100;
        weave::SceneObject* btn = world.createObject("gameBtn", &root->transform());
        auto* rt = btn->addComponent<weave::RectTransform>();
        rt->sizeDelta = {600, 600};
        btn->addComponent<weave::Image>();
        // The handler captures this, so the screen must stay in place for as long as the button
        // can be clicked.
        btn->addComponent<weave::Button>()->addOnClick([this] { ++clicks; });
        world.createObject("EventSystem")->addComponent<weave::EventSystem>();
    }
    int clicks = 0;
};

TEST(AdLocalNetwork, AFullScreenAdTakesEveryPressUntilItsCloseButtonIsTapped) {
    AdRig rig;
    GameScreen screen(rig.world);
    // Press and release each get a frame of their own. Positions are fractions of the screen, with
    // 1, 1 at the top right.
    auto tap = [&](float vx, float vy) {
        rig.backend().pointerDown(vx, vy);
        rig.step();
        rig.backend().pointerUp();
        rig.step();
    };
    rig.step();
    ASSERT_TRUE(rig.ads->IsRewardedVideoAdReady());
    rig.ads->ShowRewardedVideoAd();
    rig.run(0.3);
    ASSERT_TRUE(rig.logged("shown:rewarded"));

    tap(0.5f, 0.5f);
    EXPECT_EQ(screen.clicks, 0);
    EXPECT_FALSE(rig.logged("closed:rewarded"));

    // The close button sits 100 reference pixels in from the top-right corner.
    const auto& p = rig.backend().platform();
    // Turns the pixel inset into a fraction: on a screen 1000 wide, 1 - 100 / 1000 gives 0.9.
    tap(1 - 100.0f / p.width, 1 - 100.0f / p.height);
    EXPECT_TRUE(rig.logged("closed:rewarded"));
    // The same tap now counts, which shows the button was within reach and that the ad was what
    // held the first one back.
    tap(0.5f, 0.5f);
    EXPECT_EQ(screen.clicks, 1);
}

TEST(AdLocalNetwork, ABannerReplacedDuringPlayTakesNoHeapMemory) {
    auto network = std::make_shared<LocalAdNetwork>(QuillonGames::LocalAdSettings{true, 1});
    // Done before counting starts, so the storage set aside here is not charged to the banners.
    weave::ObjectStorage::reserve(64 * 1024);  // as a scene load does
    std::unique_ptr<AdSdk::Banner> banner;

    bench::AllocationScope allocations;
    // As the adapter does after each ad: the old banner destroyed, a new one made and loaded.
    for (int i = 0; i < 5; ++i) {
        // The first pass has no banner yet. Later ones destroy the old banner before making the
        // next, which is why one is live at the end.
        if (banner) banner->destroy();
        banner = network->createBanner("unit", AdSdk::Size::AdaptiveFullWidth, AdSdk::Position::Bottom);
        banner->load(AdSdk::Request{});
        network->advance(2.0 * (i + 1));
    }
    // Read into a local first, so nothing the checks allocate can enter the count.
    const uint64_t n = allocations.count();
    EXPECT_EQ(n, 0u);
    EXPECT_TRUE(network->bannerShown());
    EXPECT_EQ(network->liveBanners(), 1);
}

TEST(AdLocalNetwork, AnInterstitialDestroyedOnScreenLeavesIt) {
    AdRig rig;
    rig.step();
    // This question is needed although it answers false: it starts the load that the next frame
    // completes.
    ASSERT_FALSE(rig.admob->IsInterstitialReady()) << "no rule asked for one yet";
    rig.step();
    ASSERT_TRUE(rig.admob->IsInterstitialReady());
    rig.admob->ShowInterstitial(0);
    rig.step(2);
    ASSERT_TRUE(rig.logged("shown:interstitial"));
    ASSERT_NE(rig.world.find("adCloseBtn"), nullptr);

    // Asking for a new interstitial destroys the one on screen. That must also close its overlay,
    // and the one still live afterwards is the replacement.
    rig.admob->RequestInterstitial();
    rig.step();
    EXPECT_TRUE(rig.logged("closed:interstitial"));
    EXPECT_EQ(rig.world.find("adFullScreen"), nullptr);
    EXPECT_EQ(rig.network->liveInterstitials(), 1);
}

}  // namespace
