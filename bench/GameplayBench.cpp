// One frame of a running gameplay scene: the real scene on the headless backend, play
// pressed through the game controller, no steering. The vehicle drives straight into the
// traffic, so hits, fire, sounds and pickups are all part of the frame; its health is
// topped up before every frame (a health pack would otherwise bring it back to the
// maximum), so it never dies and every measured frame is a Playing frame.
//
// The warm-up runs until the vehicle has long reached its top speed and every
// environment has been current once: each environment grows its own ground pools, and
// the faster the vehicle, the farther hit cars fly and the more of them are in use at
// once. The measured frames are the steady state of a run, where pools clone nothing.
//
// The preference store is written at the end of every frame in which a value changed
// (the best score rises every second of a record run, coins come with money packs); it
// serialises into a buffer reserved at load. The store is counted instead of written to
// disk, and the frames with a write are also reported apart.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/gameflow/GameManager.h"
#include "game/scenes/Scenes.h"
#include "game/vehicles/PlayerController.h"

namespace {

/// Seconds of game time: top speed comes at score 480, and some more.
constexpr double kWarmUpSeconds = 540;
constexpr float kEndlessHealth = 1e9f;

/// Keeps nothing; counts the writes.
class CountingPrefsStorage : public weave::PrefsStorage {
public:
    explicit CountingPrefsStorage(uint64_t& writes) : writes_(writes) {}
    weave::StoredText read(std::string&, weave::StorageError&) override { return weave::StoredText::Absent; }
    bool write(const std::string&, bool, weave::StorageError&) override {
        ++writes_;
        return true;
    }
    bool setAside(std::string&, weave::StorageError&) override { return false; }
    bool keepCopy(const std::string&, std::string&, weave::StorageError&) override { return false; }

private:
    uint64_t& writes_;
};

void BM_GameplayFrame(benchmark::State& state) {
    uint64_t storeWrites = 0;
    weave::HeadlessBackend backend(
        60.0f, "", [&](const std::string&) { return std::make_unique<CountingPrefsStorage>(storeWrites); });
    weave::World& world = backend.world();
    world.log().setEcho(false);
    startGame(world);
    backend.step();

    GameManager* game = GameManager::Instance();
    PlayerController* player = PlayerController::Instance();
    if (!game || !player) {
        state.SkipWithError("the gameplay scene has no game controller or vehicle");
        return;
    }
    game->PlayingGame();
    const auto warmUpFrames = static_cast<int>(kWarmUpSeconds / backend.frameTime());
    for (int i = 0; i < warmUpFrames; ++i) {
        player->currentHealth = kEndlessHealth;
        backend.step();
    }

    uint64_t frames = 0, allocations = 0;
    uint64_t quietFrames = 0, quietAllocations = 0;
    const uint64_t writesBefore = storeWrites;
    for (auto _ : state) {
        player->currentHealth = kEndlessHealth;
        const uint64_t writes = storeWrites;
        bench::AllocationScope frame;
        backend.step();
        const uint64_t n = frame.count();
        ++frames;
        allocations += n;
        if (storeWrites == writes) {
            ++quietFrames;
            quietAllocations += n;
        }
    }
    auto perFrame = [](uint64_t a, uint64_t f) {
        return f ? static_cast<double>(a) / static_cast<double>(f) : 0.0;
    };
    state.counters["allocs_per_frame"] = perFrame(allocations, frames);
    state.counters["allocs_per_frame_without_store_write"] = perFrame(quietAllocations, quietFrames);
    state.counters["store_writes_per_frame"] = perFrame(storeWrites - writesBefore, frames);
    state.counters["playing"] = game->GameState() == GameState::Playing ? 1 : 0;
    state.counters["segments"] = static_cast<double>(game->listPathControl.size());
    state.counters["cars"] = static_cast<double>(game->listCarControl.size());
    state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
