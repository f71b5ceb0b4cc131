#pragma once
// Drives a world without a window: fixed frame time, scripted pointer input. Behaviour
// tests, `weave sim` and the benchmarks stand on it.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/PrefsStorage.h"

namespace weave {

class HeadlessBackend {
public:
    /// Makes the preference store over the platform's data folder.
    using StorageMaker = std::function<std::unique_ptr<PrefsStorage>(const std::string& dataPath)>;

    /// A world on a headless platform keeping its data in `dataDir` (a fresh temporary
    /// folder when empty), its preferences in the store `makeStorage` makes (prefs.json in
    /// that folder when none).
    explicit HeadlessBackend(float fps = 60, std::string dataDir = "", const StorageMaker& makeStorage = {});

    World& world() { return *world_; }
    HeadlessPlatform& platform() { return *platform_; }
    float frameTime() const { return dt_; }

    /// One frame at the fixed frame time.
    void step();
    void steps(int frames);
    /// Steps as many frames as `seconds` take at the fixed frame time.
    void run(double seconds);

    // Pointer, in viewport coordinates (0..1 from the bottom-left).
    void pointerDown(float vx, float vy);
    void pointerMove(float vx, float vy);
    void pointerUp();
    /// Holds the pointer on one half of the screen (left: x = 0.25, right: x = 0.75).
    void holdLeft() { pointerDown(0.25f, 0.5f); }
    void holdRight() { pointerDown(0.75f, 0.5f); }

private:
    Vec2 toPixels(float vx, float vy) const;

    float dt_;
    HeadlessPlatform* platform_;
    std::unique_ptr<World> world_;
};

}  // namespace weave
