/*
 * Builds a world on a headless platform and advances it by a constant frame time, whatever the
 * real time between calls. Both steps and run repeat step, while the pointer methods only queue
 * input on the world.
 */
#include "engine/backends/headless/HeadlessBackend.h"

#include <cmath>

#include "engine/audio/RecordingAudioDevice.h"

namespace weave {

HeadlessBackend::HeadlessBackend(float fps, std::string dataDir, const StorageMaker& makeStorage)
    : dt_(1.0f / fps) {
    auto platform = std::make_unique<HeadlessPlatform>(std::move(dataDir));
    // Kept as a plain pointer because ownership moves into the world below.
    platform_ = platform.get();
    if (!makeStorage) {
        world_ = std::make_unique<World>(std::move(platform));
        return;
    }
    // Has to come before the move, which leaves the local platform pointer null.
    auto storage = makeStorage(platform->persistentDataPath());
    world_ = std::make_unique<World>(
        WorldServices{std::move(platform), std::make_unique<RecordingAudioDevice>(), std::move(storage)});
}

// Ticks are rounded per frame: at 60 fps, 16.67 becomes 17, so 60 steps add 1020.
void HeadlessBackend::step() {
    // The platform's tick counter follows the frames, so re-seeding stays repeatable.
    platform_->ticks += static_cast<int32_t>(dt_ * 1000.0f + 0.5f);
    world_->frame(dt_);
}

void HeadlessBackend::steps(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

// Part frames round up: 0.51 s at 60 fps is 30.6, so 31 frames. The 1e-6 keeps a quotient just
// above a whole number from costing an extra frame.
void HeadlessBackend::run(double seconds) {
    // Counted in frames, so a paused game (no game time passing) still returns.
    auto frames = static_cast<long>(std::ceil(seconds / static_cast<double>(dt_) - 1e-6));
    for (long i = 0; i < frames; ++i) step();
}

Vec2 HeadlessBackend::toPixels(float vx, float vy) const {
    return {vx * static_cast<float>(platform_->width), vy * static_cast<float>(platform_->height)};
}

void HeadlessBackend::pointerDown(float vx, float vy) { world_->input().queueDown(toPixels(vx, vy)); }
void HeadlessBackend::pointerMove(float vx, float vy) { world_->input().queueMove(toPixels(vx, vy)); }
void HeadlessBackend::pointerUp() { world_->input().queueUp(); }

}  // namespace weave
