// Sound clips by name, each synthesized on first use and shared after that.

#include <map>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "game/art/Art.h"
#include "game/art/Cache.h"
#include "game/art/SoundBank.h"
#include "game/art/Synth.h"

namespace art {

namespace sounds {

std::shared_ptr<weave::AudioClip> synthesize(const std::string& name) {
    if (name == "background") return backgroundMusicClip();
    using Make = std::vector<float> (*)();
    static const std::map<std::string, Make> makers = {
        {"button", buttonSound},     {"tick", tickSound},       {"coin", coinSound},
        {"rewarded", rewardedSound}, {"healing", healingSound}, {"unlock", unlockSound},
        {"hitCar", hitCarSound},
    };
    auto it = makers.find(name);
    if (it == makers.end()) return nullptr;
    return synth::makeClip(name, it->second());
}

}  // namespace sounds

std::shared_ptr<weave::AudioClip> sound(Cache& cache, const std::string& name) {
    auto it = cache.sounds.find(name);
    if (it != cache.sounds.end()) return it->second;
    auto clip = sounds::synthesize(name);
    // Unknown names are not remembered, so a typo cannot grow the cache.
    if (clip) cache.sounds.emplace(name, clip);
    return clip;
}

}  // namespace art
