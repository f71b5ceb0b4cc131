// The short effects, each built in a buffer just long enough for its last tail and
// normalized to its level: clicks quiet, rewards and the crash loudest, all above the music.

#include <vector>

#include "game/art/SoundBank.h"
#include "game/art/Synth.h"

namespace art::sounds {

using synth::Buffer;
using synth::midiHz;
using synth::Tone;

namespace {

/// A tone with a bell-like ring: odd partials fading fast.
Tone chime(float note, float gain, float gate, float decay) {
    Tone t;
    t.frequency = midiHz(note);
    t.partials = {1, 0, 0.25f, 0, 0.1f, 0, 0, 0};
    t.gain = gain;
    t.gate = gate;
    t.envelope = {0.002f, decay, 0, decay * 0.5f};
    return t;
}

/// A brassy tone for fanfares and chords.
Tone brass(float note, float gain, float gate) {
    Tone t;
    t.frequency = midiHz(note);
    t.partials = {1, 0.6f, 0.45f, 0.3f, 0.2f, 0.12f, 0.08f, 0.05f};
    t.gain = gain;
    t.gate = gate;
    t.envelope = {0.012f, 0.5f, 0.55f, 0.12f};
    t.vibratoDepth = 0.003f;
    return t;
}

std::vector<float> finish(Buffer& b, float level) {
    synth::normalize(b.samples(), level);
    return std::move(b.samples());
}

}  // namespace

std::vector<float> buttonSound() {
    Buffer b;
    Tone t;
    t.frequency = 1100;
    t.endFrequency = 700;
    t.glideTime = 0.03f;
    t.gain = 0.6f;
    t.gate = 0.004f;
    t.envelope = {0.001f, 0.012f, 0, 0.008f};
    synth::addTone(b, 0, t);
    synth::Noise n;
    n.gain = 0.2f;
    n.gate = 0.002f;
    n.envelope = {0.0005f, 0.004f, 0, 0.003f};
    n.lowpass = 4000;
    n.seed = 3;
    synth::addNoise(b, 0, n);
    return finish(b, 0.36f);
}

std::vector<float> tickSound() {
    Buffer b;
    Tone t;
    t.frequency = 2400;
    t.gain = 0.6f;
    t.gate = 0.002f;
    t.envelope = {0.0005f, 0.006f, 0, 0.0035f};
    synth::addTone(b, 0, t);
    return finish(b, 0.32f);
}

std::vector<float> coinSound() {
    // B5 then E6, the second ringing on.
    Buffer b;
    synth::addTone(b, 0, chime(83, 0.5f, 0.07f, 0.06f));
    synth::addTone(b, 0.075, chime(88, 0.6f, 0.1f, 0.18f));
    return finish(b, kCoinPeak);
}

std::vector<float> rewardedSound() {
    // G4 C5 E5 rising into a held G5 over a C major chord.
    Buffer b;
    const float run[] = {67, 72, 76};
    for (int i = 0; i < 3; ++i) synth::addTone(b, 0.11 * i, brass(run[i], 0.3f, 0.08f));
    synth::addTone(b, 0.33, brass(79, 0.35f, 0.55f));
    for (float note : {60.0f, 64.0f, 67.0f}) synth::addTone(b, 0.33, brass(note, 0.14f, 0.55f));
    synth::addTone(b, 0.33, chime(91, 0.15f, 0.05f, 0.25f));
    return finish(b, 0.7f);
}

std::vector<float> healingSound() {
    Buffer b;
    // A soft sweep up under a run of sparkles.
    Tone sweep;
    sweep.frequency = 330;
    sweep.endFrequency = 1320;
    sweep.glideTime = 0.8f;
    sweep.partials = {1, 0, 0.15f, 0, 0, 0, 0, 0};
    sweep.gain = 0.3f;
    sweep.gate = 0.75f;
    sweep.envelope = {0.08f, 2.0f, 0.8f, 0.05f};
    sweep.vibratoDepth = 0.02f;
    sweep.vibratoRate = 9;
    synth::addTone(b, 0, sweep);
    const float sparkle[] = {84, 88, 91, 96, 91, 96, 100};
    for (int i = 0; i < 7; ++i) synth::addTone(b, 0.09 * i + 0.05, chime(sparkle[i], 0.18f, 0.03f, 0.12f));
    return finish(b, 0.6f);
}

std::vector<float> unlockSound() {
    Buffer b;
    for (float note : {72.0f, 76.0f, 79.0f, 84.0f}) {
        Tone t = brass(note, 0.22f, 0.45f);
        t.envelope = {0.008f, 0.35f, 0.35f, 0.12f};
        synth::addTone(b, 0, t);
    }
    synth::addTone(b, 0.06, chime(96, 0.2f, 0.04f, 0.2f));
    synth::addTone(b, 0.12, chime(100, 0.15f, 0.04f, 0.2f));
    return finish(b, 0.7f);
}

std::vector<float> hitCarSound() {
    Buffer b;
    Tone thud;
    thud.frequency = 120;
    thud.endFrequency = 40;
    thud.glideTime = 0.15f;
    thud.partials = {1, 0.3f, 0, 0, 0, 0, 0, 0};
    thud.gain = 0.9f;
    thud.gate = 0.1f;
    thud.envelope = {0.002f, 0.15f, 0, 0.05f};
    synth::addTone(b, 0, thud);
    // The crunch: a low rumble of noise and a short bright crack on top.
    synth::Noise crunch;
    crunch.gain = 0.8f;
    crunch.gate = 0.05f;
    crunch.envelope = {0.001f, 0.09f, 0, 0.04f};
    crunch.lowpass = 2500;
    crunch.seed = 17;
    synth::addNoise(b, 0, crunch);
    synth::Noise crack = crunch;
    crack.gain = 0.35f;
    crack.gate = 0.01f;
    crack.envelope = {0.0005f, 0.03f, 0, 0.02f};
    crack.lowpass = 0;
    crack.highpass = 3000;
    crack.seed = 29;
    synth::addNoise(b, 0.005, crack);
    return finish(b, 0.8f);
}

std::vector<float> whooshSound() {
    // Air rushing past: a swell of soft noise, dark at first and brighter as it passes.
    Buffer b;
    synth::Noise air;
    air.gain = 0.5f;
    air.gate = 0.12f;
    air.envelope = {0.09f, 0.2f, 0, 0.12f};
    air.lowpass = 1400;
    air.highpass = 200;
    air.seed = 41;
    synth::addNoise(b, 0, air);
    synth::Noise hiss = air;
    hiss.gain = 0.2f;
    hiss.gate = 0.05f;
    hiss.envelope = {0.12f, 0.12f, 0, 0.08f};
    hiss.lowpass = 5000;
    hiss.highpass = 1500;
    hiss.seed = 43;
    synth::addNoise(b, 0.04, hiss);
    return finish(b, 0.33f);
}

}  // namespace art::sounds
