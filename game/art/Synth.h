#pragma once
// The building blocks of the synthesized sounds: additive tones, filtered noise and
// envelopes, mixed into a mono buffer.
//
// A looping buffer wraps whatever runs past its end round to its start, so a note ringing
// over the seam continues seamlessly into the first bar: the loop is continuous because its
// waveform is, not because anything fades at the seam.

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace weave {
struct AudioClip;
}

namespace art::synth {

inline constexpr int kSampleRate = 22050;

/// Samples being mixed: a loop of fixed length, or a clip that grows to hold its last tail.
class Buffer {
public:
    /// A clip, as long as what is added to it.
    Buffer() = default;
    /// A loop of this many seconds.
    explicit Buffer(double loopSeconds);
    /// Adds `values` to the samples from `start` on (from 0); past the end a loop wraps
    /// and a clip grows.
    void add(long start, const std::vector<float>& values);
    std::vector<float>& samples() { return samples_; }
    const std::vector<float>& samples() const { return samples_; }
    /// `count` zeroed samples for one note before it is added, kept between notes so that
    /// mixing grows it once.
    std::vector<float>& noteScratch(long count);

private:
    std::vector<float> samples_;
    std::vector<float> scratch_;
    bool looping_ = false;
};

/// Attack to full level, decay towards the sustain level while held, then release. The
/// release reaches exactly zero after `kReleaseSpans` release times, so notes never click off.
struct Envelope {
    float attack = 0.005f;
    /// Seconds for the level to fall by a factor e towards sustain.
    float decay = 0.2f;
    float sustain = 0;
    float release = 0.05f;
};
inline constexpr float kReleaseSpans = 8;

float envelopeLevel(const Envelope& e, float t, float gate);
float envelopeLength(const Envelope& e, float gate);

struct Tone {
    /// Hz at the start, and where it glides to (exponentially) by `glideTime`; 0 keeps it.
    float frequency = 440;
    float endFrequency = 0;
    float glideTime = 0.1f;
    /// Amplitudes of the harmonics 1, 2, 3 …; those above the audible band are skipped.
    std::array<float, 8> partials{1};
    float gain = 0.3f;
    /// Seconds the note is held before its release.
    float gate = 0.1f;
    Envelope envelope;
    /// Relative pitch swing and its rate in Hz.
    float vibratoDepth = 0;
    float vibratoRate = 5;
};
void addTone(Buffer& b, double startSeconds, const Tone& t);

struct Noise {
    float gain = 0.2f;
    float gate = 0.02f;
    Envelope envelope;
    /// Cut-offs in Hz of one-pole filters; 0 leaves that side open.
    float lowpass = 0;
    float highpass = 0;
    uint32_t seed = 1;
};
void addNoise(Buffer& b, double startSeconds, const Noise& n);

/// Notes to mix into one buffer, kept in order so that they can be mixed a slice at a time:
/// each note goes in whole, in the order given, so any slicing gives the same samples.
class Score {
public:
    void tone(double startSeconds, const Tone& t) { notes_.push_back({startSeconds, t}); }
    void noise(double startSeconds, const Noise& n) { notes_.push_back({startSeconds, n}); }
    /// Mixes the next notes into `b` until about `budgetSeconds` of note sound went in (at
    /// least one note); true once every note is in.
    bool mix(Buffer& b, double budgetSeconds);
    bool done() const { return next_ == notes_.size(); }
    /// Takes now the memory mixing into `b` needs (room for the longest note), so that
    /// mix() then allocates nothing.
    void reserveMixing(Buffer& b) const;

private:
    struct Note {
        double start;
        std::variant<Tone, Noise> sound;
    };
    std::vector<Note> notes_;
    std::size_t next_ = 0;
};

/// exp, log, and cos and sin together, in double precision to within a few units in the last
/// place, for the per-note constants of the oscillators and envelopes: the C library's own
/// bring tables of several KB into the web build. Angles are for |x| up to 10^6 (beyond, NaN).
double preciseExp(double x);
double preciseLog(double x);
void preciseCosSin(double x, double& cosine, double& sine);

/// Equal-tempered pitch of a MIDI note (69 = A 440 Hz).
float midiHz(float note);
float peak(const std::vector<float>& samples);
/// Scales so that the largest magnitude is `target`.
void normalize(std::vector<float>& samples, float target);
std::shared_ptr<weave::AudioClip> makeClip(const std::string& name, std::vector<float> samples);

}  // namespace art::synth
