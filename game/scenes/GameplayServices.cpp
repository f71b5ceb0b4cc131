// The services that survive scene loads. Each load of the gameplay scene makes them again;
// the copies remove themselves, so the first ones live for the whole process. The coin, score
// and sound services are built inactive and switched on once their fields are set: a later
// load's copy removes itself in Awake, inside that activation.

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipPreloader.h"
#include "engine/core/World.h"
#include "game/ads/AdManager.h"
#include "game/art/Art.h"
#include "game/art/Cache.h"
#include "game/records/CoinManager.h"
#include "game/records/DailyRewardManager.h"
#include "game/records/ScoreManager.h"
#include "game/scenes/GameplaySteps.h"
#include "game/services/ShareManager.h"
#include "game/services/SoundManager.h"

using QuillonGames::AdManager;
using QuillonGames::BannerAdType;
using QuillonGames::CoinManager;
using QuillonGames::InterstitialAdType;
using QuillonGames::RewardedAdType;
using QuillonGames::ScoreManager;
using QuillonGames::ShowAdConfig;
using QuillonGames::SoundManager;

namespace {

weave::SceneObject* inactiveObject(weave::World& world, const char* name) {
    weave::SceneObject* obj = world.createObject(name);
    obj->setActive(false);
    return obj;
}

void addSounds(art::Cache& cache, SoundManager& sounds) {
    // The music first: it has the nearest need, half a second after Play.
    sounds.background.clip = art::soundLater(cache, "background");
    // No effect plays in the first picture.
    sounds.button.clip = art::soundLater(cache, "button");
    sounds.coin.clip = art::soundLater(cache, "coin");
    sounds.healing.clip = art::soundLater(cache, "healing");
    sounds.hitCar.clip = art::soundLater(cache, "hitCar");
    sounds.rewarded.clip = art::soundLater(cache, "rewarded");
    sounds.unlock.clip = art::soundLater(cache, "unlock");
    sounds.tick.clip = art::soundLater(cache, "tick");
}

void addRecordAndSoundServices(weave::World& world) {
    weave::SceneObject* coins = inactiveObject(world, "CoinManager");
    coins->addComponent<CoinManager>()->initialCoins = 0;
    coins->setActive(true);

    weave::SceneObject* scores = inactiveObject(world, "ScoreManager");
    scores->addComponent<ScoreManager>();
    scores->setActive(true);

    weave::SceneObject* sound = inactiveObject(world, "SoundManager");
    // The one source every effect and the music play through.
    auto* source = sound->addComponent<weave::AudioSource>();
    source->volume = 1;
    auto* sounds = sound->addComponent<SoundManager>();
    sounds->audioSource = source;
    art::Cache& cache = art::cacheOf(world);
    addSounds(cache, *sounds);
    // The music is long to make: a start that makes the unseen later makes it between frames
    // (soundLater put its slices among the later steps), any other over the first frames
    // instead of before them.
    if (!cache.makeUnseenLater) {
        auto* preloader = sound->addComponent<weave::ClipPreloader>();
        preloader->clips = {sounds->background.clip};
        preloader->slicesPerFrame = 4;
    }
    sound->setActive(true);
}

// The share addresses default to the deployment settings in force.
void addShareAndGiftServices(weave::World& world) {
    world.createObject("ShareManager")->addComponent<QuillonGames::ShareManager>();
    world.createObject("DailyRewardManager")->addComponent<QuillonGames::DailyRewardManager>();
}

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

}  // namespace

void buildGameplayServices(weave::World& world) {
    addRecordAndSoundServices(world);
    addRosterService(world);
    addShareAndGiftServices(world);
    addAdService(world);
}
