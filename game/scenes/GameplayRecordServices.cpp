// The coin, score and sound services. Each is built inactive and switched on once its
// fields are set: a later load's copy removes itself in Awake, inside that activation.

#include "engine/audio/AudioSource.h"
#include "engine/audio/ClipPreloader.h"
#include "engine/core/World.h"
#include "game/art/Art.h"
#include "game/records/CoinManager.h"
#include "game/records/ScoreManager.h"
#include "game/scenes/GameplaySteps.h"
#include "game/services/SoundManager.h"

using QuillonGames::CoinManager;
using QuillonGames::ScoreManager;
using QuillonGames::SoundManager;

namespace {

weave::SceneObject* inactiveObject(weave::World& world, const char* name) {
    weave::SceneObject* obj = world.createObject(name);
    obj->setActive(false);
    return obj;
}

void addSounds(SoundManager& sounds) {
    sounds.background.clip = art::sound("background");
    sounds.button.clip = art::sound("button");
    sounds.coin.clip = art::sound("coin");
    sounds.healing.clip = art::sound("healing");
    sounds.hitCar.clip = art::sound("hitCar");
    sounds.rewarded.clip = art::sound("rewarded");
    sounds.unlock.clip = art::sound("unlock");
    sounds.tick.clip = art::sound("tick");
}

}  // namespace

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
    addSounds(*sounds);
    // The music is long to make: it is made over the first frames instead of before them.
    sound->addComponent<weave::ClipPreloader>()->clips = {sounds->background.clip};
    sound->setActive(true);
}
