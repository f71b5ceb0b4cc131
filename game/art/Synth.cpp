#include "game/art/Synth.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <type_traits>

#include "engine/audio/AudioClip.h"

namespace art::synth {

namespace {
constexpr double kTwoPi = 6.283185307179586;
/// Harmonics above this are left out: they would fold back as harsh aliasing.
constexpr float kHighestPartialHz = kSampleRate * 0.45f;

long toSamples(double seconds) { return std::lround(seconds * kSampleRate); }
}  // namespace

// --- precise functions ------------------------------------------------------------------------

namespace {
// ln 2 and π/2 split so that whole multiples of the high parts subtract exactly.
constexpr double kLn2Hi = 6.93147180369123816490e-01, kLn2Lo = 1.90821492927058770002e-10;
constexpr double kInvLn2 = 1.44269504088896338700e+00;
constexpr double kPio2A = 1.57079632673412561417e+00, kPio2B = 6.07710050630396597660e-11,
                 kPio2C = 2.02226624871116645580e-21;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
}  // namespace

double preciseExp(double x) {
    if (x != x) return x;
    if (x > 709.78) return HUGE_VAL;
    if (x < -745.2) return 0;
    // x = k·ln2 + r with |r| <= ln2/2, where the series to r^14 is exact to the last bit.
    double k = std::floor(x * kInvLn2 + 0.5);
    double r = (x - k * kLn2Hi) - k * kLn2Lo;
    double sum = 1;
    for (int n = 14; n >= 1; --n) sum = 1 + sum * r / n;
    return std::ldexp(sum, static_cast<int>(k));
}

double preciseLog(double x) {
    if (x == 0) return -HUGE_VAL;
    if (!(x > 0) || x == HUGE_VAL) return x > 0 ? x : std::numeric_limits<double>::quiet_NaN();
    // x = m·2^e with m in [√½, √2); log m = 2 atanh(s), s = (m−1)/(m+1), |s| <= 0.172.
    int e = 0;
    double m = std::frexp(x, &e);
    if (m < 0.70710678118654752440) {
        m *= 2;
        --e;
    }
    double s = (m - 1) / (m + 1), s2 = s * s;
    double sum = 0;
    for (int n = 23; n >= 3; n -= 2) sum = s2 * (1.0 / n + sum);
    return e * kLn2Hi + (2 * s * (1 + sum) + e * kLn2Lo);
}

void preciseCosSin(double x, double& cosine, double& sine) {
    if (!(std::fabs(x) <= 1e6)) {
        cosine = sine = std::numeric_limits<double>::quiet_NaN();
        return;
    }
    // x = q·π/2 + r with |r| <= π/4; both series to r^20 are exact to the last bit there.
    double q = std::floor(x * kTwoOverPi + 0.5);
    double r = ((x - q * kPio2A) - q * kPio2B) - q * kPio2C;
    double r2 = r * r, c = 1, s = 1;
    for (int n = 20; n >= 2; n -= 2) {
        c = 1 - c * r2 / (n * (n - 1));
        s = 1 - s * r2 / ((n + 1) * n);
    }
    s *= r;
    switch (static_cast<int>(q - 4 * std::floor(q / 4))) {
        case 0: cosine = c, sine = s; break;
        case 1: cosine = -s, sine = c; break;
        case 2: cosine = -c, sine = -s; break;
        default: cosine = s, sine = -c; break;
    }
}

// --- buffer -----------------------------------------------------------------------------------

Buffer::Buffer(double loopSeconds)
    : samples_(static_cast<size_t>(std::max(1L, toSamples(loopSeconds))), 0.0f), looping_(true) {}

std::vector<float>& Buffer::noteScratch(long count) {
    scratch_.assign(static_cast<size_t>(std::max(0L, count)), 0.0f);
    return scratch_;
}

void Buffer::add(long start, const std::vector<float>& values) {
    long count = static_cast<long>(values.size());
    if (count == 0) return;
    long skip = 0;
    if (!looping_) {
        skip = std::max(0L, -start);
        if (start + count > static_cast<long>(samples_.size()))
            samples_.resize(static_cast<size_t>(start + count), 0.0f);
    }
    long n = static_cast<long>(samples_.size());
    long at = looping_ ? ((start % n) + n) % n : start + skip;
    for (long i = skip; i < count; ++i) {
        samples_[static_cast<size_t>(at)] += values[static_cast<size_t>(i)];
        if (++at == n) at = 0;  // only a loop reaches its end: a clip was grown to fit
    }
}

// --- envelope ---------------------------------------------------------------------------------

namespace {
/// The level while the note is held, `s` seconds after it began.
float heldLevel(const Envelope& e, float s) {
    if (s < e.attack) return s / e.attack;
    return e.sustain + (1.0f - e.sustain) * std::exp(-(s - e.attack) / e.decay);
}
}  // namespace

float envelopeLevel(const Envelope& e, float t, float gate) {
    if (t < 0) return 0;
    if (t < gate) return heldLevel(e, t);
    float x = (t - gate) / e.release;
    if (x >= kReleaseSpans) return 0;
    // An exponential tail shifted and rescaled so it lands on zero instead of cutting off.
    float floor = std::exp(-kReleaseSpans);
    return heldLevel(e, gate) * (std::exp(-x) - floor) / (1.0f - floor);
}

float envelopeLength(const Envelope& e, float gate) { return gate + e.release * kReleaseSpans; }

// --- sources ----------------------------------------------------------------------------------

namespace {

/// envelopeLevel at sample 0, 1, 2 … of a note, with each exponential carried forward by one
/// multiplication a sample instead of an exp.
class EnvelopeWalk {
public:
    EnvelopeWalk(const Envelope& e, float gate)
        : e_(e),
          gate_(gate),
          decayStep_(preciseExp(-1.0 / (static_cast<double>(e.decay) * kSampleRate))),
          releaseStep_(preciseExp(-1.0 / (static_cast<double>(e.release) * kSampleRate))),
          floor_(preciseExp(-static_cast<double>(kReleaseSpans))),
          heldAtGate_(heldLevel(e, gate)) {}

    float next() {
        float t = static_cast<float>(i_++) / kSampleRate;
        if (t < gate_) {
            if (t < e_.attack) return t / e_.attack;
            decay_ = decaying_ ? decay_ * decayStep_
                               : preciseExp(-(static_cast<double>(t) - e_.attack) / e_.decay);
            decaying_ = true;
            return static_cast<float>(e_.sustain + (1.0 - e_.sustain) * decay_);
        }
        tail_ =
            releasing_ ? tail_ * releaseStep_ : preciseExp(-(static_cast<double>(t) - gate_) / e_.release);
        releasing_ = true;
        if (tail_ <= floor_) return 0;
        return static_cast<float>(heldAtGate_ * (tail_ - floor_) / (1.0 - floor_));
    }

private:
    Envelope e_;
    float gate_;
    double decayStep_, releaseStep_, floor_, heldAtGate_;
    long i_ = 0;
    double decay_ = 1, tail_ = 1;
    bool decaying_ = false, releasing_ = false;
};

/// cos and sin of a step of at most a few radians, by their series: a phase step that
/// changes every sample (glide, vibrato) costs a few multiplications instead of two calls.
void stepRotor(double angle, double& cosine, double& sine) {
    double a2 = angle * angle;
    cosine =
        1 -
        a2 / 2 *
            (1 - a2 / 12 * (1 - a2 / 30 * (1 - a2 / 56 * (1 - a2 / 90 * (1 - a2 / 132 * (1 - a2 / 182))))));
    sine =
        angle *
        (1 - a2 / 6 *
                 (1 - a2 / 20 *
                          (1 - a2 / 42 * (1 - a2 / 72 * (1 - a2 / 110 * (1 - a2 / 156 * (1 - a2 / 210)))))));
}

}  // namespace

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
    // The pitch: a glide multiplies it by the same factor every sample until it arrives.
    bool gliding = t.endFrequency > 0;
    double glideRatio = gliding ? static_cast<double>(t.endFrequency) / t.frequency : 1.0;
    long glideSamples = gliding ? std::max(1L, static_cast<long>(std::ceil(t.glideTime * kSampleRate))) : 0;
    double glideStep =
        gliding && t.glideTime > 0
            ? preciseExp(preciseLog(glideRatio) / (static_cast<double>(t.glideTime) * kSampleRate))
            : 1.0;
    double glide = 1;
    bool vibrato = t.vibratoDepth > 0;
    double vibratoCos, vibratoSin;
    preciseCosSin(kTwoPi * t.vibratoRate / kSampleRate, vibratoCos, vibratoSin);
    double vc = 1, vs = 0;
    // A steady pitch turns the phase by one fixed rotation.
    double stepCos, stepSin;
    preciseCosSin(kTwoPi * t.frequency / kSampleRate, stepCos, stepSin);
    bool steady = !gliding && !vibrato;

    EnvelopeWalk envelope(t.envelope, t.gate);
    std::vector<float>& out = b.noteScratch(count);
    double c = 1, s = 0;  // cos and sin of the phase
    for (long i = 0; i < count; ++i) {
        // Harmonics by the sine recurrence over the rotating phase.
        double prev = 0, cur = s, sum = 0;
        for (int k = 0; k < partials; ++k) {
            sum += t.partials[static_cast<size_t>(k)] * cur;
            double next = 2 * c * cur - prev;
            prev = cur;
            cur = next;
        }
        out[static_cast<size_t>(i)] = static_cast<float>(sum) * t.gain * envelope.next();

        if (!steady) {
            double hz = t.frequency;
            if (gliding) {
                hz *= i < glideSamples ? glide : glideRatio;
                glide *= glideStep;
            }
            if (vibrato) {
                hz *= 1.0 + t.vibratoDepth * vs;
                double nc = vc * vibratoCos - vs * vibratoSin;
                vs = vs * vibratoCos + vc * vibratoSin;
                vc = nc;
            }
            stepRotor(kTwoPi * hz / kSampleRate, stepCos, stepSin);
        }
        double nc = c * stepCos - s * stepSin;
        s = s * stepCos + c * stepSin;
        c = nc;
    }
    b.add(start, out);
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
    EnvelopeWalk envelope(n.envelope, n.gate);
    std::vector<float>& out = b.noteScratch(count);
    for (long i = 0; i < count; ++i) {
        // xorshift32: our own generator, so a sound never depends on anyone else's draws.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        float white = static_cast<float>(state) / 2147483648.0f - 1.0f;
        low += lowK * (white - low);
        bass += highK * (low - bass);
        out[static_cast<size_t>(i)] = (low - bass) * n.gain * envelope.next();
    }
    b.add(start, out);
}

// --- scores -----------------------------------------------------------------------------------

namespace {
double noteSeconds(const Tone& t) { return envelopeLength(t.envelope, t.gate); }
double noteSeconds(const Noise& n) { return envelopeLength(n.envelope, n.gate); }
}  // namespace

void Score::reserveMixing(Buffer& b) const {
    long longest = 0;
    for (const Note& note : notes_)
        longest = std::max(longest,
                           std::visit([](const auto& s) { return toSamples(noteSeconds(s)); }, note.sound));
    b.noteScratch(longest);
}

bool Score::mix(Buffer& b, double budgetSeconds) {
    double spent = 0;
    while (next_ < notes_.size() && (spent == 0 || spent < budgetSeconds)) {
        const Note& note = notes_[next_++];
        std::visit(
            [&](const auto& sound) {
                if constexpr (std::is_same_v<std::decay_t<decltype(sound)>, Tone>)
                    addTone(b, note.start, sound);
                else
                    addNoise(b, note.start, sound);
                spent += noteSeconds(sound);
            },
            note.sound);
    }
    return done();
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
