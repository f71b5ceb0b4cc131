#pragma once
// Decides when ads are shown and what a rewarded video earns. The network is reached only
// through AdmobController; the outcome of a video crosses from the network's notification
// into the per-frame step through two flags (written outcome first, then published).

#include <atomic>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Instance.h"
#include "game/ads/AdTypes.h"
#include "game/ads/ShowAdConfig.h"
#include "game/gameflow/GameState.h"

namespace QuillonGames {

class AdManager : public weave::ComponentOf<AdManager> {
public:
    static AdManager* Instance() { return weave::Instance<AdManager>::get(); }

    AdManager() = default;
    AdManager(const AdManager& o);

    BannerAdType bannerAdType = BannerAdType::NONE;
    /// Seconds before the banner is loaded.
    float showingBannerAdDelay = 0.5f;
    std::vector<ShowAdConfig> listShowInterstitialAdConfig;
    /// Seconds of real time before a rewarded video is shown.
    float showingRewardedVideoAdDelay = 0.2f;
    std::vector<RewardedAdType> listRewardedAdType;
    /// Coin reward bounds: min inclusive, max exclusive.
    int minRewardedCoins = 40;
    int maxRewardedCoins = 80;
    /// Delay handed to the coins popup, seconds.
    float rewardDelay = 0.2f;
    std::vector<int> listShowAdCount;
    RewardedAdType readyAdType = RewardedAdType::KOREL;
    std::atomic<bool> isCalledback{false};
    std::atomic<bool> isRewarded{false};

    bool IsRewardedVideoAdReady();
    void ShowRewardedVideoAd();
    /// Called from the network's notification: records the outcome only.
    void OnRewardedVideoClosed(bool isFinishedVideo);
    /// A requested video could not be shown. Handled as a video closed before its reward,
    /// so a revive whose video fails ends the run instead of leaving it in Revive.
    void OnRewardedVideoNotShown();
    void GameManager_GameStateChanged(GameState obj);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
};

}  // namespace QuillonGames
