#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/ads/AdManager.h"
#include "game/scenes/GameplaySteps.h"

using QuillonGames::AdManager;
using QuillonGames::BannerAdType;
using QuillonGames::InterstitialAdType;
using QuillonGames::RewardedAdType;
using QuillonGames::ShowAdConfig;

// The copy made by a later load removes itself, so these rules are read once per launch.
void addAdService(weave::World& world) {
    auto* ads = world.createObject("AdManager")->addComponent<AdManager>();
    if (ads->isDestroyed()) return;
    ads->bannerAdType = BannerAdType::ADMOB;
    ShowAdConfig everyThirdGameOver;
    everyThirdGameOver.GameStateForShowingAd = GameState::GameOver;
    everyThirdGameOver.GameStateCountForShowingAd = 3;
    everyThirdGameOver.ListInterstitialAdType = {InterstitialAdType::ADMOB};
    ads->listShowInterstitialAdConfig = {everyThirdGameOver};
    ads->listRewardedAdType = {RewardedAdType::ADMOB};
}
