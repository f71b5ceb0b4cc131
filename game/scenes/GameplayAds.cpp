// The ad adapter, with the local test network and its overlay, is made by the first load
// of the gameplay scene and kept across loads, as the AdManager it serves is. A scene-bound
// adapter would take its banner, its loaded interstitial and a video being watched down
// with every restart, while AdManager sets them up only once per launch.

#include <memory>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/ads/AdmobController.h"
#include "game/ads/LocalAdNetwork.h"
#include "game/ads/LocalAdOverlay.h"
#include "game/scenes/GameplaySteps.h"

using QuillonGames::AdmobController;
using QuillonGames::AdSdk;
using QuillonGames::LocalAdNetwork;
using QuillonGames::LocalAdOverlay;

void buildGameplayAds(weave::World& world) {
    if (AdmobController::Instance()) return;  // kept from an earlier load
    weave::SceneObject* obj = world.createObject("AdmobController");
    auto network = std::make_shared<LocalAdNetwork>(world.keep<QuillonGames::LocalAdSettings>());
    auto* admob = obj->addComponent<AdmobController>();
    admob->bannerPosition = AdSdk::Position::Bottom;
    admob->sdk = network;
    LocalAdOverlay::build(world, &obj->transform(), network);
    world.dontDestroyOnLoad(*obj);
}
