#pragma once
// Finishes clips that are made a slice at a time: a few slices a frame, starting with the
// frame after the one it starts in and after the scene's first drawn frame, so the first
// picture never waits for them. A clip played before it is done is finished by the audio
// source on the spot.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace weave {

class ClipPreloader : public ComponentOf<ClipPreloader> {
public:
    /// Made in this order; a ready clip is passed over.
    std::vector<std::shared_ptr<AudioClip>> clips;
    /// Slices made a frame, across the clips.
    int slicesPerFrame = 1;

    void Start() override;
    void Update() override;

private:
    uint64_t startFrame_ = 0;
};

}  // namespace weave
