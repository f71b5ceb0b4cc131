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

using Make = std::vector<float> (*)();

/// The maker of a short effect, or none for an unknown name.
Make effect(const std::string& name) {
    static const std::map<std::string, Make> makers = {
        {"button", buttonSound},     {"tick", tickSound},       {"coin", coinSound},
        {"rewarded", rewardedSound}, {"healing", healingSound}, {"unlock", unlockSound},
        {"hitCar", hitCarSound},     {"whoosh", whooshSound},
    };
    auto it = makers.find(name);
    return it == makers.end() ? nullptr : it->second;
}

std::shared_ptr<weave::AudioClip> synthesize(const std::string& name) {
    if (name == "background") return backgroundMusicClip();
    Make make = effect(name);
    return make ? synth::makeClip(name, make()) : nullptr;
}

/// A short effect made whole in its one slice.
class EffectMaker : public weave::ClipMaker {
public:
    explicit EffectMaker(Make make) : make_(make) {}
    bool makeSlice(std::vector<float>& samples) override {
        samples = make_();
        return true;
    }

private:
    Make make_;
};

}  // namespace sounds

std::shared_ptr<weave::AudioClip> sound(Cache& cache, const std::string& name) {
    auto it = cache.sounds.find(name);
    if (it != cache.sounds.end()) return it->second;
    auto clip = sounds::synthesize(name);
    // Unknown names are not remembered, so a typo cannot grow the cache.
    if (clip) cache.sounds.emplace(name, clip);
    return clip;
}

std::shared_ptr<weave::AudioClip> soundLater(Cache& cache, const std::string& name) {
    if (!cache.makeUnseenLater) return sound(cache, name);
    auto it = cache.sounds.find(name);
    if (it != cache.sounds.end()) return it->second;
    const sounds::Make make = sounds::effect(name);
    if (!make) {
        // A clip made in slices (the music) is made a slice a step: each is about a
        // millisecond on a desktop core, so the steps' tasks stay short on a slow phone.
        std::shared_ptr<weave::AudioClip> clip = sound(cache, name);
        if (clip && !clip->ready()) cache.later.push_back([clip] { return !clip->makeSlice(); });
        return clip;
    }
    auto clip = synth::makeClip(name, {});
    clip->maker = std::make_unique<sounds::EffectMaker>(make);
    cache.sounds.emplace(name, clip);
    cache.later.push_back([clip] {
        clip->finish();
        return false;
    });
    return clip;
}

}  // namespace art
