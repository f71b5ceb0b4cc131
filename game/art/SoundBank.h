#pragma once
// The synthesized clips behind `art::sound`, made fresh on every call (the public function
// caches them), and the levels they are balanced to.

#include <memory>
#include <string>
#include <vector>

namespace weave {
struct AudioClip;
}

namespace art::sounds {

/// Peak of the music; every effect peaks above it so effects sit over the music.
inline constexpr float kMusicPeak = 0.3f;
/// Peak of one coin: seven overlapping at volumes 1, 1/2 … 1/7 add up to 2.59 of it, which
/// must stay below full scale.
inline constexpr float kCoinPeak = 0.36f;

/// The clip of this name, or none for an unknown name; the music still to be made.
std::shared_ptr<weave::AudioClip> synthesize(const std::string& name);

/// The whole track at once.
std::vector<float> backgroundMusic();
/// The same track as a clip made a slice at a time (AudioClip::makeSlice).
std::shared_ptr<weave::AudioClip> backgroundMusicClip();
std::vector<float> buttonSound();
std::vector<float> tickSound();
std::vector<float> coinSound();
std::vector<float> rewardedSound();
std::vector<float> healingSound();
std::vector<float> unlockSound();
std::vector<float> hitCarSound();
/// A near miss: a soft rush of air.
std::vector<float> whooshSound();

}  // namespace art::sounds
