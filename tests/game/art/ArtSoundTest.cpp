#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "engine/audio/AudioClip.h"
#include "game/art/Art.h"
#include "game/art/Cache.h"
#include "game/art/SoundBank.h"

namespace {

const char* const kEffects[] = {"button", "tick", "coin", "rewarded", "healing", "unlock", "hitCar"};

float peakOf(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

}  // namespace

TEST(ArtSounds, EveryNamedClipIsMonoAtItsRateAndSitsAboveTheMusic) {
    art::Cache cache;
    auto music = art::sound(cache, "background");
    ASSERT_TRUE(music);
    music->finish();
    float musicPeak = peakOf(music->samples);
    for (const char* name : kEffects) {
        SCOPED_TRACE(name);
        auto clip = art::sound(cache, name);
        ASSERT_TRUE(clip);
        EXPECT_EQ(clip->name, name);
        EXPECT_EQ(clip->sampleRate, 22050);
        EXPECT_EQ(clip->channels, 1);
        EXPECT_GT(clip->samples.size(), 100u);
        EXPECT_FLOAT_EQ(clip->length(), static_cast<float>(clip->samples.size()) / 22050.0f);
        EXPECT_LT(clip->length(), 2.5f) << "an effect is short";
        float p = peakOf(clip->samples);
        EXPECT_LE(p, 1.0f);
        EXPECT_GT(p, musicPeak);
        EXPECT_LT(std::fabs(clip->samples.back()), 1e-3f) << "ends in silence, not a click";
        EXPECT_EQ(art::sound(cache, name), clip) << "made once";
    }
    EXPECT_EQ(art::sound(cache, "nothing"), nullptr);
}

TEST(ArtSounds, BackgroundLoopsSeamlessly) {
    art::Cache cache;
    auto music = art::sound(cache, "background");
    music->finish();
    const std::vector<float>& s = music->samples;
    EXPECT_GE(music->length(), 20.0f);
    EXPECT_LE(music->length(), 40.0f);
    EXPECT_FLOAT_EQ(music->length(), static_cast<float>(s.size()) / 22050.0f);

    // Across the seam the waveform steps and bends no more than it does anywhere inside.
    size_t n = s.size();
    float seamStep = s[0] - s[n - 1];
    float seamBend = (s[1] - s[0]) - (s[n - 1] - s[n - 2]);
    float largestStep = 0, largestBend = 0;
    for (size_t i = 2; i < n; ++i) {
        largestStep = std::max(largestStep, std::fabs(s[i] - s[i - 1]));
        largestBend = std::max(largestBend, std::fabs((s[i] - s[i - 1]) - (s[i - 1] - s[i - 2])));
    }
    EXPECT_LT(std::fabs(seamStep), 0.02f);
    EXPECT_LE(std::fabs(seamStep), largestStep * 0.25f);
    EXPECT_LE(std::fabs(seamBend), largestBend * 0.25f);
    EXPECT_GT(peakOf(s), 0.1f) << "not silent";
}

TEST(ArtSounds, SevenOverlappingCoinsAtFallingVolumesDoNotClip) {
    art::Cache cache;
    const std::vector<float>& coin = art::sound(cache, "coin")->samples;
    for (size_t stagger : {size_t{0}, size_t{441}, size_t{1764}}) {
        std::vector<float> mix(coin.size() + 7 * stagger, 0.0f);
        for (int k = 1; k <= 7; ++k) {
            for (size_t i = 0; i < coin.size(); ++i)
                mix[(k - 1) * stagger + i] += coin[i] / static_cast<float>(k);
        }
        EXPECT_LE(peakOf(mix), 1.0f) << "stagger " << stagger;
    }
}

TEST(ArtSounds, SynthesisIsDeterministic) {
    art::Cache cache;
    // A fresh synthesis against the clip made earlier in the run.
    art::sound(cache, "background")->finish();
    for (const char* name : {"background", "coin", "hitCar", "healing"}) {
        auto again = art::sounds::synthesize(name);
        ASSERT_TRUE(again);
        again->finish();
        EXPECT_EQ(again->samples, art::sound(cache, name)->samples) << name;
    }
}

TEST(ArtSounds, TheMusicMadeInSlicesIsTheWholeTrack) {
    auto clip = art::sounds::synthesize("background");
    EXPECT_FALSE(clip->ready()) << "nothing is made until asked";
    EXPECT_EQ(clip->length(), 0.0f);
    int slices = 1;
    // The slices run during play: the score and the track's memory came with the clip.
    bench::AllocationScope allocations;
    while (!clip->makeSlice()) ++slices;
    EXPECT_EQ(allocations.count(), 0u);
    // Enough slices for none to cost a frame or a task much, few enough to be done at four a
    // frame at 60 frames a second before the music first starts, half a second after Play.
    EXPECT_GE(slices, 40);
    EXPECT_LE(slices, 100);
    EXPECT_EQ(clip->samples, art::sounds::backgroundMusic());
}
