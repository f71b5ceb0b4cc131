#pragma once
// The ad network this build ships with: a local stand-in for a real SDK that serves house
// ads for the game itself, so every ad path can be played, scripted and tested offline.
//
// Guarantees:
//   - a load finishes `loadSeconds` of real time after it starts, or never when `fills` was
//     off as it started (its LocalAdSettings, which a test or a script may change); only advance() finishes
//     loads, so nothing loads inside the call that asked for it;
//   - a loaded banner shows at its position until it is hidden or destroyed;
//   - one full-screen ad at a time: an interstitial, or the rewarded video, which counts
//     down kRewardedVideoSeconds of real time and sends its rewarded notification only when
//     the countdown ends; closing sends the closed notification (the rewarded one first, if
//     it was earned);
//   - every show and close is announced on the class-wide events, for tests and `weave sim`.
// Assumes: advance() is called with the real-time clock once per frame (LocalAdOverlay
// does) and everything runs on the main thread. The network draws nothing itself:
// LocalAdOverlay mirrors what it shows. Make it with std::make_shared, since the banner and
// interstitial objects it hands out keep it alive.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "game/ads/AdSdk.h"

namespace QuillonGames {

/// How the local network answers. The gameplay scene makes its network with the settings its
/// world keeps (World::keep), so a test or `weave sim` sets them before the scene is built.
struct LocalAdSettings {
    /// Whether loads finish; false makes the network never fill.
    bool fills = true;
    /// Seconds of real time a load takes.
    double loadSeconds = 1;
};

class LocalAdNetwork : public AdSdk, public std::enable_shared_from_this<LocalAdNetwork> {
public:
    /// What fills the whole screen.
    enum class FullScreen { None, Interstitial, Rewarded };

    /// Seconds of real time the rewarded video runs before it pays.
    static constexpr double kRewardedVideoSeconds = 5;

    // --- class-wide: tests and scripts watch these events ----------------------------------
    /// "banner", "interstitial" or "rewarded", as each comes on screen.
    static weave::ClassWideEvent<std::string_view> AdShown;
    /// A rewarded video's countdown ran out: the viewer has earned the reward.
    static weave::ClassWideEvent<> AdRewarded;
    /// "banner", "interstitial" or "rewarded", as each leaves the screen.
    static weave::ClassWideEvent<std::string_view> AdClosed;

    explicit LocalAdNetwork(LocalAdSettings settings = LocalAdSettings());
    ~LocalAdNetwork() override;

    /// Read as each load starts: a change applies to the loads started after it.
    LocalAdSettings settings;

    // --- the SDK ------------------------------------------------------------------------------
    void initialize(const std::string& appId) override;
    std::unique_ptr<Banner> createBanner(const std::string& unitId, Size size, Position position) override;
    std::unique_ptr<Interstitial> createInterstitial(const std::string& unitId) override;
    RewardedVideo& rewardBasedVideo() override;

    // --- the device side -----------------------------------------------------------------------
    /// Moves the network's clock to `realtime` (seconds of real time): finishes the loads
    /// that are due and runs the video's countdown.
    void advance(double realtime);
    /// The close button of the full-screen ad.
    void closeFullScreen();
    /// Drops the interstitials and the video that have loaded or are loading, as a network
    /// does when its ads expire; what is on screen stays.
    void withdraw();

    // --- what is on screen ---------------------------------------------------------------------
    bool bannerShown() const;
    /// Position of the banner on screen (the newest, should there be several).
    Position bannerPosition() const;
    FullScreen fullScreen() const { return fullScreen_; }
    /// Seconds of real time left before the video on screen pays; 0 once it has.
    double rewardSecondsLeft() const;

    // --- for tests -------------------------------------------------------------------------------
    const std::string& appId() const { return appId_; }
    /// Banner and interstitial objects created and not yet destroyed.
    int liveBanners() const { return static_cast<int>(banners_.size()); }
    int liveInterstitials() const { return static_cast<int>(interstitials_.size()); }
    /// Loads started by any object since the network was made.
    int loadsStarted() const { return loadsStarted_; }

private:
    class LocalBanner;
    class LocalInterstitial;
    class LocalVideo;
    /// One load in flight: when it is due, and whether it will fill.
    struct Load {
        bool pending = false;
        bool willFill = false;
        double due = 0;
    };

    void startLoad(Load& load);
    bool loadFinished(Load& load) const;
    void finishBannerLoads();
    void finishInterstitialLoads();
    void runVideo();
    void forget(LocalBanner* banner);
    void forget(LocalInterstitial* interstitial);

    /// Banners and interstitials alive at once without growing their lists: the adapter
    /// keeps one of each, and the one it is replacing.
    static constexpr size_t kObjectsReserved = 4;

    double now_ = 0;
    std::string appId_;
    std::vector<LocalBanner*> banners_;
    std::vector<LocalInterstitial*> interstitials_;
    std::unique_ptr<LocalVideo> video_;
    FullScreen fullScreen_ = FullScreen::None;
    LocalInterstitial* shownInterstitial_ = nullptr;
    int loadsStarted_ = 0;
};

}  // namespace QuillonGames
