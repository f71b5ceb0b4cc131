// The background track: a bright loop of bass, arpeggio, drums and, in its second half, a
// lead. 16 bars at 120 beats a minute are exactly 32 s, and every note is placed on the
// bar grid of a looping buffer, so the track joins its start without a seam. Percussion
// dies away before the seam, leaving only tones to ring over it.
//
// The game's clip is made a slice at a time over the first frames (see ClipPreloader), so
// that the 32 s of synthesis never hold up the first frame.

#include <array>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/art/SoundBank.h"
#include "game/art/Synth.h"

namespace art::sounds {

using synth::Buffer;
using synth::midiHz;
using synth::Score;

namespace {

constexpr double kBeat = 0.5;  // 120 beats a minute
constexpr double kBar = 4 * kBeat;
constexpr int kBars = 16;
constexpr double kSixteenth = kBeat / 4;
constexpr double kEighth = kBeat / 2;

/// One bar each, repeated: I – V – vi – IV in C.
struct Chord {
    int bassRoot;
    std::array<int, 3> tones;
};
constexpr std::array<Chord, 4> kProgression = {{
    {48, {72, 76, 79}},  // C
    {43, {67, 71, 74}},  // G
    {45, {69, 72, 76}},  // Am
    {41, {65, 69, 72}},  // F
}};

struct MelodyNote {
    int eighth;  // from the start of the phrase
    int length;  // in eighths
    int note;
};
/// Four bars, played twice over the second half; the second time ends higher.
constexpr std::array<MelodyNote, 17> kMelody = {{
    {0, 2, 76},
    {2, 2, 79},
    {4, 1, 81},
    {5, 1, 79},
    {6, 2, 76},
    {8, 3, 74},
    {11, 1, 71},
    {12, 2, 74},
    {14, 2, 79},
    {16, 2, 72},
    {18, 2, 76},
    {20, 3, 81},
    {23, 1, 79},
    {24, 2, 81},
    {26, 2, 79},
    {28, 2, 77},
    {30, 2, 76},
}};
constexpr std::array<MelodyNote, 4> kMelodyEnding = {{{24, 2, 81}, {26, 2, 84}, {28, 2, 81}, {30, 2, 79}}};

// --- instruments ------------------------------------------------------------------------------

void bass(Score& b, double t, int note) {
    synth::Tone tone;
    tone.frequency = midiHz(static_cast<float>(note));
    tone.partials = {1, 0.5f, 0.33f, 0.25f, 0.2f, 0.16f, 0.12f, 0.1f};
    tone.gain = 0.22f;
    tone.gate = 0.2f;
    tone.envelope = {0.005f, 0.25f, 0.5f, 0.04f};
    b.tone(t, tone);
}

void pluck(Score& b, double t, int note, float gain) {
    synth::Tone tone;
    tone.frequency = midiHz(static_cast<float>(note));
    tone.partials = {1, 0, 0.33f, 0, 0.2f, 0, 0.14f, 0};
    tone.gain = gain;
    tone.gate = 0.1f;
    tone.envelope = {0.003f, 0.09f, 0, 0.03f};
    b.tone(t, tone);
}

void lead(Score& b, double t, int note, int eighths) {
    synth::Tone tone;
    tone.frequency = midiHz(static_cast<float>(note));
    tone.partials = {1, 0.4f, 0.2f, 0.1f, 0, 0, 0, 0};
    tone.gain = 0.12f;
    tone.gate = static_cast<float>(eighths * kEighth) - 0.03f;
    tone.envelope = {0.01f, 0.4f, 0.6f, 0.08f};
    tone.vibratoDepth = 0.004f;
    tone.vibratoRate = 5.5f;
    b.tone(t, tone);
}

void kick(Score& b, double t) {
    synth::Tone tone;
    tone.frequency = 150;
    tone.endFrequency = 45;
    tone.glideTime = 0.12f;
    tone.gain = 0.55f;
    tone.gate = 0.16f;
    tone.envelope = {0.002f, 0.14f, 0, 0.03f};
    b.tone(t, tone);
}

void snare(Score& b, double t, uint32_t seed) {
    synth::Noise noise;
    noise.gain = 0.3f;
    noise.gate = 0.02f;
    noise.envelope = {0.001f, 0.06f, 0, 0.025f};
    noise.lowpass = 8000;
    noise.highpass = 1200;
    noise.seed = seed;
    b.noise(t, noise);
    synth::Tone body;
    body.frequency = 200;
    body.endFrequency = 160;
    body.gain = 0.12f;
    body.gate = 0.02f;
    body.envelope = {0.001f, 0.05f, 0, 0.02f};
    b.tone(t, body);
}

void hat(Score& b, double t, uint32_t seed) {
    synth::Noise noise;
    noise.gain = 0.09f;
    noise.gate = 0.01f;
    noise.envelope = {0.001f, 0.02f, 0, 0.012f};
    noise.highpass = 6000;
    noise.seed = seed;
    b.noise(t, noise);
}

// --- parts ------------------------------------------------------------------------------------

void bassLine(Score& b) {
    constexpr std::array<int, 8> kSteps = {0, 12, 0, 12, 7, 12, 0, 12};
    for (int bar = 0; bar < kBars; ++bar) {
        int root = kProgression[static_cast<size_t>(bar % 4)].bassRoot;
        for (int i = 0; i < 8; ++i) bass(b, bar * kBar + i * kEighth, root + kSteps[static_cast<size_t>(i)]);
    }
}

void arpeggio(Score& b) {
    constexpr std::array<int, 16> kPattern = {0, 1, 2, 3, 2, 1, 0, 1, 2, 3, 2, 1, 0, 1, 2, 3};
    for (int bar = 0; bar < kBars; ++bar) {
        const Chord& chord = kProgression[static_cast<size_t>(bar % 4)];
        for (int i = 0; i < 16; ++i) {
            int step = kPattern[static_cast<size_t>(i)];
            int note = step == 3 ? chord.tones[0] + 12 : chord.tones[static_cast<size_t>(step)];
            double t = bar * kBar + i * kSixteenth;
            pluck(b, t, note, 0.09f);
            // A dotted-eighth echo, wrapping over the seam like everything else.
            pluck(b, t + 3 * kSixteenth, note, 0.03f);
        }
    }
}

void melody(Score& b) {
    for (int pass = 0; pass < 2; ++pass) {
        double phrase = (8 + 4 * pass) * kBar;
        for (const MelodyNote& n : kMelody) {
            bool replaced = pass == 1 && n.eighth >= kMelodyEnding.front().eighth;
            if (replaced) continue;
            lead(b, phrase + n.eighth * kEighth, n.note, n.length);
        }
        if (pass == 1) {
            for (const MelodyNote& n : kMelodyEnding) lead(b, phrase + n.eighth * kEighth, n.note, n.length);
        }
    }
}

void drums(Score& b) {
    uint32_t seed = 1;
    for (int bar = 0; bar < kBars; ++bar) {
        double t0 = bar * kBar;
        for (int beat = 0; beat < 4; ++beat) {
            kick(b, t0 + beat * kBeat);
            if (beat % 2 == 1) snare(b, t0 + beat * kBeat, ++seed);
            hat(b, t0 + beat * kBeat + kEighth, ++seed);
        }
    }
}

Score backgroundScore() {
    Score score;
    bassLine(score);
    arpeggio(score);
    melody(score);
    drums(score);
    return score;
}

/// Seconds of note sound mixed a slice: about a hundredth of the track, about a millisecond
/// on a desktop core, so that no frame or task pays much for one, and four a frame at 60
/// frames a second are done well before the music can first start, half a second after Play.
constexpr double kSliceSeconds = 5;

/// The track a slice at a time; the last slice sets its level, which needs every note.
class MusicMaker : public weave::ClipMaker {
public:
    // The score and the track's memory are taken with the clip, as the scene is built, so
    // that the slices made during play allocate nothing; the mixing waits for the slices.
    MusicMaker() : score_(backgroundScore()), buffer_(kBars * kBar) { score_.reserveMixing(buffer_); }

    bool makeSlice(std::vector<float>& samples) override {
        if (!score_.mix(buffer_, kSliceSeconds)) return false;
        synth::normalize(buffer_.samples(), kMusicPeak);
        samples = std::move(buffer_.samples());
        return true;
    }

private:
    Score score_;
    Buffer buffer_;
};

}  // namespace

std::vector<float> backgroundMusic() {
    Buffer b(kBars * kBar);
    backgroundScore().mix(b, std::numeric_limits<double>::infinity());
    synth::normalize(b.samples(), kMusicPeak);
    return std::move(b.samples());
}

std::shared_ptr<weave::AudioClip> backgroundMusicClip() {
    auto clip = synth::makeClip("background", {});
    clip->maker = std::make_unique<MusicMaker>();
    return clip;
}

}  // namespace art::sounds
