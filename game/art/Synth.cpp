#include "game/art/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace art::synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;
/// Harmonics above this are left out: they would fold back as harsh aliasing.
constexpr float kHighestPartialHz = kSampleRate * 0.45f;

long toSamples(double seconds) { return std::lround(seconds * kSampleRate); }
}  // namespace

// --- buffer -----------------------------------------------------------------------------------

Buffer::Buffer(double loopSeconds)
    : samples_(static_cast<size_t>(std::max(1L, toSamples(loopSeconds))), 0.0f), looping_(true) {}

void Buffer::add(long index, float value) {
    if (index < 0 && !looping_) return;
    long n = static_cast<long>(samples_.size());
    if (looping_) {
        index = ((index % n) + n) % n;
    } else if (index >= n) {
        samples_.resize(static_cast<size_t>(index) + 1, 0.0f);
    }
    samples_[static_cast<size_t>(index)] += value;
}

// --- envelope ---------------------------------------------------------------------------------

float envelopeLevel(const Envelope& e, float t, float gate) {
    auto held = [&](float s) {
        if (s < e.attack) return s / e.attack;
        return e.sustain + (1.0f - e.sustain) * std::exp(-(s - e.attack) / e.decay);
    };
    if (t < 0) return 0;
    if (t < gate) return held(t);
    float x = (t - gate) / e.release;
    if (x >= kReleaseSpans) return 0;
    // An exponential tail shifted and rescaled so it lands on zero instead of cutting off.
    float floor = std::exp(-kReleaseSpans);
    return held(gate) * (std::exp(-x) - floor) / (1.0f - floor);
}

float envelopeLength(const Envelope& e, float gate) { return gate + e.release * kReleaseSpans; }

// --- sources ----------------------------------------------------------------------------------

void addTone(Buffer& b, double startSeconds, const Tone& t) {
    long start = toSamples(startSeconds);
    long count = toSamples(envelopeLength(t.envelope, t.gate));
    float topHz = std::max(t.frequency, t.endFrequency) * (1.0f + t.vibratoDepth);
    int partials = 0;
    for (int k = 0; k < static_cast<int>(t.partials.size()); ++k) {
        if (t.partials[static_cast<size_t>(k)] != 0 &&
            topHz * static_cast<float>(k + 1) < kHighestPartialHz) {
            partials = k + 1;
        }
    }
    double phase = 0;
    for (long i = 0; i < count; ++i) {
        float time = static_cast<float>(i) / kSampleRate;
        float hz = t.frequency;
        if (t.endFrequency > 0)
            hz *= std::pow(t.endFrequency / t.frequency, std::min(1.0f, time / t.glideTime));
        if (t.vibratoDepth > 0) {
            hz *= 1.0f + t.vibratoDepth * std::sin(static_cast<float>(kTwoPi) * t.vibratoRate * time);
        }
        // Harmonics by the sine recurrence: one sin and one cos a sample, however many partials.
        double s1 = std::sin(phase), c = std::cos(phase);
        double prev = 0, cur = s1, sum = 0;
        for (int k = 0; k < partials; ++k) {
            sum += t.partials[static_cast<size_t>(k)] * cur;
            double next = 2 * c * cur - prev;
            prev = cur;
            cur = next;
        }
        b.add(start + i, static_cast<float>(sum) * t.gain * envelopeLevel(t.envelope, time, t.gate));
        phase += kTwoPi * hz / kSampleRate;
        if (phase > kTwoPi) phase -= kTwoPi;
    }
}

void addNoise(Buffer& b, double startSeconds, const Noise& n) {
    long start = toSamples(startSeconds);
    long count = toSamples(envelopeLength(n.envelope, n.gate));
    auto coefficient = [](float hz) {
        return hz > 0 ? 1.0f - std::exp(-static_cast<float>(kTwoPi) * hz / kSampleRate) : 1.0f;
    };
    float lowK = coefficient(n.lowpass), highK = n.highpass > 0 ? coefficient(n.highpass) : 0.0f;
    uint32_t state = n.seed ? n.seed : 1u;
    float low = 0, bass = 0;
    for (long i = 0; i < count; ++i) {
        // xorshift32: our own generator, so a sound never depends on anyone else's draws.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        low += lowK * (white - low);
        bass += highK * (low - bass);
        float time = static_cast<float>(i) / kSampleRate;
        b.add(start + i, (low - bass) * n.gain * envelopeLevel(n.envelope, time, n.gate));
    }
}

// --- levels and clips -------------------------------------------------------------------------

float midiHz(float note) { return 440.0f * std::pow(2.0f, (note - 69.0f) / 12.0f); }

float peak(const std::vector<float>& samples) {
    float p = 0;
    for (float s : samples) p = std::max(p, std::fabs(s));
    return p;
}

void normalize(std::vector<float>& samples, float target) {
    float p = peak(samples);
    if (p <= 0) return;
    for (float& s : samples) s *= target / p;
}

std::shared_ptr<weave::AudioClip> makeClip(const std::string& name, std::vector<float> samples) {
    auto clip = std::make_shared<weave::AudioClip>();
    clip->name = name;
    clip->sampleRate = kSampleRate;
    clip->channels = 1;
    clip->samples = std::move(samples);
    return clip;
}

}  // namespace art::synth
