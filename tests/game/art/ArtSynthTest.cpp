#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <vector>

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

namespace {

/// A tone computed the plain way: sin of the summed phase for every harmonic, the pitch and
/// the envelope evaluated afresh at every sample.
std::vector<float> plainTone(const Tone& t) {
    const double twoPi = 6.283185307179586;
    long count = std::lround(envelopeLength(t.envelope, t.gate) * kSampleRate);
    float topHz = std::max(t.frequency, t.endFrequency) * (1.0f + t.vibratoDepth);
    std::vector<float> out(static_cast<size_t>(count));
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        double time = static_cast<double>(i) / kSampleRate;
        double hz = t.frequency;
        if (t.endFrequency > 0)
            hz *= std::pow(static_cast<double>(t.endFrequency) / t.frequency,
                           std::min(1.0, time / t.glideTime));
        if (t.vibratoDepth > 0) hz *= 1.0 + t.vibratoDepth * std::sin(twoPi * t.vibratoRate * time);
        double sum = 0;
        for (size_t k = 0; k < t.partials.size(); ++k)
            if (topHz * static_cast<float>(k + 1) < kSampleRate * 0.45f)
                sum += t.partials[k] * std::sin(static_cast<double>(k + 1) * phase);
        float level = envelopeLevel(t.envelope, static_cast<float>(i) / kSampleRate, t.gate);
        out[static_cast<size_t>(i)] = static_cast<float>(sum) * t.gain * level;
        phase += twoPi * hz / kSampleRate;
    }
    return out;
}

}  // namespace

TEST(ArtSynth, TheRotatingOscillatorSoundsAsSinesComputedEverySample) {
    struct Case {
        const char* what;
        Tone tone;
    };
    Tone steady;
    steady.frequency = 261.6f;
    steady.partials = {1, 0.5f, 0.33f, 0.25f, 0.2f, 0.16f, 0.12f, 0.1f};
    steady.gate = 0.6f;
    steady.envelope = {0.005f, 0.25f, 0.5f, 0.04f};
    Tone glide;
    glide.frequency = 150;
    glide.endFrequency = 45;
    glide.glideTime = 0.12f;
    glide.gate = 0.16f;
    glide.envelope = {0.002f, 0.14f, 0, 0.03f};
    Tone vibrato;
    vibrato.frequency = 659;
    vibrato.partials = {1, 0.4f, 0.2f, 0.1f};
    vibrato.gate = 1.2f;
    vibrato.envelope = {0.01f, 0.4f, 0.6f, 0.08f};
    vibrato.vibratoDepth = 0.004f;
    vibrato.vibratoRate = 5.5f;
    Tone high = steady;
    high.frequency = 2637;  // only its lowest partials are below the aliasing limit
    high.endFrequency = 3000;
    high.glideTime = 0.3f;
    const Case cases[] = {{"steady", steady}, {"glide", glide}, {"vibrato", vibrato}, {"high glide", high}};
    for (const Case& c : cases) {
        Buffer b;
        addTone(b, 0, c.tone);
        std::vector<float> plain = plainTone(c.tone);
        ASSERT_EQ(b.samples().size(), plain.size()) << c.what;
        float worst = 0;
        for (size_t i = 0; i < plain.size(); ++i)
            worst = std::max(worst, std::fabs(b.samples()[i] - plain[i]));
        // Far below the 16-bit step (3e-5) the samples are played at.
        EXPECT_LT(worst, 2e-6f) << c.what;
        EXPECT_GT(peak(plain), 0.05f) << c.what;
    }
}

// The synth's own exp, log, cos and sin stand in for the C library's: they must agree with it
// to a few units in the last place, over the notes' arguments and far beyond them.
TEST(ArtSynth, PreciseFunctionsAgreeWithTheCLibrary) {
    std::mt19937_64 random(7);
    auto uniform = [&](double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random);
    };
    constexpr double kUlp = std::numeric_limits<double>::epsilon();
    // One fault would fail most of the cases: count them and show the first few.
    int wrong = 0;
    auto check = [&](const char* what, double x, double got, double want, double tolerance) {
        if (std::fabs(got - want) <= tolerance) return;
        if (++wrong <= 10) ADD_FAILURE() << what << "(" << x << ") = " << got << ", not " << want;
    };
    for (int i = 0; i < 20000; ++i) {
        // exp: the per-sample envelope steps, the release floor, and the whole range.
        for (double x : {-1.0 / uniform(1, 1e5), uniform(-10, 10), uniform(-745, 709), -8.0, 0.0}) {
            double want = std::exp(x);
            check("exp", x, preciseExp(x), want, 2 * kUlp * want);
        }
        // log: glide ratios, and any positive double (subnormals included).
        for (double x :
             {uniform(0.05, 20), std::ldexp(uniform(0.5, 1), static_cast<int>(uniform(-1070, 1024)))}) {
            double want = std::log(x);
            check("log", x, preciseLog(x), want, 2 * kUlp * std::max(1.0, std::fabs(want)));
        }
        // cos and sin: a step of any audible pitch, and angles far round the circle.
        for (double x : {uniform(0, 3.2), uniform(-1e6, 1e6), uniform(-1e-6, 1e-6)}) {
            double c = 0, s = 0;
            preciseCosSin(x, c, s);
            check("cos", x, c, std::cos(x), 2 * kUlp);
            check("sin", x, s, std::sin(x),
                  2 * kUlp * std::min(1.0, 4 * std::fabs(x)));  // relative when small
        }
    }
    EXPECT_EQ(wrong, 0);

    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(preciseExp(-inf), 0);
    EXPECT_EQ(preciseExp(-800), 0);
    EXPECT_EQ(preciseExp(inf), inf);
    EXPECT_EQ(preciseExp(1000), inf);
    EXPECT_TRUE(std::isnan(preciseExp(std::nan(""))));
    EXPECT_EQ(preciseLog(0), -inf);
    EXPECT_EQ(preciseLog(inf), inf);
    EXPECT_EQ(preciseLog(1), 0);
    EXPECT_TRUE(std::isnan(preciseLog(-1)));
    double c = 0, s = 0;
    preciseCosSin(2e6, c, s);
    EXPECT_TRUE(std::isnan(c) && std::isnan(s)) << "beyond the reduction's reach";
}

TEST(ArtSynth, AScoreMixedInSlicesGivesTheSameSamplesAsAtOnce) {
    auto notes = [] {
        Score score;
        Tone t;
        Noise n;
        for (int i = 0; i < 12; ++i) {
            t.frequency = midiHz(static_cast<float>(60 + i));
            score.tone(0.15 * i, t);
            n.seed = static_cast<uint32_t>(i + 1);
            score.noise(0.15 * i + 0.05, n);  // the last ones wrap round the loop's seam
        }
        return score;
    };
    Buffer whole(1.0), sliced(1.0);
    Score once = notes(), inSlices = notes();
    EXPECT_TRUE(once.mix(whole, 1e9));
    int slices = 1;
    while (!inSlices.mix(sliced, 0.2)) ++slices;
    EXPECT_GT(slices, 5);
    EXPECT_EQ(sliced.samples(), whole.samples());
}
