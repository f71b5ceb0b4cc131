#pragma once
// The one piece of code that talks to the ad network's SDK. It keeps one interstitial and
// the SDK's shared rewarded video loaded (every readiness question that finds nothing
// loaded starts a new load), shows ads after a delay, and hands each rewarded video's
// outcome to AdManager. The SDK's notifications only set flags; the game reacts to them in
// AdManager's per-frame step.

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "engine/core/Routine.h"
#include "game/ads/AdSdk.h"
#include "game/services/DeploymentSettings.h"

namespace QuillonGames {

class AdmobController : public weave::ComponentOf<AdmobController> {
public:
    static AdmobController* Instance() { return weave::Instance<AdmobController>::get(); }

    AdmobController() = default;
    /// Copies the configuration; the SDK objects belong to the original.
    AdmobController(const AdmobController& o);

    std::string androidAdmobAppId = DeploymentSettings::current().admobAppId;
    std::string androidBannerId = DeploymentSettings::current().admobBannerId;
    AdSdk::Position bannerPosition = AdSdk::Position::Bottom;
    std::string androidInterstitialId = DeploymentSettings::current().admobInterstitialId;
    std::string androidRewardedBaseVideoId = DeploymentSettings::current().admobRewardedId;
    std::unique_ptr<AdSdk::Banner> bannerView;
    std::unique_ptr<AdSdk::Interstitial> interstitial;
    /// The SDK's shared object, set at set-up; never destroyed here.
    AdSdk::RewardedVideo* rewardBasedVideo = nullptr;
    bool isCompletedRewardedVideo = false;
    /// The SDK behind the adapter; shared by copies, like the SDK of a process.
    std::shared_ptr<AdSdk> sdk;

    void RequestInterstitial();
    void RequestRewardedVideo();
    bool IsInterstitialReady();
    bool IsRewardedVideoReady();

    /// Seconds of game time.
    weave::Routine CRLoadAndShowBanner(float delay);
    /// Seconds of game time.
    weave::Routine CRShowInterstitial(float delay);
    /// Seconds of real time.
    weave::Routine CRShowRewardedVideoAd(float delay);
    void LoadAndShowBanner(float delay);
    void ShowInterstitial(float delay);
    void ShowRewardedVideo(float delay);
    void HideBanner();

    // SDK notifications: flags and loads only.
    void HandleInterstitialClosed();
    void HandleRewardBasedVideoRewarded(const AdSdk::Reward& reward);
    void HandleRewardBasedVideoClosed();

    /// The SDK is set up before AdManager's first loads in the same start pass.
    int executionOrder() const override { return -100; }
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace QuillonGames
