#include <gtest/gtest.h>

#include <cmath>

#include "game/art/Synth.h"

using namespace art::synth;

TEST(ArtSynth, ALoopFoldsWhatRunsPastItsEndOntoItsStart) {
    // The same note in a one-second loop and in a clip long enough to hold it whole.
    Tone t;
    t.frequency = 330;
    t.partials = {1, 0.5f, 0.25f};
    t.gate = 0.2f;
    t.envelope = {0.01f, 0.3f, 0.5f, 0.05f};
    Buffer loop(1.0), clip;
    addTone(loop, 0.9, t);
    addTone(clip, 0.9, t);

    const auto& l = loop.samples();
    const auto& c = clip.samples();
    ASSERT_EQ(l.size(), static_cast<size_t>(kSampleRate));
    ASSERT_GT(c.size(), l.size() + kSampleRate / 10) << "the note rings well past the loop's end";
    for (size_t i = 0; i < l.size(); ++i) {
        float folded = c[i] + (i + l.size() < c.size() ? c[i + l.size()] : 0.0f);
        ASSERT_FLOAT_EQ(l[i], folded) << "sample " << i;
    }
}

TEST(ArtSynth, NotesStartAndEndAtSilence) {
    Tone t;
    t.frequency = 880;
    t.gate = 0.05f;
    t.envelope = {0.004f, 0.1f, 0.3f, 0.02f};
    Buffer clip;
    addTone(clip, 0, t);
    const auto& s = clip.samples();
    ASSERT_NEAR(static_cast<double>(s.size()), envelopeLength(t.envelope, t.gate) * kSampleRate, 1.0)
        << "a clip is as long as its last note";
    EXPECT_EQ(s.front(), 0.0f);
    EXPECT_LT(std::fabs(s.back()), 1e-4f);
    EXPECT_EQ(envelopeLevel(t.envelope, envelopeLength(t.envelope, t.gate), t.gate), 0.0f);
}
