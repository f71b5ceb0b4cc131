/*
 * Carries out the ad rules' requests on an AdSdk: loads and shows the banner, the interstitial and
 * the shared rewarded video. Start() must run before any rewarded request, since it fetches the
 * shared video; until then, or without an SDK, those requests load nothing. Shows are routines
 * that wait out a delay and then check again that the ad is loaded. A video's outcome gathers in a
 * flag and goes to AdManager when the video closes.
 */
#include "game/ads/AdmobController.h"

#include "engine/core/Object.h"
#include "game/ads/AdManager.h"

namespace QuillonGames {

// Only the settings and the SDK pointer are copied. The banner and interstitial have one owner, so
// a copy starts without them and requests its own.
AdmobController::AdmobController(const AdmobController& o)
    : ComponentOf(o),
      androidAdmobAppId(o.androidAdmobAppId),
      androidBannerId(o.androidBannerId),
      bannerPosition(o.bannerPosition),
      androidInterstitialId(o.androidInterstitialId),
      androidRewardedBaseVideoId(o.androidRewardedBaseVideoId),
      sdk(o.sdk) {}

void AdmobController::Awake() { weave::Instance<AdmobController>::claimIfFree(this); }

void AdmobController::Start() {
    if (!sdk) return;
    sdk->initialize(androidAdmobAppId);
    rewardBasedVideo = &sdk->rewardBasedVideo();
    // The shared video outlives any adapter: its handlers hold the adapter weakly.
    weave::Ref<AdmobController> self(this);
    rewardBasedVideo->onClosed([self] {
        if (AdmobController* a = self.get()) a->HandleRewardBasedVideoClosed();
    });
    rewardBasedVideo->onRewarded([self](const AdSdk::Reward& reward) {
        if (AdmobController* a = self.get()) a->HandleRewardBasedVideoRewarded(reward);
    });
}

void AdmobController::OnDestroy() {
    if (bannerView) bannerView->destroy();
    if (interstitial) interstitial->destroy();
    weave::Instance<AdmobController>::release(this);
}

// --- loads and readiness --------------------------------------------------------------------

void AdmobController::RequestInterstitial() {
    if (!sdk) return;
    // Replaces even an interstitial that is loaded or still loading, so call this only when the
    // current one is used up or missing.
    if (interstitial) interstitial->destroy();
    interstitial = sdk->createInterstitial(androidInterstitialId);
    weave::Ref<AdmobController> self(this);
    interstitial->onClosed([self] {
        if (AdmobController* a = self.get()) a->HandleInterstitialClosed();
    });
    interstitial->load(AdSdk::Request{});
}

void AdmobController::RequestRewardedVideo() {
    if (rewardBasedVideo) rewardBasedVideo->load(AdSdk::Request{}, androidRewardedBaseVideoId);
}

bool AdmobController::IsInterstitialReady() {
    if (interstitial && interstitial->isLoaded()) return true;
    // A "no" also starts a fresh load for a later ask. It discards a load still under way, so this
    // is not a query to poll every frame.
    RequestInterstitial();
    return false;
}

bool AdmobController::IsRewardedVideoReady() {
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) return true;
    RequestRewardedVideo();
    return false;
}

// --- showing ----------------------------------------------------------------------------------

weave::Routine AdmobController::CRLoadAndShowBanner(float delay) {
    co_await weave::WaitSeconds{delay};
    if (!sdk) co_return;
    if (bannerView) bannerView->destroy();
    bannerView = sdk->createBanner(androidBannerId, AdSdk::Size::AdaptiveFullWidth, bannerPosition);
    bannerView->load(AdSdk::Request{});
}

weave::Routine AdmobController::CRShowInterstitial(float delay) {
    co_await weave::WaitSeconds{delay};
    // Checked again because the ad that was ready before the wait may have been replaced during
    // it. If so, nothing is shown this time and a new load starts.
    if (interstitial && interstitial->isLoaded())
        interstitial->show();
    else
        RequestInterstitial();
}

weave::Routine AdmobController::CRShowRewardedVideoAd(float delay) {
    // Real time, unlike the other two waits, so the video does not depend on the game's clock.
    co_await weave::WaitRealSeconds{delay};
    if (rewardBasedVideo && rewardBasedVideo->isLoaded()) {
        rewardBasedVideo->show();
        co_return;
    }
    // Loads for the next ask; this one is not retried.
    RequestRewardedVideo();
    // Whoever asked has already hidden their screen: tell the rules that nothing played.
    if (AdManager* manager = AdManager::Instance()) manager->OnRewardedVideoNotShown();
}

// These three return at once; the work happens in the routine after its delay.
void AdmobController::LoadAndShowBanner(float delay) { startRoutine(CRLoadAndShowBanner(delay)); }
void AdmobController::ShowInterstitial(float delay) { startRoutine(CRShowInterstitial(delay)); }
void AdmobController::ShowRewardedVideo(float delay) { startRoutine(CRShowRewardedVideoAd(delay)); }

void AdmobController::HideBanner() {
    if (bannerView) bannerView->hide();
}

// --- notifications ------------------------------------------------------------------------------

void AdmobController::HandleInterstitialClosed() { RequestInterstitial(); }

// Only noted here. AdManager hears of it when the video closes, so a reward is never handed out
// while the video is still on screen.
void AdmobController::HandleRewardBasedVideoRewarded(const AdSdk::Reward&) {
    isCompletedRewardedVideo = true;
}

void AdmobController::HandleRewardBasedVideoClosed() {
    // True if the reward notification came first, false if the viewer left early. Without an
    // AdManager the outcome is dropped.
    bool outcome = isCompletedRewardedVideo;
    if (AdManager* manager = AdManager::Instance()) manager->OnRewardedVideoClosed(outcome);
    // Cleared for the next video, which would otherwise count as rewarded even when closed early.
    isCompletedRewardedVideo = false;
    RequestRewardedVideo();
}

}  // namespace QuillonGames
