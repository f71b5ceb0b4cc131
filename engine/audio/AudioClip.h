#pragma once
// A sound in memory: interleaved float samples, as the art code synthesizes them. A device
// uploads it on first play and may cache the upload by clip.
//
// A long clip may come with a maker that makes its samples a slice at a time, so that making
// it never holds up one frame: something calls makeSlice() now and then (ClipPreloader over
// frames, or the art's later steps between them), and an audio source finishes whatever is
// left before it plays the clip.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace weave {

/// Makes one clip's samples in slices.
class ClipMaker {
public:
    virtual ~ClipMaker() = default;
    /// Makes one more slice; true once `samples` holds the whole clip.
    virtual bool makeSlice(std::vector<float>& samples) = 0;
};

struct AudioClip {
    std::string name;
    /// Frames per second.
    int sampleRate = 44100;
    /// 1 for mono, 2 for stereo; samples are interleaved.
    int channels = 1;
    /// -1..1, channel after channel within each frame. Empty until a maker is done.
    std::vector<float> samples;
    /// Set while the samples are still being made.
    std::unique_ptr<ClipMaker> maker;

    /// Whole frames held (a trailing partial frame does not count).
    std::size_t frameCount() const;
    /// Seconds the samples last; 0 when the format is unusable or the samples are not made yet.
    float length() const;

    bool ready() const { return !maker; }
    /// One more slice of a clip still being made; true when it is ready.
    bool makeSlice();
    /// Makes whatever is left at once.
    void finish();
};

}  // namespace weave
