// One frame of a running gameplay scene: the real scene on the headless backend, play
// pressed through the game controller, no steering. The vehicle drives straight into the
// traffic, so hits, fire, sounds and pickups are all part of the frame; its health is
// topped up before every frame (a health pack would otherwise bring it back to the
// maximum), so it never dies and every measured frame is a Playing frame.
//
// The warm-up drives through every environment once (the environment moves on every 30
// score points, and each environment grows its own ground pools), so the measured frames
// are the steady state of a run: pools have grown and must clone nothing more.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "AllocationCounter.h"
#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/ClassState.h"
#include "game/gameflow/GameManager.h"
#include "game/scenes/Scenes.h"
#include "game/vehicles/PlayerController.h"

namespace {

/// Seconds of game time: four environments of 30 s and some more.
constexpr double kWarmUpSeconds = 150;
constexpr float kEndlessHealth = 1e9f;

void BM_GameplayFrame(benchmark::State& state) {
    weave::resetClassState();
    weave::HeadlessBackend backend(60.0f);
    weave::World& world = backend.world();
    world.log().setEcho(false);
    registerScenes(world);
    world.loadSceneNow("Gameplay");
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

    bench::AllocationScope allocs;
    uint64_t frames = 0;
    for (auto _ : state) {
        player->currentHealth = kEndlessHealth;
        backend.step();
        ++frames;
    }
    const double perFrame = frames ? static_cast<double>(allocs.count()) / static_cast<double>(frames) : 0;
    state.counters["allocs_per_frame"] = perFrame;
    state.counters["playing"] = game->GameState() == GameState::Playing ? 1 : 0;
    state.counters["segments"] = static_cast<double>(game->listPathControl.size());
    state.counters["cars"] = static_cast<double>(game->listCarControl.size());
    state.counters["objects"] = static_cast<double>(world.objectCount());
}
BENCHMARK(BM_GameplayFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
