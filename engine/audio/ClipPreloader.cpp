/*
 * Spends each frame's budget of slices on the clips in list order, so a later clip gets only what
 * the earlier ones leave over.
 */
#include "engine/audio/ClipPreloader.h"

#include "engine/core/World.h"

namespace weave {

void ClipPreloader::Start() { startFrame_ = world().time().frameCount; }

void ClipPreloader::Update() {
    if (world().time().frameCount == startFrame_ || world().awaitingFirstDraw()) return;
    int left = slicesPerFrame;
    for (const auto& clip : clips) {
        while (clip && !clip->ready() && left > 0) {
            clip->makeSlice();
            --left;
        }
        if (left == 0) return;
    }
}

}  // namespace weave
