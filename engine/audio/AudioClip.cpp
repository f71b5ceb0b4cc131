#include "engine/audio/AudioClip.h"

namespace weave {

std::size_t AudioClip::frameCount() const {
    if (channels <= 0) return 0;
    return samples.size() / static_cast<std::size_t>(channels);
}

float AudioClip::length() const {
    if (sampleRate <= 0) return 0.0f;
    // In double: a long clip's frame count does not fit a float's mantissa.
    return static_cast<float>(static_cast<double>(frameCount()) / sampleRate);
}

bool AudioClip::makeSlice() {
    if (maker && maker->makeSlice(samples)) maker.reset();
    return ready();
}

void AudioClip::finish() {
    while (!makeSlice()) {
    }
}

}  // namespace weave
