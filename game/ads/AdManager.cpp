// The outcome hand-over. A rewarded video's outcome arrives through the network's
// notification, which may run on the SDK's thread: it only stores isRewarded and then
// publishes isCalledback with release ordering. The per-frame step takes isCalledback back
// with an acquire exchange, so the outcome it then reads is the one published with it, and
// every consequence (continue, game over, coins) runs on the frame loop. Outcomes that
// arrive between two frames overwrite each other: the last one is handled, once.

#include "game/ads/AdManager.h"

#include <algorithm>

#include "engine/core/World.h"
#include "game/ads/AdmobController.h"
#include "game/gameflow/GameManager.h"
#include "game/screens/gameplay/UIManager.h"

namespace QuillonGames {

AdManager::AdManager(const AdManager& o)
    : ComponentOf(o),
      bannerAdType(o.bannerAdType),
      showingBannerAdDelay(o.showingBannerAdDelay),
      listShowInterstitialAdConfig(o.listShowInterstitialAdConfig),
      showingRewardedVideoAdDelay(o.showingRewardedVideoAdDelay),
      listRewardedAdType(o.listRewardedAdType),
      minRewardedCoins(o.minRewardedCoins),
      maxRewardedCoins(o.maxRewardedCoins),
      rewardDelay(o.rewardDelay),
      listShowAdCount(o.listShowAdCount),
      readyAdType(o.readyAdType),
      isCalledback(o.isCalledback.load(std::memory_order_acquire)),
      isRewarded(o.isRewarded.load(std::memory_order_relaxed)) {}

// --- lifecycle ------------------------------------------------------------------------------

void AdManager::Awake() { weave::Instance<AdManager>::claimOrDestroySelf(this); }

void AdManager::OnEnable() {
    GameManager::GameStateChanged.subscribe(this, [this](GameState s) { GameManager_GameStateChanged(s); });
}

void AdManager::OnDisable() { GameManager::GameStateChanged.unsubscribe(this); }

void AdManager::OnDestroy() { weave::Instance<AdManager>::release(this); }

void AdManager::Start() {
    for (const ShowAdConfig& rule : listShowInterstitialAdConfig)
        listShowAdCount.push_back(rule.GameStateCountForShowingAd);

    AdmobController* admob = AdmobController::Instance();
    if (!admob) return;
    if (bannerAdType == BannerAdType::ADMOB) admob->LoadAndShowBanner(showingBannerAdDelay);
    // Each request replaces the interstitial before it; the last one stands.
    for (const ShowAdConfig& rule : listShowInterstitialAdConfig)
        for (InterstitialAdType type : rule.ListInterstitialAdType)
            if (type == InterstitialAdType::ADMOB) admob->RequestInterstitial();
    for (RewardedAdType type : listRewardedAdType)
        if (type == RewardedAdType::ADMOB) admob->RequestRewardedVideo();
}

// --- interstitial rules ---------------------------------------------------------------------

void AdManager::GameManager_GameStateChanged(GameState obj) {
    size_t rules = std::min(listShowAdCount.size(), listShowInterstitialAdConfig.size());
    for (size_t i = 0; i < rules; ++i) {
        const ShowAdConfig& rule = listShowInterstitialAdConfig[i];
        if (rule.GameStateForShowingAd != obj) continue;
        // Counting down past 1 would only wait; at 1 or below the rule fires (so 0 and
        // negative counts fire every time, and never underflow).
        if (listShowAdCount[i] > 1) {
            --listShowAdCount[i];
            continue;
        }
        listShowAdCount[i] = rule.GameStateCountForShowingAd;
        AdmobController* admob = AdmobController::Instance();
        if (!admob) continue;
        for (InterstitialAdType type : rule.ListInterstitialAdType) {
            if (type != InterstitialAdType::ADMOB) continue;
            if (admob->IsInterstitialReady()) {
                admob->ShowInterstitial(rule.ShowingAdDelay);
                break;
            }
        }
    }
}

// --- rewarded videos ------------------------------------------------------------------------

bool AdManager::IsRewardedVideoAdReady() {
    AdmobController* admob = AdmobController::Instance();
    for (RewardedAdType type : listRewardedAdType) {
        if (type != RewardedAdType::ADMOB || !admob) continue;
        if (admob->IsRewardedVideoReady()) {
            readyAdType = RewardedAdType::ADMOB;
            return true;
        }
    }
    return false;
}

void AdManager::ShowRewardedVideoAd() {
    if (readyAdType != RewardedAdType::ADMOB) return;
    if (AdmobController* admob = AdmobController::Instance())
        admob->ShowRewardedVideo(showingRewardedVideoAdDelay);
}

void AdManager::OnRewardedVideoClosed(bool isFinishedVideo) {
    isRewarded.store(isFinishedVideo, std::memory_order_relaxed);
    isCalledback.store(true, std::memory_order_release);
}

void AdManager::OnRewardedVideoNotShown() { OnRewardedVideoClosed(false); }

void AdManager::Update() {
    if (!isCalledback.exchange(false, std::memory_order_acquire)) return;
    bool rewarded = isRewarded.load(std::memory_order_relaxed);

    // The state when the outcome is handled counts, not the one when it was asked for.
    GameManager* game = GameManager::Instance();
    bool reviving = game && game->GameState() == GameState::Revive;
    if (!rewarded) {
        if (reviving) game->GameOver();
        return;
    }
    if (reviving) {
        game->SetContinueGame();
        return;
    }
    int coins = world().random().range(minRewardedCoins, maxRewardedCoins) / 5 * 5;
    if (UIManager* screens = UIManager::Instance()) screens->StartReward(rewardDelay, coins);
}

}  // namespace QuillonGames
