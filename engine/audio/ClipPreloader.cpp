#include "engine/audio/ClipPreloader.h"

#include "engine/core/World.h"

namespace weave {

void ClipPreloader::Start() { startFrame_ = world().time().frameCount; }

void ClipPreloader::Update() {
    if (world().time().frameCount == startFrame_ || world().awaitingFirstDraw()) return;
    for (const auto& clip : clips) {
        if (!clip || clip->ready()) continue;
        clip->makeSlice();
        return;
    }
}

}  // namespace weave
