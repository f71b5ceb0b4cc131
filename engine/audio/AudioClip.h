#pragma once
// A sound in memory: interleaved float samples, as the art code synthesizes them. A device
// uploads it on first play and may cache the upload by clip.

#include <cstddef>
#include <string>
#include <vector>

namespace weave {

struct AudioClip {
    std::string name;
    /// Frames per second.
    int sampleRate = 44100;
    /// 1 for mono, 2 for stereo; samples are interleaved.
    int channels = 1;
    /// -1..1, channel after channel within each frame.
    std::vector<float> samples;

    /// Whole frames held (a trailing partial frame does not count).
    std::size_t frameCount() const;
    /// Seconds the samples last; 0 when the format is unusable.
    float length() const;
};

}  // namespace weave
