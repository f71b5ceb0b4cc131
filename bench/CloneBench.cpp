// Cloning the gameplay scene's templates, as a pool does when it grows: a track segment (its
// lane markers, walls, lamps' anchors and the segment's controller) and a traffic car. The
// clones go under an inactive holder, so what is measured is the copy and the pointing of the
// copy's references into itself, not the components' own start-up.

#include <benchmark/benchmark.h>

#include "engine/backends/headless/HeadlessBackend.h"
#include "engine/core/World.h"
#include "game/gameflow/GameManager.h"
#include "game/scenes/Scenes.h"

namespace {

void cloneOf(benchmark::State& state, weave::SceneObject* (*pick)(GameManager&)) {
    weave::HeadlessBackend backend(60.0f);
    weave::World& world = backend.world();
    world.log().setEcho(false);
    registerScenes(world);
    startGame(world);
    backend.step();
    weave::SceneObject* original = pick(*GameManager::Instance());
    weave::SceneObject* holder = world.createObject("holder");
    holder->setActive(false);
    for (auto _ : state) {
        weave::SceneObject* copy = world.clone(*original, weave::Vec3{}, weave::Quat{}, &holder->transform());
        benchmark::DoNotOptimize(copy);
        world.destroyImmediate(*copy);
    }
}

void BM_CloneTrackSegment(benchmark::State& state) {
    cloneOf(state, [](GameManager& g) { return g.pathPrefab; });
}
void BM_CloneTrafficCar(benchmark::State& state) {
    cloneOf(state, [](GameManager& g) { return g.carPrefabs.front(); });
}

}  // namespace

BENCHMARK(BM_CloneTrackSegment)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CloneTrafficCar)->Unit(benchmark::kMicrosecond);
